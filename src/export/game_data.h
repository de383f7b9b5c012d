#pragma once
// Everything a game loads for the map, in the forms the VDP reads: the VRAM tiles the name
// tables use, the palette lines up to the highest one used, and one name table per layer. The
// data is refused, with a message that says why, where the console cannot show the map as
// drawn: a used tile whose opaque pixels do not keep to one palette line of 0 to 3, or more
// VRAM tiles than a name-table word can number from the tile base.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "export/map_budget.h"
#include "export/map_tables.h"
#include "export/name_table.h"

namespace qnm {

struct GameOptions {
    unsigned tileBase = 1;  // VRAM tile number of the first tile of _tiles.bin, 1 to 2047
    PlaneOrder order = PlaneOrder::Rows;
    bool vramDedupe = true;  // tiles equal under mirroring share one VRAM tile
    std::optional<CollisionOptions> collision;  // a collision table of each map, when set
    bool objects = false;                       // an object list of each map
    int blocks = 0;           // 2 or 4: block maps of n x n cell blocks in place of the name tables
    bool blockFlips = false;  // with blocks: blocks equal under mirroring are kept once
};

// What one map brings beside the shared tiles and palette.
struct GameMapData {
    std::vector<uint8_t> planeB;     // _planeB.bin: a name-table word per cell, Field B
    std::vector<uint8_t> planeA;     // _planeA.bin: the same for Field A
    // With blocks, in place of the planes: _blockmapB.bin and _blockmapA.bin, a big-endian
    // word per block position (bits 0-13 the block, bit 14 mirrored left-right, 15 top-bottom).
    std::vector<uint8_t> blockmapB;
    std::vector<uint8_t> blockmapA;
    uint32_t blocksWide = 0;  // block positions across and down
    uint32_t blocksHigh = 0;
    std::vector<uint8_t> collision;  // _collision.bin, with GameOptions::collision
    std::vector<uint8_t> objects;    // _objects.bin, with GameOptions::objects
    size_t objectCount = 0;

    uint64_t Bytes() const {
        return planeB.size() + planeA.size() + blockmapB.size() + blockmapA.size() + collision.size() + objects.size();
    }
};

struct GameData {
    std::vector<uint8_t> tiles;    // _tiles.bin: 32 bytes a VRAM tile
    std::vector<uint8_t> palette;  // _pal.bin: 16 colour words a line, lines 0 to the highest used
    std::vector<uint8_t> blocks;    // _blocks.bin, with blocks: n x n name-table words a block
    size_t blockCount = 0;
    std::vector<GameMapData> maps;  // one per map, in the order given
    std::vector<std::string> notices;  // said to the person; the data is whole all the same
    size_t vramTiles = 0;
    int paletteLines = 1;
    // Per palette line 0-3, how many of its colours 1-15 the used tiles' pixels show.
    std::array<int, 4> coloursUsed{};

    uint64_t Bytes() const {
        uint64_t n = tiles.size() + palette.size() + blocks.size();
        for (const GameMapData& m : maps) n += m.Bytes();
        return n;
    }
};

// The game data of the project, or nothing with the reason in *refusal: "Tiles must be 8x8",
// "Tile 5 mixes palette lines 0 and 2; a tile must keep to one line of 0 to 3" (or "Tile 5
// uses palette line 4; ..." for indices of 64 and more), "Tile base %u is not from 1 to 2047",
// "%zu VRAM tiles from tile base %u reach beyond tile 2047", or an object list's refusal (see
// EncodeObjectList), or "20000 blocks; a block map holds at most 16384". A map whose size is
// not a multiple of the blocks gets the notice "The map of 5 x 3 cells is padded with empty
// cells to 6 x 4, whole blocks of 2 x 2".
std::optional<GameData> MakeGameData(const Project& project, const GameOptions& options, std::string* refusal);

// One map of a shared export and the name its messages give it.
struct GameMapInput {
    const Project* project = nullptr;
    std::string name;
};

// The game data of several maps laid out in one VRAM: their used tiles placed once (shared
// across maps when equal, under mirroring too unless vramDedupe is off), one palette, blocks
// shared like tiles, and per map its tables, in the order given. The palettes must agree on
// every entry a used tile shows (the others come from the first map); otherwise "Palette entry
// 17 is #e0e0e0 in a and #202020 in b; maps that share a tile set must agree on every colour
// their tiles show". A refusal of one map's own is said with its name before it ("b: Tile 5
// mixes ...") when there are several.
std::optional<GameData> MakeSharedGameData(const std::vector<GameMapInput>& maps, const GameOptions& options,
                                           std::string* refusal);

// The tile numbers a map's cells name on Field B or Field A, counted as the cells come: from
// the grid, or block by block from a map file's bytes without keeping them (the budget's
// figures of a map too large to hold, see MapBudget).
struct MapTileNames {
    MapTileNames() : named(size_t(1) << 16, 0) {}
    // Every cell of the grid.
    static MapTileNames Of(const MapGrid& cells);
    // n cells as a map file holds them (MapCell::kSize bytes each).
    void Add(const uint8_t* bytes, size_t n);

    std::vector<uint8_t> named;  // by tile number: 1 when a cell names it (tile 0 included)
    uint64_t cells = 0;          // the cells counted
};

}  // namespace qnm
