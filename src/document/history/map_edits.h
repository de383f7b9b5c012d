#pragma once
// The one door through which map cells and group cells are edited. Each function writes the
// cells, records in the history what they held before (only cells whose value changes, so
// writing what a cell already holds leaves the project unmodified), publishes what changed on
// the project's change feed and returns the rectangle of cells it changed (in cells of the map
// or of the group; empty when none changed, as when a drag stays inside one cell, and then
// nothing is published), so the views redraw only those.

#include <cstdint>

#include "document/history/history.h"
#include "document/model/project.h"
#include "document/model/records.h"
#include "document/model/value_word.h"
#include "platform/surface.h"

namespace qnm {

class MapEdits {
public:
    // The project and its history outlive this.
    MapEdits(Project& project, History& history) : project_(project), history_(history) {}

    // Puts tile value with its attribute bits (flips, priority) into the layer of map cell
    // (x, y): the layer's byte of prop becomes flip, the other byte stays. Nothing outside the
    // map.
    Rect PutTile(int64_t x, int64_t y, Layer layer, uint16_t value, uint8_t flip);
    // Sets the sprite of map cell (x, y) to object value; no other field changes.
    Rect PutSprite(int64_t x, int64_t y, uint16_t value);
    // Sets the value word (flags or specials) of map cell (x, y); no other field changes.
    Rect PutValue(int64_t x, int64_t y, ValueWord word, uint32_t value);
    // Stamps group `group` onto the layer with its top-left cell at (x, y): cells with tile 0
    // and cells beyond the map's right or bottom edge are left out; each written cell gets the
    // group cell's tile and its attr as the layer's byte of prop. The rectangle spans the
    // group's cells that lie inside the map, even when some of them held tile 0.
    Rect StampGroup(int64_t x, int64_t y, Layer layer, unsigned group);
    // Sets cell (x, y) of group `group` to tile with attr flip (flips and priority). Nothing
    // outside the group.
    Rect SetGroupCell(unsigned group, int64_t x, int64_t y, uint16_t tile, uint16_t flip);

private:
    // Announces the map cells about to change, and publishes their change once made.
    void Announced(const Rect& cells, uint8_t layers) const;
    void Published(const Rect& cells, uint8_t layers) const;

    Project& project_;
    History& history_;
};

}  // namespace qnm
