#pragma once
// Painting and erasing the cells of one group on the "Group Edit" tab: the cells a gesture
// touched, each with the value it held before its first touch.

#include <cstdint>

#include "document/command.h"
#include "document/first_values.h"

namespace qnm {

class GroupCellsCommand : public Command {
public:
    explicit GroupCellsCommand(unsigned group) : group_(group) {}

    unsigned group() const { return group_; }
    // Records the value cell `cell` (x + y * group width) of the group holds now, unless it
    // was touched already. Only before Seal; the group must hold that cell.
    void Touch(const Project& project, size_t cell);

    // Each swaps the kept values with the group's cells.
    Change Apply(Project& project) override;
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + cells_.Bytes(); }
    void Seal() override { cells_.Seal(); }
    bool Trim(const Project& project) override;

private:
    Change Swap(Project& project);

    unsigned group_;
    FirstValues<GroupCell> cells_;
    Rect bounds_;  // in cells of the group
};

}  // namespace qnm
