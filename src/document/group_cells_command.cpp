/*
 * Undoes and redoes cell edits in one group by exchanging stored values with the project's. Touch
 * collects them during the gesture, Trim seals the list and drops what did not change, and Swap
 * serves both directions.
 */
#include "document/group_cells_command.h"

#include <utility>

namespace qnm {

void GroupCellsCommand::Touch(const Project& project, size_t cell) {
    // The group must exist here: the optional is dereferenced without a test.
    const size_t first = *project.GetDataPtrGroup(group_);
    if (cells_.Touch(uint32_t(cell), project.groupSubData[first + cell]))
        bounds_ = Bounding(bounds_, CellRect(cell, project.groupData[group_].width));
}

bool GroupCellsCommand::Trim(const Project& project) {
    Seal();
    const std::optional<size_t> first = project.GetDataPtrGroup(group_);
    if (!first) return !cells_.Empty();
    // A cell painted from 5 to 7 and back to 5 is dropped here, so the bounds are rebuilt from the
    // entries that remain.
    cells_.DropIf([&](const auto& e) { return project.groupSubData[*first + e.index] == e.value; });
    bounds_ = {};
    for (const auto& e : cells_.Entries())
        bounds_ = Bounding(bounds_, CellRect(e.index, project.groupData[group_].width));
    return !cells_.Empty();
}

Change GroupCellsCommand::Swap(Project& project) {
    Change c;
    const std::optional<size_t> first = project.GetDataPtrGroup(group_);
    if (!first) return c;
    for (auto& e : cells_.Entries()) std::swap(project.groupSubData[*first + e.index], e.value);
    c.group = int(group_);
    c.groupCells = bounds_;
    return c;
}

Change GroupCellsCommand::Apply(Project& project) { return Swap(project); }
Change GroupCellsCommand::Revert(Project& project) { return Swap(project); }

}  // namespace qnm
