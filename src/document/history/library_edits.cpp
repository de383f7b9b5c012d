/*
 * Checks the limits, applies a command to the object or group store, hands it to the history and
 * then publishes the change. The command is applied first because Record trims it against the
 * project as the command left it.
 */
#include "document/history/library_edits.h"

#include <memory>
#include <new>

#include "document/history/add_object_command.h"
#include "document/history/delete_group_command.h"
#include "document/history/delete_object_command.h"
#include "document/history/new_group_command.h"

namespace qnm {

bool LibraryEdits::AppendObject(const std::vector<uint8_t>& file) {
    // Map cells hold sprite numbers in 16 bits, so the count must not grow past that range.
    if (project_.objects.Count() == UINT16_MAX) return false;
    const uint64_t length = uint64_t(project_.objects.Block().size()) + file.size();
    if (length > kMaxBlockBytes) return false;
    std::unique_ptr<AddObjectCommand> command;
    Change change;
    try {
        command = std::make_unique<AddObjectCommand>(file);
        change = command->Apply(project_);
    } catch (const std::bad_alloc&) {
        return false;
    }
    history_.Record(std::move(command), "Add Sprite");
    project_.changes.Publish(change);
    return true;
}

std::optional<Rect> LibraryEdits::DeleteObject(int index) {
    // Number 0 is refused because a sprite value of 0 in a map cell means no object.
    if (index < 1 || !project_.objects.Span(index)) return std::nullopt;
    auto command = std::make_unique<DeleteObjectCommand>(index);
    const Change change = command->Apply(project_);
    history_.Record(std::move(command), "Delete Sprite");
    project_.changes.Publish(change);
    return change.cells;
}

GroupGrowth LibraryEdits::AppendGroup(uint16_t width, uint16_t height, std::vector<GroupCell> cells,
                                      const char* name) {
    if (project_.groupHeader.count == UINT16_MAX) return GroupGrowth::RecordsFull;
    // Widened before multiplying: 65535 x 65535 is 4294836225, too much for a 32-bit int.
    const uint64_t cellCount = uint64_t(width) * height;
    if ((uint64_t(project_.groupSubData.size()) + cellCount) * GroupCell::kSize > kMaxBlockBytes)
        return GroupGrowth::CellsFull;
    auto& records = project_.groupData;
    auto& subData = project_.groupSubData;
    try {
        // Reserving changes no size, so a failure here or in the next block leaves records, cells
        // and count as they were.
        records.reserve(records.size() + 1);
    } catch (const std::bad_alloc&) {
        return GroupGrowth::RecordsFull;
    }
    try {
        subData.reserve(subData.size() + size_t(cellCount));
    } catch (const std::bad_alloc&) {
        return GroupGrowth::CellsFull;
    }
    // Both blocks have room now, so neither append can fail.
    auto command = std::make_unique<NewGroupCommand>(width, height, std::move(cells));
    const Change change = command->Apply(project_);
    history_.Record(std::move(command), name);
    project_.changes.Publish(change);
    return GroupGrowth::Done;
}

std::optional<Change> LibraryEdits::DeleteGroup(unsigned index) {
    if (!project_.FirstGroupCell(index)) return std::nullopt;
    auto command = std::make_unique<DeleteGroupCommand>(index);
    const Change change = command->Apply(project_);
    history_.Record(std::move(command), "Delete Group");
    project_.changes.Publish(change);
    return change;
}

}  // namespace qnm
