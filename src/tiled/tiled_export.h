#pragma once
// File > Export Tiled Map: the project as a Tiled map that Tiled, tmxrasterizer and the Mega
// Drive resource compilers read as it is. FILE.tmx (orthogonal, 8 x 8 tiles, finite, the
// layers "Field B", "Field A", their invisible "... priority" layers where any cell has
// priority, the object group "Sprites"), FILE.tsx (its one tileset, firstgid 1) and
// FILE_tiles.png (the tileset's image, TileSheetIndices), and where any cell has them
// FILE_flags.csv and FILE_specials.csv; all written together or not at all, as one output set
// (platform/output_set.h) whose journal is FILE.tmx.qns. A cell's gid is its tile number,
// plus bit 31 for a horizontal and bit 30 for a vertical flip.

#include <string>

#include "document/model/project.h"
#include "platform/files.h"
#include "platform/port.h"
#include "tiled/layer_data.h"

namespace qnm {

struct TiledExportOptions {
    LayerEncoding encoding = LayerEncoding::Csv;  // of every tile layer
    int pngLevel = 9;                             // zlib level of the tileset's image
};

// The files of an export to path: path itself (the map), and beside it the path without its
// extension followed by ".tsx", "_tiles.png", "_flags.csv" and "_specials.csv".
struct TiledFileNames {
    std::string map, tileset, image, flags, specials;
};
TiledFileNames TiledNamesFor(const std::string& path);

// Exports the project to path. Refusals: "Tiles must be 8x8" (caption "Warning"); a file that
// can't be written "Can't create file %s" with the system's reason (the old files then stay
// as they were, and after a kill the next export to path finishes the set first). Cells whose tile is beyond the tile set (the editor draws nothing there) are
// written empty, after the notice "%llu cells show tiles beyond the tile set; written empty
// (first at %u, %u)". True when every file was written.
bool ExportTiledMap(const Project& project, Person& person, Files& files, const std::string& path,
                    const TiledExportOptions& options = {});

class TiledExport {
public:
    // All outlive this; the project is only read.
    TiledExport(const Project& project, Port& port, Files& files) : project_(project), port_(port), files_(files) {}

    // The command: asks for the map file to write and exports there. True when written.
    bool Run();

private:
    const Project& project_;
    Port& port_;
    Files& files_;
};

}  // namespace qnm
