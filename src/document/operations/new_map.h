#pragma once
// File > New: a new project from a map size and a tile file (Quenmark ".qnt" or Korvel ".tle").

#include <optional>
#include <string>

#include "document/io/project_disk.h"
#include "document/io/store_readers.h"
#include "document/model/project.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

// Reads the tile file of a new map: Korvel when the path ends in "tle" (any case), otherwise a
// Quenmark tile file. Messages: "File %s not found", "%s\nInvalid TLE file", "Tiles must be 8x8",
// "%s\nInvalid QNT file" (also for a header announcing more than 16 times the pixels the file
// holds), "Can't allocate %s", "Can't read file %s". Pixels the file lacks stay zero, after
// the warning "%s\nThe file ends N bytes early; the missing part is empty.".
std::optional<TileStore> ReadNewMapTiles(Files& files, Person& person, const std::string& path);

// Replaces the stores of the open project with a new project's: the map (under a fresh
// header) and tile set given, the three default objects and no groups. Its history starts
// afresh, clean or (clean false) still to be saved, and it has no files until Save As. The
// name stays what it was. Published as opened.
void PutNewProject(Project& project, MapGrid cells, const TileSetHeader& tiles, std::vector<uint8_t> pixels,
                   bool clean);

// File > New without a window: replaces the open project with an empty map of width x height
// cells, the tile set from the tile file at path, the three default objects and no groups.
// The name stays as it was for the caller to give (the dialog's "<noname>", the command
// line's stem when it saves). Refusals, in this order: "Minimum HSize : 1", "Minimum VSize :
// 1", "Choose a tile file (.qnt or .tle)" for an empty path (caption "Warning"), "File %s not
// found", "Can't allocate %llu" (the map's bytes), then the tile file's messages
// (ReadNewMapTiles); when the open project is modified, the person is then asked "Close
// current map and lose changes ?". All or nothing: on a refusal or No the open project is
// untouched. True when the project was replaced; it is then clean. save, where given, is
// offered in the question (MayDiscardChanges).
bool MakeNewProject(Project& project, Person& person, Files& files, unsigned width, unsigned height,
                    const std::string& path, const SaveFirst& save = {});

class NewMap {
public:
    NewMap(Project& project, Port& port, Files& files) : project_(project), port_(port), files_(files) {}

    // The command: runs the New Map dialog. True when a new project was made.
    bool Run();
    // Asks for a tile file; the chosen path, or nothing when cancelled.
    std::optional<std::string> ChooseTileFile();
    // Builds the new project (MakeNewProject). True on success; the new project is clean.
    bool CreateMap(unsigned width, unsigned height, const std::string& path);

    Project& project() { return project_; }
    Port& port() { return port_; }

    // What may save the open project when the question about its unsaved changes comes.
    SaveFirst saveFirst;

private:
    Project& project_;
    Port& port_;
    Files& files_;
};

}  // namespace qnm
