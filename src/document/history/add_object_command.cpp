/*
 * Moves a file's bytes between the command and the object store, so that they are not held twice
 * between calls.
 */
#include "document/history/add_object_command.h"

namespace qnm {

Change AddObjectCommand::Apply(Project& project) {
    size_ = file_.size();
    project.objects.Append(file_);
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<uint8_t>().swap(file_);
    Change c;
    c.objectAdded = int(project.objects.Count()) - 1;
    return c;
}

Change AddObjectCommand::Revert(Project& project) {
    const int last = int(project.objects.Count()) - 1;
    file_ = project.objects.RemoveLast(size_);
    Change c;
    c.objectRemoved = last;
    return c;
}

}  // namespace qnm
