#pragma once
// A change of many map cells inside one rectangle (a paste, a fill, a flip, a cut): the
// rectangle's cells are kept whole as they were, row by row, which costs one copy of the rows
// and no bookkeeping per cell. When the door wrote only a few of them, just those are kept,
// each with its index.

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class AreaCommand : public Command {
public:
    // A change of the cells of area (in map cells, inside the map); room for all of them is
    // made now, left unwritten. May throw std::bad_alloc.
    explicit AreaCommand(const Rect& area);
    // Keeps row y of the area as it is now; the door calls this for each row, top to bottom,
    // just before it writes there (the row is then still in the cache).
    void KeepRow(const Project& project, int y) {
        const size_t w = size_t(area_.Width());
        std::memcpy(Kept(y - area_.top), &project.Cell(uint32_t(area_.left), uint32_t(y)), w * sizeof(MapCell));
    }

    // The door wrote `changed` of the area's cells (it counted those whose bytes changed):
    // with few of them only those are kept from now on.
    void Written(const Project& project, uint64_t changed);
    uint64_t Changed() const { return changed_; }

    // Each swaps what is kept with the map's cells.
    Change Apply(Project& project) override { return Swap(project); }
    Change Revert(Project& project) override { return Swap(project); }
    uint64_t Bytes() const override;
    // The door counted the changes, so nothing is compared again.
    bool Trim(const Project&) override { return changed_ > 0; }

private:
    struct Entry {
        uint32_t index;  // x + y * the map's width
        MapCell value;
    };
    // The kept row r of the area (r from 0), as bytes of cells.
    uint8_t* Kept(int r) { return rows_.get() + size_t(r) * size_t(area_.Width()) * sizeof(MapCell); }
    Change Swap(Project& project);

    Rect area_;
    // The area's cells, row by row, while they are kept whole: plain bytes, so the room is not
    // written before the rows are copied in.
    std::unique_ptr<uint8_t[]> rows_;
    std::vector<Entry> entries_;  // or just the changed ones, by index
    uint64_t changed_ = 0;
};

}  // namespace qnm
