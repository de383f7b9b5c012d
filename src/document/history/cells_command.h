#pragma once
// Painting and erasing cells, on the map or in one group on the "Group Edit" tab: the cells a
// gesture touched, each with the value it held before its first touch, so a drag back and
// forth over the same cells stays small. The two differ only in where their block of cells
// lies, which the block type says (MapBlock, GroupBlock below).

#include <cstdint>
#include <span>
#include <utility>

#include "document/history/command.h"
#include "document/model/first_values.h"

namespace qnm {

template <class Block>
class CellsCommand : public Command {
public:
    using Cell = typename Block::Cell;

    explicit CellsCommand(Block block = {}) : block_(block) {}

    const Block& block() const { return block_; }
    // Records the value cell `index` (x + y * the block's width) holds now, unless it was
    // touched already. Only before Seal; the block must hold that cell.
    void Touch(const Project& project, size_t index) {
        if (cells_.Touch(uint32_t(index), block_.Cells(project)[index]))
            bounds_ = Bounding(bounds_, CellRect(index, block_.Width(project)));
    }

    // Each swaps the kept values with the block's cells: the project gets the other version.
    Change Apply(Project& project) override { return Swap(project); }
    Change Revert(Project& project) override { return Swap(project); }
    Change Coming(const Project& project) const override {
        if (block_.Cells(project).empty()) return {};
        return block_.Report(bounds_);
    }
    uint64_t Bytes() const override { return sizeof(*this) + cells_.Bytes(); }
    void Seal() override { cells_.Seal(); }
    bool Trim(const Project& project) override {
        Seal();
        const std::span<const Cell> cells = block_.Cells(project);
        if (cells.empty()) return !cells_.Empty();
        cells_.DropIf([&](const auto& e) { return e.index < cells.size() && cells[e.index] == e.value; });
        bounds_ = {};
        const uint32_t width = block_.Width(project);
        for (const auto& e : cells_.Entries()) bounds_ = Bounding(bounds_, CellRect(e.index, width));
        return !cells_.Empty();
    }

private:
    Change Swap(Project& project) {
        const std::span<Cell> cells = block_.Cells(project);
        if (cells.empty()) return {};
        for (auto& e : cells_.Entries())
            if (e.index < cells.size()) std::swap(cells[e.index], e.value);
        return block_.Report(bounds_);
    }

    [[no_unique_address]] Block block_;
    FirstValues<Cell> cells_;
    Rect bounds_;  // the touched cells, in cells of the block
};

// The map's cells, row by row.
struct MapBlock {
    using Cell = MapCell;
    std::span<MapCell> Cells(Project& project) const { return project.mapData; }
    std::span<const MapCell> Cells(const Project& project) const { return project.mapData; }
    uint32_t Width(const Project& project) const { return project.mapData.Width(); }
    // A change of these cells, in map cells.
    Change Report(const Rect& cells) const;
};

// The cells of one group, row by row; none once the group is gone.
struct GroupBlock {
    using Cell = GroupCell;
    unsigned group = 0;
    std::span<GroupCell> Cells(Project& project) const;
    std::span<const GroupCell> Cells(const Project& project) const;
    uint32_t Width(const Project& project) const;
    // A change of these cells, in cells of the group.
    Change Report(const Rect& cells) const;
};

using MapCellsCommand = CellsCommand<MapBlock>;
using GroupCellsCommand = CellsCommand<GroupBlock>;

}  // namespace qnm
