/*
 * Grows the group records, the shared cell block and the header count together, and shrinks them
 * from the end, so Revert needs this group to be the last.
 */
#include "document/history/new_group_command.h"

#include <algorithm>

namespace qnm {

Change NewGroupCommand::Apply(Project& project) {
    GroupRecord record;
    record.width = width_;
    record.height = height_;
    project.groupData.push_back(record);
    const size_t first = project.groupSubData.size();
    project.groupSubData.resize(first + size_t(width_) * height_);
    // A cell list of any other size is ignored, leaving the group empty.
    if (cells_.size() == size_t(width_) * height_)
        std::copy(cells_.begin(), cells_.end(), project.groupSubData.begin() + std::ptrdiff_t(first));
    ++project.groupHeader.count;
    Change c;
    c.groupAdded = int(project.groupHeader.count) - 1;
    return c;
}

Change NewGroupCommand::Revert(Project& project) {
    project.groupData.pop_back();
    project.groupSubData.resize(project.groupSubData.size() - size_t(width_) * height_);
    --project.groupHeader.count;
    Change c;
    // The count is already lowered: going from 4 groups to 3, the removed index is 3.
    c.groupRemoved = int(project.groupHeader.count);
    return c;
}

}  // namespace qnm
