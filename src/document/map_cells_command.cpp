/*
 * Holds the earlier values of touched map cells and exchanges them with the project's, so undo and
 * redo are the same swap; Touch must run before the cell is painted.
 */
#include "document/map_cells_command.h"

#include <utility>

namespace qnm {

void MapCellsCommand::Touch(const Project& project, size_t index) {
    if (cells_.Touch(uint32_t(index), project.mapData[index]))
        bounds_ = Bounding(bounds_, CellRect(index, project.mapHeader.width));
}

bool MapCellsCommand::Trim(const Project& project) {
    Seal();
    const auto& map = project.mapData;
    cells_.DropIf([&](const auto& e) { return e.index < map.size() && map[e.index] == e.value; });
    // Dropped cells may have formed the box's edge, so it is rebuilt from those left.
    bounds_ = {};
    for (const auto& e : cells_.Entries()) bounds_ = Bounding(bounds_, CellRect(e.index, project.mapHeader.width));
    return !cells_.Empty();
}

Change MapCellsCommand::Swap(Project& project) {
    auto& map = project.mapData;
    for (auto& e : cells_.Entries())
        if (e.index < map.size()) std::swap(map[e.index], e.value);
    Change c;
    c.cells = bounds_;
    return c;
}

Change MapCellsCommand::Apply(Project& project) { return Swap(project); }
Change MapCellsCommand::Revert(Project& project) { return Swap(project); }

}  // namespace qnm
