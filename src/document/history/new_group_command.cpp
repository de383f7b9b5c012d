#include "document/history/new_group_command.h"

namespace qnm {

Change NewGroupCommand::Apply(Project& project) {
    GroupRecord record;
    record.width = width_;
    record.height = height_;
    project.groupData.push_back(record);
    project.groupSubData.resize(project.groupSubData.size() + size_t(width_) * height_);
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
    c.groupRemoved = int(project.groupHeader.count);
    return c;
}

}  // namespace qnm
