/*
 * Keeps a rectangle of map cells and trades it with the map's on each Apply or Revert, so the same
 * buffer holds the old cells after a redo and the stamped ones after an undo. The constructor,
 * Swap and Trim must walk the area in the same row-by-row order, since a kept cell is known only
 * by its position.
 */
#include "document/history/stamp_command.h"

#include <algorithm>

namespace qnm {

StampCommand::StampCommand(const Project& project, const Rect& area) : area_(area) {
    cells_.reserve(size_t(area.Width()) * size_t(area.Height()));
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) cells_.push_back(project.Cell(uint32_t(x), uint32_t(y)));
}

Change StampCommand::Swap(Project& project) {
    const size_t w = size_t(area_.Width());
    auto kept = cells_.begin();
    for (int y = area_.top; y < area_.bottom; ++y, kept += std::ptrdiff_t(w)) {
        // Swaps a row at a time, relying on a row's cells being adjacent in memory.
        MapCell* row = &project.Cell(uint32_t(area_.left), uint32_t(y));
        std::swap_ranges(row, row + w, kept);
    }
    Change c;
    c.cells = area_;
    return c;
}

Change StampCommand::Coming(const Project&) const {
    Change c;
    c.cells = area_;
    c.layers = kAllLayers;
    return c;
}

Change StampCommand::Apply(Project& project) { return Swap(project); }
Change StampCommand::Revert(Project& project) { return Swap(project); }

// Stops at the first cell that differs from its kept copy; false means the stamp changed nothing.
bool StampCommand::Trim(const Project& project) {
    size_t i = 0;
    for (int y = area_.top; y < area_.bottom; ++y)
        for (int x = area_.left; x < area_.right; ++x)
            if (!(project.Cell(uint32_t(x), uint32_t(y)) == cells_[i++])) return true;
    return false;
}

uint64_t StampCommand::Bytes() const { return sizeof(*this) + cells_.capacity() * sizeof(MapCell); }

}  // namespace qnm
