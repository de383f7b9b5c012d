#pragma once
// A region of map cells taken out of a project, as the clipboard carries it: the cells of a
// rectangle with the mask of those that were selected, of one kind (a tile layer, the sprites,
// or all layers), and for every tile the selected cells show its 64 palette indices and the
// colours of the palette entries those name, so another project can find or add the same
// tiles. A region knows nothing of the project it came from.

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "document/model/cell_set.h"
#include "document/model/records.h"
#include "platform/surface.h"

namespace qnm {

// What a region holds, and what a paste can write with it.
enum class RegionKind : uint8_t {
    Tiles = 1,      // one tile layer: each cell's tile and attribute byte
    Sprites = 2,    // the sprite layer
    AllLayers = 3,  // fieldB, fieldA, prop and sprite together
    Values = 4,     // one value word of each cell (flags or specials, whichever tab it came from)
};
// How a message names the kind: "tiles", "sprites", "all layers", "values".
const char* KindName(RegionKind kind);

// The fields of the map a region verb reads or writes, by the map tab it acts on.
enum class RegionLayer { FieldB, FieldA, Sprites, All };

// One tile a region's cells show: its index in the project it came from and its pixels.
struct RegionTile {
    uint16_t index = 0;
    std::array<uint8_t, 64> pixels{};  // palette indices, rows top to bottom
    friend bool operator==(const RegionTile&, const RegionTile&) = default;
};

struct Region {
    RegionKind kind = RegionKind::Tiles;
    uint32_t width = 0;   // cells
    uint32_t height = 0;  // cells
    // The cells that were selected; only these are written by a paste.
    CellSet mask;
    // width x height cells, row by row. A Tiles region keeps each cell's tile in fieldB and its
    // attribute byte in the low byte of prop; a Sprites region only sprite; an AllLayers region
    // fieldB, fieldA, prop and sprite; a Values region each cell's value in flags. The other
    // fields are 0.
    std::vector<MapCell> cells;
    // The tiles the selected cells show that the project held as 8 x 8 tiles, by index; a
    // cell whose tile is not here keeps its index when pasted.
    std::vector<RegionTile> tiles;
    // The colour (red, green, blue) of every palette entry the tiles' pixels name.
    std::array<uint8_t, 768> palette{};
    std::bitset<256> entries;

    bool Empty() const { return mask.Empty(); }
    const MapCell& At(uint32_t x, uint32_t y) const { return cells[size_t(x) + size_t(y) * width]; }
    // The tile of that index among tiles, or null.
    const RegionTile* Tile(uint16_t index) const;
    // The region mirrored left-right and/or top-bottom: cells and mask move, and each cell's
    // flip bit toggles where its tile is not 0. May throw std::bad_alloc.
    Region Mirrored(bool horizontal, bool vertical) const;
    // Whether a paste of this region can write the layer ("The clipboard holds %s" otherwise):
    // tiles on Field B or Field A, sprites on the sprites, all layers on any of those. Values
    // fit none of them: they go onto the value tabs only.
    bool FitsLayer(RegionLayer layer) const;
    // The tile and attribute byte of cell (x, y) as the layer takes them (layer Field B or A).
    std::pair<uint16_t, uint8_t> TileOf(uint32_t x, uint32_t y, RegionLayer layer) const {
        const MapCell& c = At(x, y);
        if (kind == RegionKind::AllLayers && layer == RegionLayer::FieldA) return {c.fieldA, uint8_t(c.prop >> 8)};
        return {c.fieldB, uint8_t(c.prop & 0xFF)};
    }
};

}  // namespace qnm
