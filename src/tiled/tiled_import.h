#pragma once
// File > Import Tiled Map: a Tiled map (TMX) with its tilesets and their images becomes a new
// project. The tilesets' tiles make the tile set in order (the first tileset's tile k is tile
// k + 1; tile 0 stays the empty tile), their pixels taken by the PNG import's rules; the two
// chosen tile layers make Field B and Field A with their flips, "NAME priority" layers the
// priority bits, the "Sprites" object group the sprite layer, and the CSV files the map names
// the cells' flags and specials.

#include <optional>
#include <string>
#include <vector>

#include "document/model/map_grid.h"
#include "document/model/project.h"
#include "document/operations/tile_dedupe.h"
#include "platform/files.h"
#include "platform/port.h"
#include "tiled/tiled_map.h"

namespace qnm {

struct TiledImportOptions {
    LayerChoice layers;
    // Tiles equal to one before them (as they stand, or also mirrored) are kept once, the
    // cells renumbered and their flips combined; None keeps every tile of the tilesets.
    DedupeMode dedupe = DedupeMode::None;
    // The palette lines a truecolour tileset's colours may go into, in order, and whether an
    // indexed tileset is packed like a truecolour one (as the PNG import takes them).
    std::vector<int> lines = {0, 1, 2, 3};
    bool repack = false;
};

// What a Tiled map makes: the stores of a new project, not yet in place.
struct TiledStores {
    MapGrid cells;
    TileSetHeader tiles;
    std::vector<uint8_t> pixels;
};

// Reads the map at path and everything it names and converts it. Every refusal is shown
// (caption "Error") with the file it is about and what it holds; sprites outside the map
// are left out after a notice. Nothing when refused.
std::optional<TiledStores> ConvertTiledMap(Files& files, Person& person, const std::string& path,
                                           const TiledImportOptions& options);

// File > Import Tiled Map without a window: converts the map and, when the open project is
// modified, asks "Close current map and lose changes ?" before it replaces it. The new
// project is unnamed ("<noname>"), modified and without files, with the three default
// objects and no groups. True when the project was replaced.
bool ImportTiledProject(Project& project, Person& person, Files& files, const std::string& path,
                        const TiledImportOptions& options);

class TiledImport {
public:
    // All outlive this.
    TiledImport(Project& project, Port& port, Files& files) : project_(project), port_(port), files_(files) {}

    // The command: asks for the map file and imports it with the default choices. True when
    // the project was replaced.
    bool Run();

private:
    Project& project_;
    Port& port_;
    Files& files_;
};

}  // namespace qnm
