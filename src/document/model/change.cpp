/*
 * Works out the rectangles and the merging behind a change report. Merge folds a later report into
 * an earlier one: rectangles grow through Bounding, flags and bit sets are or-ed, and indices are
 * replaced. Empty builds on TouchesStores and adds the parts that leave the stores alone.
 */
#include "document/model/change.h"

#include <algorithm>

namespace qnm {

Rect Bounding(const Rect& a, const Rect& b) {
    // Two empty inputs give Rect{} whatever their coordinates, so the result does not carry stray
    // ones along.
    if (a.Empty()) return b.Empty() ? Rect{} : b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// width must not be 0, since it divides. Index 13 in a block 5 wide gives x 3, y 2, so {3, 2, 4,
// 3}.
Rect CellRect(size_t index, uint32_t width) {
    const int x = int(index % width), y = int(index / width);
    return {x, y, x + 1, y + 1};
}

// layers and groupCells are not asked: without cells or a group they report nothing.
bool Change::TouchesStores() const {
    return !cells.Empty() || group >= 0 || resized || objectAdded >= 0 || objectRemoved >= 0 || groupAdded >= 0 ||
           groupRemoved >= 0 || tilesFrom >= 0 || opened;
}

bool Change::Empty() const { return !TouchesStores() && !saved && !settings && state == 0; }

void Change::Merge(const Change& o) {
    cells = Bounding(cells, o.cells);
    layers |= o.layers;
    if (o.group >= 0) {
        // Rectangles of different groups have no common coordinates, so only the same group's are
        // joined. This must run before group is overwritten.
        groupCells = o.group == group ? Bounding(groupCells, o.groupCells) : o.groupCells;
        group = o.group;
    }
    resized = resized || o.resized;
    if (o.objectAdded >= 0) objectAdded = o.objectAdded;
    if (o.objectRemoved >= 0) objectRemoved = o.objectRemoved;
    if (o.groupAdded >= 0) groupAdded = o.groupAdded;
    if (o.groupRemoved >= 0) groupRemoved = o.groupRemoved;
    // Tiles changed from the lowest index either touched.
    if (o.tilesFrom >= 0) tilesFrom = tilesFrom < 0 ? o.tilesFrom : std::min(tilesFrom, o.tilesFrom);
    opened = opened || o.opened;
    saved = saved || o.saved;
    settings = settings || o.settings;
    state |= o.state;
}

std::ostream& operator<<(std::ostream& os, const Change& c) {
    return os << "Change{cells " << c.cells << ", group " << c.group << " " << c.groupCells << ", resized "
              << c.resized << ", objects +" << c.objectAdded << " -" << c.objectRemoved << ", groups +"
              << c.groupAdded << " -" << c.groupRemoved << ", tiles from " << c.tilesFrom << ", layers " << int(c.layers)
              << (c.opened ? ", opened" : "") << (c.saved ? ", saved" : "") << (c.settings ? ", settings" : "")
              << ", state " << c.state << "}";
}

}  // namespace qnm
