#pragma once
// A change of many map cells inside one rectangle (a paste, a fill, a flip, a cut). The region
// verbs write only a cell's first eight bytes, its head (fieldB, fieldA, sprite and prop),
// never its flags or specials, so only the heads are kept: the rectangle's heads whole as they
// were, row by row, which costs one pass over the rows and no bookkeeping per cell; when the
// door wrote only a few of them, just those, each with its index.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "document/history/command.h"

namespace qnm {

// A cell's head as one word, and a word put back as the head (the flags and specials stay).
static_assert(offsetof(MapCell, prop) == 6 && offsetof(MapCell, flags) == 8);
inline uint64_t CellHead(const MapCell& c) {
    uint64_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
}
inline void PutCellHead(MapCell& c, uint64_t head) { std::memcpy(static_cast<void*>(&c), &head, sizeof head); }

class AreaCommand : public Command {
public:
    // A change of the heads of the cells of area (in map cells, inside the map), of the fields
    // `layers` names (CellLayer bits); room for all of them is made now, left unwritten. May
    // throw std::bad_alloc.
    explicit AreaCommand(const Rect& area, uint8_t layers = kAllLayers);
    // Keeps the heads of row y of the area as they are now; the door calls this for each row,
    // top to bottom, just before it writes there (the row is then in the cache for the write).
    void KeepRow(const Project& project, int y) {
        const MapCell* from = &project.Cell(uint32_t(area_.left), uint32_t(y));
        uint64_t* to = Kept(y - area_.top);
        const size_t w = size_t(area_.Width());
        for (size_t i = 0; i < w; ++i) to[i] = CellHead(from[i]);
    }

    // The room for the heads of row y of the area, cell x of the map at [x - area.left]: a door
    // that reads each head anyway keeps it there itself, every cell of the row, before it
    // writes the cell.
    uint64_t* KeptRow(int y) { return Kept(y - area_.top); }

    // The door wrote `changed` of the area's cells (it counted those whose heads changed):
    // with few of them only those are kept from now on.
    void Written(const Project& project, uint64_t changed);
    uint64_t Changed() const { return changed_; }

    // Each swaps what is kept with the map's cells.
    Change Apply(Project& project) override { return Swap(project); }
    Change Revert(Project& project) override { return Swap(project); }
    // Undo and redo write the whole rectangle (or its changed cells, all inside it).
    Change Coming(const Project&) const override {
        Change c;
        c.cells = area_;
        c.layers = layers_;
        return c;
    }
    uint64_t Bytes() const override;
    // The door counted the changes, so nothing is compared again.
    bool Trim(const Project&) override { return changed_ > 0; }

private:
    struct Entry {
        uint32_t index;  // x + y * the map's width
        uint64_t head;
    };
    // The kept heads of row r of the area (r from 0).
    uint64_t* Kept(int r) { return rows_.get() + size_t(r) * size_t(area_.Width()); }
    Change Swap(Project& project);

    Rect area_;
    uint8_t layers_;
    // The area's heads, row by row, while they are kept whole: left unmade until the rows are
    // copied in.
    std::unique_ptr<uint64_t[]> rows_;
    std::vector<Entry> entries_;  // or just the changed ones, by index
    uint64_t changed_ = 0;
};

}  // namespace qnm
