#pragma once
// What one change of the stores touched: the report every door of change returns, and every
// step of the history returns when it is undone or redone, so the views redraw only that.

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "platform/surface.h"

namespace qnm {

struct Change {
    Rect cells;              // map cells whose content changed, in map cells; empty for none
    int group = -1;          // the group whose cells changed, -1 for none
    Rect groupCells;         // the changed cells of that group, in its cells
    bool resized = false;    // the map changed size: every cell may have moved
    int objectAdded = -1;    // an object was put in at this index (later ones moved up)
    int objectRemoved = -1;  // the object at this index was taken out (later ones moved down)
    int groupAdded = -1;     // a group was put in at this index
    int groupRemoved = -1;   // the group at this index was taken out
    int tilesFrom = -1;      // tiles from this index on were put in or taken out, and palette
                             // entries may have changed: every tile image is to be rebuilt

    bool Empty() const;
    // Adds what other touched; for the indices, other's wins where it has one.
    void Merge(const Change& other);
    friend bool operator==(const Change&, const Change&) = default;
};
std::ostream& operator<<(std::ostream& os, const Change& c);

// The smallest rectangle holding both; an empty one adds nothing.
Rect Bounding(const Rect& a, const Rect& b);
// The one-cell rectangle of cell index of a block `width` cells wide, row by row.
Rect CellRect(size_t index, uint32_t width);

}  // namespace qnm
