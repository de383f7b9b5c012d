#pragma once
// A Tiled map (TMX) as far as a project can take it, read with everything it names: its
// size, its tilesets (embedded or from TSX files) with their images, the cells of the tile
// layers that become Field B and Field A and of their priority layers, the sprites of its
// "Sprites" object group and the files of the cells' flags and specials. Only orthogonal,
// finite maps of 8 x 8 tiles are read; everything else is refused with a message that names
// the file and what it holds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

// The largest map or tileset file read (it is held in memory while it is parsed).
constexpr uint64_t kMaxTiledFileBytes = uint64_t(1) << 30;
constexpr uint64_t kMaxTilesetFileBytes = uint64_t(64) << 20;

// The gid bits Tiled keeps a cell's flips in; the rest is the tile.
constexpr uint32_t kGidFlipH = 0x80000000u;
constexpr uint32_t kGidFlipV = 0x40000000u;
constexpr uint32_t kGidDiagonal = 0x20000000u;
constexpr uint32_t kGidFlags = 0xF0000000u;

// The names of the map's layers the program writes and reads first.
constexpr const char* kFieldBLayer = "Field B";
constexpr const char* kFieldALayer = "Field A";
constexpr const char* kPrioritySuffix = " priority";
constexpr const char* kSpritesGroup = "Sprites";
constexpr const char* kSpriteProperty = "sprite";
// Map properties: the program's version, and the files of the cells' flags and specials.
constexpr const char* kVersionProperty = "quenmark.version";
constexpr const char* kFlagsProperty = "quenmark.flags";
constexpr const char* kSpecialsProperty = "quenmark.specials";

struct TiledTileset {
    std::string file;  // the TSX it came from, or the map for an embedded tileset
    std::string name;
    uint32_t firstGid = 0;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    std::optional<uint32_t> tileCount;  // as the file says; the image decides otherwise
    uint32_t margin = 0;
    uint32_t spacing = 0;
    std::string image;                  // the image's path, resolved against file
    std::optional<uint32_t> trans;      // 0xRRGGBB shown see-through, when given
};

// One tile layer's gids, row by row, exactly width x height of them.
struct TiledLayer {
    std::string name;
    std::vector<uint32_t> gids;
};

struct TiledSprite {
    uint32_t x = 0;  // cell
    uint32_t y = 0;
    uint16_t value = 0;
};

struct TiledMap {
    std::string file;
    uint32_t width = 0;   // cells
    uint32_t height = 0;  // cells
    std::vector<TiledTileset> tilesets;  // by rising firstgid
    std::optional<TiledLayer> fieldB, fieldA;
    std::optional<TiledLayer> priorityB, priorityA;
    std::vector<TiledSprite> sprites;    // inside the map, in the file's order
    uint64_t spritesOutside = 0;         // sprites left out: outside the map
    std::optional<std::pair<double, double>> firstOutside;  // pixels
    std::string flagsFile;     // resolved; "" when the map names none
    std::string specialsFile;
};

// Which tile layers become the fields: given names (--layers), or by the program's rule.
struct LayerChoice {
    bool given = false;
    std::string fieldB;  // "" leaves the field empty
    std::string fieldA;
};

// Reads the map at path and its tilesets. The fields' layers are the given ones, else
// those named "Field B" and "Field A", else the first two tile layers; "NAME priority"
// beside each. On a refusal the message is shown (caption "Error") and nothing comes back.
std::optional<TiledMap> ReadTiledMap(Files& files, Person& person, const std::string& path,
                                     const LayerChoice& choice);

// A file another one names (relative to its folder unless absolute).
std::string BesideFile(const std::string& file, const std::string& named);

}  // namespace qnm
