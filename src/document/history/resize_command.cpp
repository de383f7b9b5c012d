/*
 * Applies and reverts a resize with one exchange: the project's header and grid trade places with
 * the kept ones, so each call leaves the command ready for the opposite one.
 */
#include "document/history/resize_command.h"

#include <cstring>
#include <utility>

namespace qnm {

Change ResizeCommand::Swap(Project& project) {
    const MapHeader header = project.mapHeader();
    // The grid is moved out, and the header copied, before ReplaceMap overwrites both.
    MapGrid cells = std::move(project.mapData);
    project.ReplaceMap(header_, std::move(cells_));
    header_ = header;
    cells_ = std::move(cells);
    Change c;
    c.resized = true;
    return c;
}

bool ResizeCommand::Trim(const Project& project) {
    uint8_t kept[MapHeader::kSize], now[MapHeader::kSize];
    header_.Write(kept);
    project.mapHeader().Write(now);
    return std::memcmp(kept, now, sizeof kept) != 0 || cells_ != project.mapData;
}

Change ResizeCommand::Apply(Project& project) { return Swap(project); }
Change ResizeCommand::Revert(Project& project) { return Swap(project); }

}  // namespace qnm
