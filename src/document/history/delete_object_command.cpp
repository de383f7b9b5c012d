#include "document/history/delete_object_command.h"

namespace qnm {
namespace {

// Calls renumber on every map cell whose sprite is at least first; the rectangle of those cells.
template <class Renumber>
Rect RenumberFrom(Project& project, uint16_t first, Renumber renumber) {
    Rect changed;
    for (size_t i = 0; i < project.mapData.size(); ++i) {
        MapCell& cell = project.mapData[i];
        if (cell.sprite < first) continue;
        renumber(cell, i);
        changed = Bounding(changed, CellRect(i, project.mapData.Width()));
    }
    return changed;
}

}  // namespace

Change DeleteObjectCommand::Apply(Project& project) {
    offset_ = project.objects.Span(index_)->offset;
    file_ = project.objects.Remove(index_);

    Change c;
    c.objectRemoved = index_;
    const uint16_t d = uint16_t(index_);
    c.cells = RenumberFrom(project, d, [&](MapCell& cell, size_t i) {
        if (cell.sprite == d) {
            showing_.push_back(uint32_t(i));
            cell.sprite = 0;
        } else {
            --cell.sprite;
        }
    });
    showing_.shrink_to_fit();
    if (!c.cells.Empty()) c.layers = kLayerSprite;
    return c;
}

Change DeleteObjectCommand::Revert(Project& project) {
    project.objects.Insert(index_, offset_, file_);
    std::vector<uint8_t>().swap(file_);

    Change c;
    c.objectAdded = index_;
    // Every number at or above the object's was one above it before the delete.
    const uint16_t d = uint16_t(index_);
    c.cells = RenumberFrom(project, d, [](MapCell& cell, size_t) { ++cell.sprite; });
    for (uint32_t i : showing_) {
        project.mapData[i].sprite = d;
        c.cells = Bounding(c.cells, CellRect(i, project.mapData.Width()));
    }
    std::vector<uint32_t>().swap(showing_);
    return c;
}

}  // namespace qnm
