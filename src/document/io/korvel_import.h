#pragma once
// File > Import Korvel Map: a Korvel ".map" and its ".tle" tile file become a new project.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/io/project_disk.h"
#include "document/model/project.h"
#include "document/model/records.h"
#include "platform/files.h"
#include "platform/person.h"
#include "platform/port.h"

namespace qnm {

// A Korvel map file as read: its header and width x height cells of 20 bytes.
struct KorvelMap {
    KorvelMapHeader header;
    std::vector<uint8_t> cells;
};
// A Korvel tile file as read: its header and count x width x height pixels.
struct KorvelTiles {
    KorvelTileHeader header;
    std::vector<uint8_t> pixels;
};

// Reads a Korvel ".map" file. Messages: "File %s not found", "%s\nInvalid File", "Can't
// allocate %llu", and "%llu bytes read of %llu" for cells cut short (a file that ends with its
// header reads as a map of empty cells).
std::optional<KorvelMap> ReadKorvelMap(Files& files, Person& person, const std::string& path);
// Reads a Korvel ".tle" file. Messages: "File %s not found", "%s\nInvalid Tile file", "Tiles
// must be 8x8", and "%llu bytes read of %llu" as for the map.
std::optional<KorvelTiles> ReadKorvelTiles(Files& files, Person& person, const std::string& path);
// Rebuilds the four stores from a Korvel map and its tiles, all together: the map's two
// layers, the tile set, the cross as the one object and no groups. The project is named and
// titled "noname" and modified (it has no file yet). False, with nothing changed, when the
// blocks do not hold what their headers announce.
bool PutKorvelProject(Project& project, const KorvelMapHeader& map, const std::vector<uint8_t>& cells,
                      const KorvelTileHeader& tiles, const std::vector<uint8_t>& pixels);
// File > Import Korvel Map without a window: reads the map at mapPath and the tile file at
// tilePath and, when the open project is modified, asks "Close current map and lose changes ?"
// once both have been read, before it replaces the project (PutKorvelProject). True when the
// project was replaced.
bool ImportKorvelProject(Project& project, Person& person, Files& files, const std::string& mapPath,
                         const std::string& tilePath);

class KorvelImport {
public:
    KorvelImport(Project& project, Port& port, Files& files) : project_(project), port_(port), files_(files) {}

    // The command. When the open project is modified, asks "Close current map and lose
    // changes ?" once both files have been read. True when the project was replaced; the
    // imported project is modified (it has no file yet) and titled "QNM - noname *".
    bool ImportKorvelMap();
    // Asks for the ".map" file and reads it into korvelHeader and korvelCells; true on success.
    bool LoadKorvelMap();
    // Asks for the ".tle" file named by the map and reads it into korvelTileHeader and
    // korvelTileCells; true on success.
    bool LoadKorvelTile();
    // Rebuilds the four stores from the buffers (PutKorvelProject).
    bool ConvertKorvelToMap();
    // Empties the four buffers.
    void ClearKorvelData();

    // What may save the open project when the question about its unsaved changes comes.
    SaveFirst saveFirst;

    KorvelMapHeader korvelHeader;
    std::vector<uint8_t> korvelCells;  // width x height x 20 bytes
    KorvelTileHeader korvelTileHeader;
    std::vector<uint8_t> korvelTileCells;  // count x width x height pixels

private:
    Project& project_;
    Port& port_;
    Files& files_;
};

}  // namespace qnm
