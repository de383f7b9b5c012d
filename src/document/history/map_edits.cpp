/*
 * Writes tiles, sprites, values and group stamps to the map, and single cells to a group. The
 * single-cell methods share one order: compare, record the old value with the history, write,
 * settle, publish. Map writes are also announced beforehand. A write that would change nothing
 * records and publishes nothing and returns an empty rectangle. StampGroup covers many cells at
 * once, so it records one command for its whole area instead of touching cells.
 */
#include "document/history/map_edits.h"

#include <algorithm>
#include <memory>

#include "document/history/stamp_command.h"

namespace qnm {

namespace {
// Right and bottom are exclusive: cell (3, 2) gives {3, 2, 4, 3}.
Rect OneCell(int64_t x, int64_t y) { return {int(x), int(y), int(x) + 1, int(y) + 1}; }

// Both layers share prop, FieldB's flip in the low byte and the other's in the high byte. With
// prop 0x1234 and flip 0x02, FieldB gives 0x1202 and FieldA 0x0234; the other layer's flip
// survives.
void PutLayer(MapCell& cell, Layer layer, uint16_t tile, uint8_t flip) {
    if (layer == Layer::FieldB) {
        cell.fieldB = tile;
        cell.prop = uint16_t((cell.prop & 0xFF00) | flip);
    } else {
        cell.fieldA = tile;
        cell.prop = uint16_t((flip << 8) | (cell.prop & 0x00FF));
    }
}

uint8_t LayerBit(Layer layer) { return layer == Layer::FieldB ? kLayerFieldB : kLayerFieldA; }

// Painting writes 0 to erase, so the step is named by what it writes.
const char* PaintName(uint16_t value) { return value == 0 ? "Erase" : "Paint"; }
}  // namespace

void MapEdits::Announced(const Rect& cells, uint8_t layers) const {
    Change change;
    change.cells = cells;
    change.layers = layers;
    project_.changes.Announce(change);
}

void MapEdits::Published(const Rect& cells, uint8_t layers) const {
    Change change;
    change.cells = cells;
    change.layers = layers;
    project_.changes.Publish(change);
}

Rect MapEdits::PutTile(int64_t x, int64_t y, Layer layer, uint16_t value, uint8_t flip) {
    if (!project_.InMap(x, y)) return {};
    MapCell& cell = project_.Cell(uint32_t(x), uint32_t(y));
    // The new cell is built in a copy, so tile and flip are compared together before anything is
    // recorded.
    MapCell next = cell;
    PutLayer(next, layer, value, flip);
    const bool changes = !(next == cell);
    if (changes) {
        Announced(OneCell(x, y), LayerBit(layer));
        // Must come before the write, since the history keeps the value the cell holds at this
        // moment.
        history_.TouchCell(size_t(x) + size_t(y) * project_.mapData.Width(), PaintName(value));
        cell = next;
    }
    // Must come after the write: closing a step drops touched cells that still equal their kept
    // value, so settling earlier would lose the change.
    history_.Settle();
    if (!changes) return {};
    Published(OneCell(x, y), LayerBit(layer));
    return OneCell(x, y);
}

Rect MapEdits::PutSprite(int64_t x, int64_t y, uint16_t value) {
    if (!project_.InMap(x, y)) return {};
    MapCell& cell = project_.Cell(uint32_t(x), uint32_t(y));
    const bool changes = cell.sprite != value;
    if (changes) {
        Announced(OneCell(x, y), kLayerSprite);
        history_.TouchCell(size_t(x) + size_t(y) * project_.mapData.Width(), PaintName(value));
        cell.sprite = value;
    }
    history_.Settle();
    if (!changes) return {};
    Published(OneCell(x, y), kLayerSprite);
    return OneCell(x, y);
}

// The step is named from the full 32-bit value; PaintName takes 16 bits and would call 0x10000 an
// erase.
Rect MapEdits::PutValue(int64_t x, int64_t y, ValueWord word, uint32_t value) {
    if (!project_.InMap(x, y)) return {};
    MapCell& cell = project_.Cell(uint32_t(x), uint32_t(y));
    const bool changes = ValueIn(cell, word) != value;
    if (changes) {
        Announced(OneCell(x, y), ValueLayer(word));
        // The history keeps the whole cell as it was: the word comes back to the bit.
        history_.TouchCell(size_t(x) + size_t(y) * project_.mapData.Width(), value == 0 ? "Erase" : "Paint");
        // Qualified because the member function of the same name hides the free one.
        qnm::PutValue(cell, word, value);
    }
    history_.Settle();
    if (!changes) return {};
    Published(OneCell(x, y), ValueLayer(word));
    return OneCell(x, y);
}

Rect MapEdits::StampGroup(int64_t x, int64_t y, Layer layer, unsigned group) {
    const std::optional<size_t> first = project_.FirstGroupCell(group);
    // The top left corner must lie in the map; a stamp starting left of or above it is refused,
    // not cut off.
    if (!first || !project_.InMap(x, y)) return {};
    const GroupRecord& g = project_.groupData[group];
    // The part of the group that lies inside the map; the rest is cut off at the edges.
    const int64_t w = std::min<int64_t>(g.width, int64_t(project_.mapData.Width()) - x);
    // In a map 50 cells high, a group of height 5 stamped at y 48 keeps 2 rows.
    const int64_t h = std::min<int64_t>(g.height, int64_t(project_.mapData.Height()) - y);
    if (w <= 0 || h <= 0) return {};
    const Rect area{int(x), int(y), int(x + w), int(y + h)};
    // Works out what a map cell would become, without writing it. False for tile 0, which leaves
    // the map cell as it is.
    auto written = [&](int64_t gx, int64_t gy, MapCell& next) {
        // Rows are stepped by the group's full width, not the clipped w, or a cut-off stamp would
        // read from the wrong row.
        const GroupCell& c = project_.groupSubData[*first + size_t(gx) + size_t(gy) * g.width];
        next = project_.Cell(uint32_t(x + gx), uint32_t(y + gy));
        if (c.tile == 0) return false;
        PutLayer(next, layer, c.tile, uint8_t(c.attr));
        return true;
    };
    // Only a stamp that changes a cell becomes a step.
    bool changes = false;
    MapCell next;
    for (int64_t gy = 0; gy < h && !changes; ++gy)
        for (int64_t gx = 0; gx < w && !changes; ++gx)
            changes = written(gx, gy, next) && !(next == project_.Cell(uint32_t(x + gx), uint32_t(y + gy)));
    if (!changes) return {};
    // Made while the area still holds its old cells, ahead of the loop that writes them.
    auto command = std::make_unique<StampCommand>(project_, area);
    // The whole area is reported, including cells the stamp leaves alone.
    Announced(area, LayerBit(layer));
    for (int64_t gy = 0; gy < h; ++gy)
        for (int64_t gx = 0; gx < w; ++gx)
            if (written(gx, gy, next)) project_.Cell(uint32_t(x + gx), uint32_t(y + gy)) = next;
    history_.Record(std::move(command), "Stamp");
    Published(area, LayerBit(layer));
    return area;
}

Rect MapEdits::SetGroupCell(unsigned group, int64_t x, int64_t y, uint16_t tile, uint16_t flip) {
    const std::optional<size_t> first = project_.FirstGroupCell(group);
    if (!first) return {};
    const GroupRecord& g = project_.groupData[group];
    if (x < 0 || y < 0 || x >= g.width || y >= g.height) return {};
    const size_t cell = size_t(x) + size_t(y) * g.width;
    GroupCell& c = project_.groupSubData[*first + cell];
    const bool changes = c.tile != tile || c.attr != flip;
    if (changes) {
        // Takes the index within the group, not within groupSubData, because GroupBlock's span
        // starts at the group's first cell.
        history_.TouchGroupCell(group, cell, "Edit Group");
        c.tile = tile;
        c.attr = flip;
    }
    history_.Settle();
    if (!changes) return {};
    Change change;
    change.group = int(group);
    change.groupCells = OneCell(x, y);
    project_.changes.Publish(change);
    return OneCell(x, y);
}

}  // namespace qnm
