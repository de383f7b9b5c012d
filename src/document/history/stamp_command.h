#pragma once
// A group stamped onto the map: the rectangle of map cells it covers (already clipped at the
// map's edges), kept whole as it was, which is smaller and faster than cell by cell.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class StampCommand : public Command {
public:
    // Keeps the cells of area (in map cells, inside the map) as they are now, before the stamp
    // writes them.
    StampCommand(const Project& project, const Rect& area);

    // Each swaps the kept rectangle with the map's.
    Change Apply(Project& project) override;
    Change Revert(Project& project) override;
    Change Coming(const Project& project) const override;
    uint64_t Bytes() const override;
    bool Trim(const Project& project) override;

private:
    Change Swap(Project& project);

    Rect area_;
    std::vector<MapCell> cells_;  // area_'s cells, row by row
};

}  // namespace qnm
