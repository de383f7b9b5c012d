#include "document/history/area_command.h"

#include <algorithm>

namespace qnm {

AreaCommand::AreaCommand(const Rect& area)
    : area_(area), rows_(new uint8_t[size_t(area.Width()) * size_t(area.Height()) * sizeof(MapCell)]) {}

void AreaCommand::Written(const Project& project, uint64_t changed) {
    changed_ = changed;
    const uint64_t cells = uint64_t(area_.Width()) * uint64_t(area_.Height());
    // Entries are a quarter larger than cells: below a quarter of the area they are smaller.
    if (changed * 4 >= cells) return;
    entries_.reserve(size_t(changed));
    const uint32_t mapWidth = project.mapData.Width();
    for (int y = area_.top; y < area_.bottom; ++y) {
        const uint8_t* kept = Kept(y - area_.top);
        for (int x = area_.left; x < area_.right; ++x, kept += sizeof(MapCell)) {
            MapCell before;
            std::memcpy(&before, kept, sizeof before);
            if (!(project.Cell(uint32_t(x), uint32_t(y)) == before))
                entries_.push_back({uint32_t(x) + uint32_t(y) * mapWidth, before});
        }
    }
    rows_.reset();
}

Change AreaCommand::Swap(Project& project) {
    if (rows_) {
        const size_t bytes = size_t(area_.Width()) * sizeof(MapCell);
        std::vector<uint8_t> row(bytes);
        for (int y = area_.top; y < area_.bottom; ++y) {
            uint8_t* kept = Kept(y - area_.top);
            MapCell* cells = &project.Cell(uint32_t(area_.left), uint32_t(y));
            std::memcpy(row.data(), cells, bytes);
            std::memcpy(cells, kept, bytes);
            std::memcpy(kept, row.data(), bytes);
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
    const uint64_t kept = rows_ ? uint64_t(area_.Width()) * uint64_t(area_.Height()) * sizeof(MapCell) : 0;
    return sizeof(*this) + kept + entries_.capacity() * sizeof(Entry);
}

}  // namespace qnm
