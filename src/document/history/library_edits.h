#pragma once
// The one door through which the object and group libraries change: appending and deleting
// objects (with the renumbering of the map's sprite layer that a delete needs), appending and
// deleting groups. Each change either happens whole, as one step of the history (which makes
// the project modified), or leaves the stores exactly as they were.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/history/history.h"
#include "document/model/change.h"
#include "document/model/project.h"
#include "platform/surface.h"

namespace qnm {

// Which block of the group store could not grow.
enum class GroupGrowth { Done, RecordsFull, CellsFull };

class LibraryEdits {
public:
    // The project and its history outlive this.
    LibraryEdits(Project& project, History& history) : project_(project), history_(history) {}

    // Appends a whole BMP file as the last object. False, with the store unchanged, when the
    // count is full or the block would pass kMaxBlockBytes or cannot be allocated.
    bool AppendObject(const std::vector<uint8_t>& file);
    // Deletes object index (1 or above, below the count): its bytes leave the block and the
    // map's sprite layer is renumbered (index becomes 0, higher indices one less). The cells
    // whose sprite changed, as a rectangle in map cells (empty when none); nothing when there
    // is no such object.
    std::optional<Rect> DeleteObject(int index);
    // Appends a group of width x height cells (each 1 or above), all cells empty or the given
    // cells (width x height, row by row), as one step called name. On a failure both blocks
    // and the count stay as they were.
    GroupGrowth AppendGroup(uint16_t width, uint16_t height, std::vector<GroupCell> cells = {},
                            const char* name = "New Group");
    // Deletes group index: its record and cells leave the store and the groups after it move
    // down one number; the map keeps its cells. What changed, or nothing when there is no
    // such group.
    std::optional<Change> DeleteGroup(unsigned index);

private:
    Project& project_;
    History& history_;
};

}  // namespace qnm
