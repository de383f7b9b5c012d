/*
 * Moves one object's bytes between this command and the end of the project's object data, so Apply
 * and Revert must alternate, starting with Apply.
 */
#include "document/add_object_command.h"

namespace qnm {

Change AddObjectCommand::Apply(Project& project) {
    auto& data = project.objectData;
    size_ = file_.size();
    data.insert(data.end(), file_.begin(), file_.end());
    std::vector<uint8_t>().swap(file_);
    ++project.objectHeader.count;
    Change c;
    c.objectAdded = int(project.objectHeader.count) - 1;
    return c;
}

Change AddObjectCommand::Revert(Project& project) {
    const int last = int(project.objectHeader.count) - 1;
    auto& data = project.objectData;
    // With 100 bytes stored and size_ 30, the object starts at 70; it must still be the last one.
    const size_t offset = data.size() - size_;
    file_.assign(data.begin() + std::ptrdiff_t(offset), data.end());
    data.resize(offset);
    data.shrink_to_fit();
    --project.objectHeader.count;
    Change c;
    c.objectRemoved = last;
    return c;
}

}  // namespace qnm
