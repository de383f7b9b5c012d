/*
 * Writes tiles, sprites and whole groups into the map, and single cells into a group. Each method
 * returns the rectangle it covered, empty when the target doesn't exist. The project is marked
 * modified only when a value really differs, but the rectangle comes back even when nothing
 * changed.
 */
#include "document/map_edits.h"

#include <algorithm>

namespace qnm {

namespace {
Rect OneCell(int64_t x, int64_t y) { return {int(x), int(y), int(x) + 1, int(y) + 1}; }

// True when the cell changed.
bool PutLayer(MapCell& cell, Layer layer, uint16_t tile, uint8_t flip) {
    // prop carries both flips: fieldB's in the low byte, fieldA's in the high one, and each write
    // keeps the other half. With prop 0x1234 and flip 0x02, fieldB gives 0x1202 and fieldA 0x0234.
    const MapCell before = cell;
    if (layer == Layer::FieldB) {
        cell.fieldB = tile;
        cell.prop = uint16_t((cell.prop & 0xFF00) | flip);
    } else {
        cell.fieldA = tile;
        cell.prop = uint16_t((flip << 8) | (cell.prop & 0x00FF));
    }
    return cell.fieldB != before.fieldB || cell.fieldA != before.fieldA || cell.prop != before.prop;
}
}  // namespace

MapEdits::MapEdits(Project& project) : project_(project) {}

Rect MapEdits::PutTile(int64_t x, int64_t y, Layer layer, uint16_t value, uint8_t flip) {
    // Coordinates inside the map don't prove that the cell exists, so a block shorter than width x
    // height is refused as well.
    if (!project_.InMap(x, y) || project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height)
        return {};
    if (PutLayer(project_.Cell(uint32_t(x), uint32_t(y)), layer, value, flip)) project_.modified.MarkChanged();
    return OneCell(x, y);
}

Rect MapEdits::PutSprite(int64_t x, int64_t y, uint16_t value) {
    if (!project_.InMap(x, y) || project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height)
        return {};
    uint16_t& sprite = project_.Cell(uint32_t(x), uint32_t(y)).sprite;
    if (sprite != value) project_.modified.MarkChanged();
    sprite = value;
    return OneCell(x, y);
}

Rect MapEdits::StampGroup(int64_t x, int64_t y, Layer layer, unsigned group) {
    const std::optional<size_t> first = project_.GetDataPtrGroup(group);
    if (!first || !project_.InMap(x, y) ||
        project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height)
        return {};
    const GroupRecord& g = project_.groupData[group];
    // The part of the group that lies inside the map; the rest is cut off at the edges.
    const int64_t w = std::min<int64_t>(g.width, int64_t(project_.mapHeader.width) - x);
    const int64_t h = std::min<int64_t>(g.height, int64_t(project_.mapHeader.height) - y);
    for (int64_t gy = 0; gy < h; ++gy) {
        for (int64_t gx = 0; gx < w; ++gx) {
            // Rows are g.width apart even when the stamp is cut: in a group 4 wide cut to 2, gx 1
            // and gy 1 read offset 5.
            const GroupCell& c = project_.groupSubData[*first + size_t(gx) + size_t(gy) * g.width];
            // Tile 0 is a hole in the stamp: the map cell keeps its tile and flip.
            if (c.tile == 0) continue;
            if (PutLayer(project_.Cell(uint32_t(x + gx), uint32_t(y + gy)), layer, c.tile, uint8_t(c.attr)))
                project_.modified.MarkChanged();
        }
    }
    // Since x and y are inside the map, this happens only for a group with no width or no height.
    if (w <= 0 || h <= 0) return {};
    return {int(x), int(y), int(x + w), int(y + h)};
}

Rect MapEdits::SetGroupCell(unsigned group, int64_t x, int64_t y, uint16_t tile, uint16_t flip) {
    const std::optional<size_t> first = project_.GetDataPtrGroup(group);
    if (!first) return {};
    const GroupRecord& g = project_.groupData[group];
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return {};
    GroupCell& c = project_.groupSubData[*first + size_t(x) + size_t(y) * g.width];
    if (c.tile != tile || c.attr != flip) project_.modified.MarkChanged();
    c.tile = tile;
    c.attr = flip;
    // In cells of the group, not of the map.
    return OneCell(x, y);
}

}  // namespace qnm
