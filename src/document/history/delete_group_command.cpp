/*
 * Takes one group out of the two parallel stores, records and cells, and puts it back at the same
 * number. The cells of all groups lie end to end, so their place is worked out from the sizes of
 * the groups before.
 */
#include "document/history/delete_group_command.h"

namespace qnm {

size_t GroupCellOffset(const Project& project, unsigned index) {
    size_t offset = 0;
    // With groups of 2x3 and 4x1, index 2 gives 6 + 4 = 10, the end of the cells; that is where
    // Revert puts back a last group.
    for (unsigned j = 0; j < index && j < project.groupData.size(); ++j)
        offset += size_t(project.groupData[j].width) * project.groupData[j].height;
    return offset;
}

Change DeleteGroupCommand::Apply(Project& project) {
    const size_t first = GroupCellOffset(project, group_);
    record_ = project.groupData[group_];
    const auto begin = project.groupSubData.begin() + std::ptrdiff_t(first);
    const auto end = begin + std::ptrdiff_t(size_t(record_.width) * record_.height);
    cells_.assign(begin, end);
    project.groupSubData.erase(begin, end);
    project.groupData.erase(project.groupData.begin() + std::ptrdiff_t(group_));
    --project.groupHeader.count;
    Change c;
    c.groupRemoved = int(group_);
    return c;
}

Change DeleteGroupCommand::Revert(Project& project) {
    const size_t first = GroupCellOffset(project, group_);
    project.groupSubData.insert(project.groupSubData.begin() + std::ptrdiff_t(first), cells_.begin(), cells_.end());
    project.groupData.insert(project.groupData.begin() + std::ptrdiff_t(group_), record_);
    ++project.groupHeader.count;
    // Swapping with a temporary frees the memory, which clear() would not; Bytes counts capacity.
    std::vector<GroupCell>().swap(cells_);
    Change c;
    c.groupAdded = int(group_);
    return c;
}

}  // namespace qnm
