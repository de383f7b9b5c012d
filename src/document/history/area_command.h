#pragma once
// A change of many map cells inside one rectangle (a paste, a fill, a flip, a cut): the
// rectangle's cells are kept whole as they were, row by row, which costs one copy of the rows
// and no bookkeeping per cell. When the door wrote only a few of them, just those are kept,
// each with its index.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class AreaCommand : public Command {
public:
    // Keeps the cells of area (in map cells, inside the map) as they are now, before the door
    // writes them. May throw std::bad_alloc.
    AreaCommand(const Project& project, const Rect& area);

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
    Change Swap(Project& project);

    Rect area_;
    std::vector<MapCell> rows_;     // the area's cells, row by row, while they are kept whole
    std::vector<Entry> entries_;    // or just the changed ones, by index
    uint64_t changed_ = 0;
};

}  // namespace qnm
