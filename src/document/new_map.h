#pragma once
// File > New: a new project from a map size and a tile file (Quenmark ".qnt" or Korvel ".tle").

#include <optional>
#include <string>

#include "document/document_host.h"
#include "document/project.h"
#include "document/store_readers.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

// Reads the tile file of a new map: Korvel when the path ends in "tle" (any case), otherwise a
// Quenmark tile file. Messages: "File %s not found", "%s\nInvalid TLE file", "Tiles must be 8x8",
// "%s\nInvalid QNT file" (also for a header announcing more than 16 times the pixels the file
// holds), "Can't allocate %s", "Can't read file %s". Pixels the file lacks stay zero, after
// the warning "%s\nThe file ends N bytes early; the missing part is empty.".
std::optional<TileStore> ReadNewMapTiles(Files& files, Port& port, const std::string& path);

// Replaces the open project with a new one: the map and tile set given, the three default
// objects and no groups. Its history starts afresh, clean or (clean false) still to be saved;
// the project menus are set for a project without a file and both tab strips show tab 0.
void InstallNewProject(Project& project, DocumentHost& host, const MapHeader& map,
                       std::vector<MapCell> cells, const TileSetHeader& tiles, std::vector<uint8_t> pixels,
                       bool clean);

class NewMap {
public:
    NewMap(Project& project, Port& port, Files& files, DocumentHost& host)
        : project_(project), port_(port), files_(files), host_(host) {}

    // The command: runs the New Map dialog. True when a new project was made.
    bool Run();
    // Asks for a tile file; the chosen path, or nothing when cancelled.
    std::optional<std::string> GetNewTiles();
    // Builds the new project: an empty map of width x height cells, the tile set from path,
    // the three default objects and no groups. When the open project is modified, asks
    // "Close current map and lose changes ?" once the input has been checked. All-or-nothing:
    // on failure or No the open project is untouched. True on success; the new project is clean.
    bool CreateNew_Map(unsigned width, unsigned height, const std::string& path);

    Project& project() { return project_; }
    Port& port() { return port_; }

private:
    Project& project_;
    Port& port_;
    Files& files_;
    DocumentHost& host_;
};

}  // namespace qnm
