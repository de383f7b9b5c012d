/*
 * Changes the object and group blocks of the open project in place and keeps each header's count
 * in step with its data. Limits are tested and memory is obtained before any size or count
 * changes, so a refused append needs no undoing. Deleting an object also walks the whole map,
 * since later objects move down one index.
 */
#include "document/library_edits.h"

#include <algorithm>
#include <new>

namespace qnm {

bool LibraryEdits::AppendObject(const std::vector<uint8_t>& file) {
    if (project_.objectHeader.count == UINT16_MAX) return false;
    const uint64_t length = uint64_t(project_.objectData.size()) + file.size();
    if (length > kMaxBlockBytes) return false;
    try {
        // Inserting at the end leaves the vector unchanged when the allocation throws, and the
        // count is raised only afterwards.
        project_.objectData.insert(project_.objectData.end(), file.begin(), file.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    ++project_.objectHeader.count;
    project_.modified.MarkChanged();
    return true;
}

std::optional<Rect> LibraryEdits::DeleteObject(int index) {
    // Object 0 can't be deleted: it is the value that cells of a deleted object fall back to.
    if (index < 1) return std::nullopt;
    const std::optional<ObjectSpan> span = project_.GetObject(index);
    if (!span) return std::nullopt;
    auto& data = project_.objectData;
    data.erase(data.begin() + std::ptrdiff_t(span->offset), data.begin() + std::ptrdiff_t(span->offset + span->size));
    data.shrink_to_fit();
    --project_.objectHeader.count;
    project_.modified.MarkChanged();

    // The map is the only place that refers to objects by index.
    Rect changed;
    const uint32_t width = project_.mapHeader.width;
    const uint16_t d = uint16_t(index);
    for (size_t i = 0; i < project_.mapData.size(); ++i) {
        MapCell& cell = project_.mapData[i];
        if (cell.sprite < d) continue;
        // Deleting object 3 turns sprite 3 into 0 and sprite 5 into 4; sprite 2 was skipped above.
        cell.sprite = cell.sprite == d ? 0 : uint16_t(cell.sprite - 1);
        const int x = int(i % width), y = int(i / width);
        if (changed.Empty()) {
            changed = {x, y, x + 1, y + 1};
        } else {
            // Right and bottom are exclusive: changes at (2, 1) and (5, 0) give {2, 0, 6, 2}.
            changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x + 1),
                       std::max(changed.bottom, y + 1)};
        }
    }
    return changed;
}

GroupGrowth LibraryEdits::AppendGroup(uint16_t width, uint16_t height) {
    if (project_.groupHeader.count == UINT16_MAX) return GroupGrowth::RecordsFull;
    const uint64_t cells = uint64_t(width) * height;
    if ((uint64_t(project_.groupSubData.size()) + cells) * GroupCell::kSize > kMaxBlockBytes)
        return GroupGrowth::CellsFull;
    auto& records = project_.groupData;
    auto& subData = project_.groupSubData;
    try {
        records.reserve(records.size() + 1);
    } catch (const std::bad_alloc&) {
        return GroupGrowth::RecordsFull;
    }
    try {
        // If this fails, the records have only gained spare capacity; their number is unchanged.
        subData.reserve(subData.size() + size_t(cells));
    } catch (const std::bad_alloc&) {
        return GroupGrowth::CellsFull;
    }
    // Both blocks have room now, so neither append below can fail.
    GroupRecord record;
    record.width = width;
    record.height = height;
    records.push_back(record);
    subData.resize(subData.size() + size_t(cells));
    ++project_.groupHeader.count;
    project_.modified.MarkChanged();
    return GroupGrowth::Done;
}

}  // namespace qnm
