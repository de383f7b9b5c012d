#include "document/history/area_command.h"

#include <algorithm>

namespace qnm {

AreaCommand::AreaCommand(const Project& project, const Rect& area) : area_(area) {
    const size_t w = size_t(area.Width());
    rows_.resize(w * size_t(area.Height()));
    auto to = rows_.begin();
    for (int y = area.top; y < area.bottom; ++y, to += std::ptrdiff_t(w)) {
        const MapCell* row = &project.Cell(uint32_t(area.left), uint32_t(y));
        std::copy(row, row + w, to);
    }
}

void AreaCommand::Written(const Project& project, uint64_t changed) {
    changed_ = changed;
    // Entries are a quarter larger than cells: below a quarter of the area they are smaller.
    if (changed * 4 >= rows_.size()) return;
    entries_.reserve(size_t(changed));
    const uint32_t mapWidth = project.mapData.Width();
    size_t i = 0;
    for (int y = area_.top; y < area_.bottom; ++y)
        for (int x = area_.left; x < area_.right; ++x, ++i)
            if (!(project.Cell(uint32_t(x), uint32_t(y)) == rows_[i]))
                entries_.push_back({uint32_t(x) + uint32_t(y) * mapWidth, rows_[i]});
    std::vector<MapCell>().swap(rows_);
}

Change AreaCommand::Swap(Project& project) {
    if (!rows_.empty()) {
        const size_t w = size_t(area_.Width());
        auto kept = rows_.begin();
        for (int y = area_.top; y < area_.bottom; ++y, kept += std::ptrdiff_t(w)) {
            MapCell* row = &project.Cell(uint32_t(area_.left), uint32_t(y));
            std::swap_ranges(row, row + w, kept);
        }
    } else {
        for (Entry& e : entries_)
            if (e.index < project.mapData.size()) std::swap(project.mapData[e.index], e.value);
    }
    Change c;
    c.cells = area_;
    return c;
}

uint64_t AreaCommand::Bytes() const {
    return sizeof(*this) + rows_.capacity() * sizeof(MapCell) + entries_.capacity() * sizeof(Entry);
}

}  // namespace qnm
