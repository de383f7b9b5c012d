/*
 * Names the cells that a CellsCommand swaps and turns the rectangle it touched into a Change, for
 * the map and for one group.
 */
#include "document/history/cells_command.h"

#include <type_traits>

namespace qnm {
namespace {

// The group's cells inside groupSubData, for a project or a const one.
template <class P>
auto GroupCells(P& project, unsigned group) {
    using Cell = std::conditional_t<std::is_const_v<P>, const GroupCell, GroupCell>;
    const std::optional<size_t> first = project.FirstGroupCell(group);
    // A missing group gives an empty span, which CellsCommand takes as nothing to swap or
    // announce.
    if (!first) return std::span<Cell>();
    const GroupRecord& g = project.groupData[group];
    return std::span<Cell>(project.groupSubData.data() + *first, size_t(g.width) * g.height);
}

}  // namespace

Change MapBlock::Report(const Rect& cells) const {
    Change c;
    c.cells = cells;
    // Layers are not set here: History fills in all layers when it finds 0 beside a non-empty
    // rectangle.
    return c;
}

std::span<GroupCell> GroupBlock::Cells(Project& project) const { return GroupCells(project, group); }

std::span<const GroupCell> GroupBlock::Cells(const Project& project) const { return GroupCells(project, group); }

uint32_t GroupBlock::Width(const Project& project) const {
    return group < project.groupData.size() ? project.groupData[group].width : 0;
}

Change GroupBlock::Report(const Rect& cells) const {
    Change c;
    c.group = int(group);
    c.groupCells = cells;
    return c;
}

}  // namespace qnm
