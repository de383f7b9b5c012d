#pragma once
// A group taken out of the group store: the groups after it move down one number. Stamps of
// it already on the map are plain cells and stay.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class DeleteGroupCommand : public Command {
public:
    // The group must exist when Apply runs.
    explicit DeleteGroupCommand(unsigned group) : group_(group) {}

    // Takes the group's record and cells out of the store and keeps them.
    Change Apply(Project& project) override;
    // Puts them back at the same number.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + cells_.capacity() * sizeof(GroupCell); }

private:
    unsigned group_;
    GroupRecord record_;
    std::vector<GroupCell> cells_;  // held only while the group is out of the store
};

// Index in groupSubData of the first cell of group index: the cells of the groups before it.
size_t GroupCellOffset(const Project& project, unsigned index);

}  // namespace qnm
