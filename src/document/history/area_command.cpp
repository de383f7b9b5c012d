/*
 * Keeps the old heads of a rectangle's cells and exchanges them with the map's on each undo or
 * redo. The rows must be filled before the map is written, and Written called afterwards, when it
 * may replace them with a shorter list of changed cells. Whether rows_ is set tells Swap and Bytes
 * which form is in use.
 */
#include "document/history/area_command.h"

#include <algorithm>

namespace qnm {

AreaCommand::AreaCommand(const Rect& area, uint8_t layers)
    : area_(area), layers_(layers), rows_(new uint64_t[size_t(area.Width()) * size_t(area.Height())]) {}

void AreaCommand::Written(const Project& project, uint64_t changed) {
    changed_ = changed;
    const uint64_t cells = uint64_t(area_.Width()) * uint64_t(area_.Height());
    // An entry is twice a head: below half of the area the entries are smaller.
    if (changed * 2 >= cells) return;
    entries_.reserve(size_t(changed));
    const uint32_t mapWidth = project.mapData.Width();
    for (int y = area_.top; y < area_.bottom; ++y) {
        const uint64_t* kept = Kept(y - area_.top);
        const MapCell* row = &project.Cell(uint32_t(area_.left), uint32_t(y));
        for (int i = 0; i < area_.Width(); ++i)
            if (CellHead(row[i]) != kept[i]) entries_.push_back({uint32_t(area_.left + i) + uint32_t(y) * mapWidth, kept[i]});
    }
    // Released only now, since the loop above compares against these rows.
    rows_.reset();
}

Change AreaCommand::Swap(Project& project) {
    if (rows_) {
        for (int y = area_.top; y < area_.bottom; ++y) {
            uint64_t* kept = Kept(y - area_.top);
            MapCell* row = &project.Cell(uint32_t(area_.left), uint32_t(y));
            for (int i = 0; i < area_.Width(); ++i) {
                const uint64_t now = CellHead(row[i]);
                PutCellHead(row[i], kept[i]);
                kept[i] = now;
            }
        }
    } else {
        // Indices were built with the map's width at the time of Written, and one past the end of
        // the map is skipped.
        for (Entry& e : entries_)
            if (e.index < project.mapData.size()) {
                MapCell& c = project.mapData[e.index];
                const uint64_t now = CellHead(c);
                PutCellHead(c, e.head);
                e.head = now;
            }
    }
    Change c;
    c.cells = area_;
    return c;
}

uint64_t AreaCommand::Bytes() const {
    const uint64_t kept = rows_ ? uint64_t(area_.Width()) * uint64_t(area_.Height()) * sizeof(uint64_t) : 0;
    return sizeof(*this) + kept + entries_.capacity() * sizeof(Entry);
}

}  // namespace qnm
