/*
 * Answers what a region can be used for and makes mirrored copies of it. Mirrored leaves the
 * source untouched: it moves cells and mask to their new places and toggles the flip bits of the
 * tiles, so that the pictures turn along with their positions.
 */
#include "document/model/region.h"

#include <algorithm>

namespace qnm {

const char* KindName(RegionKind kind) {
    switch (kind) {
        case RegionKind::Tiles: return "tiles";
        case RegionKind::Sprites: return "sprites";
        case RegionKind::AllLayers: return "all layers";
        case RegionKind::Values: return "values";
    }
    return "";
}

// The binary search needs tiles sorted by rising index. With indices 3, 7 and 9, asking for 8
// lands on 9, and the equality test turns that into null. The pointer refers into tiles, so it
// must not outlive that element.
const RegionTile* Region::Tile(uint16_t index) const {
    const auto it =
        std::lower_bound(tiles.begin(), tiles.end(), index, [](const RegionTile& t, uint16_t i) { return t.index < i; });
    return it != tiles.end() && it->index == index ? &*it : nullptr;
}

bool Region::FitsLayer(RegionLayer layer) const {
    switch (kind) {
        case RegionKind::Tiles: return layer == RegionLayer::FieldB || layer == RegionLayer::FieldA;
        case RegionKind::Sprites: return layer == RegionLayer::Sprites;
        case RegionKind::AllLayers: return true;
        case RegionKind::Values: return false;
    }
    return false;
}

namespace {
// The attribute byte with its flip bits toggled where the tile shows.
uint8_t Toggled(uint16_t tile, uint8_t attr, uint8_t flips) { return tile != 0 ? uint8_t(attr ^ flips) : attr; }
}  // namespace

Region Region::Mirrored(bool horizontal, bool vertical) const {
    Region out = *this;
    if (!horizontal && !vertical) return out;
    // Only set bits are written below, so without a new mask the copied bits would stay at their
    // old places.
    out.mask = CellSet(width, height);
    const uint8_t flips = uint8_t((horizontal ? kFlipH : 0) | (vertical ? kFlipV : 0));
    for (uint32_t y = 0; y < height; ++y) {
        const uint32_t ty = vertical ? height - 1 - y : y;
        for (uint32_t x = 0; x < width; ++x) {
            // In a width of 5, column 1 goes to 3 and column 2 stays.
            const uint32_t tx = horizontal ? width - 1 - x : x;
            MapCell c = At(x, y);
            const uint8_t b = Toggled(c.fieldB, uint8_t(c.prop & 0xFF), flips);
            // In a Tiles region only fieldB and the low byte of prop turn; the high byte passes
            // through unchanged.
            const uint8_t a = kind == RegionKind::AllLayers ? Toggled(c.fieldA, uint8_t(c.prop >> 8), flips)
                                                            : uint8_t(c.prop >> 8);
            // Sprites and values have no flip bits.
            if (kind == RegionKind::Tiles || kind == RegionKind::AllLayers) c.prop = uint16_t(b | (a << 8));
            out.cells[size_t(tx) + size_t(ty) * width] = c;
            if (mask.Contains(x, y)) out.mask.Set(tx, ty, true);
        }
    }
    return out;
}

}  // namespace qnm
