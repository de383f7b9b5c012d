#pragma once
// The one door through which the object and group libraries change: appending and deleting
// objects (with the renumbering of the map's sprite layer that a delete needs) and appending
// groups. Each change either happens whole, and marks the project modified, or leaves the
// stores exactly as they were.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/project.h"
#include "platform/surface.h"

namespace qnm {

// Which block of the group store could not grow.
enum class GroupGrowth { Done, RecordsFull, CellsFull };

class LibraryEdits {
public:
    // The project outlives this.
    explicit LibraryEdits(Project& project) : project_(project) {}

    // Appends a whole BMP file as the last object. False, with the store unchanged, when the
    // count is full or the block would pass kMaxBlockBytes or cannot be allocated.
    bool AppendObject(const std::vector<uint8_t>& file);
    // Deletes object index (1 or above, below the count): its bytes leave the block and the
    // map's sprite layer is renumbered (index becomes 0, higher indices one less). The cells
    // whose sprite changed, as a rectangle in map cells (empty when none); nothing when there
    // is no such object.
    std::optional<Rect> DeleteObject(int index);
    // Appends a group of width x height cells (each 1 or above), all cells empty. On a
    // failure both blocks and the count stay as they were.
    GroupGrowth AppendGroup(uint16_t width, uint16_t height);

private:
    Project& project_;
};

}  // namespace qnm
