/*
 * Holds one map header and its cells, and trades them with the project's on each call, so the same
 * swap both applies the command and reverts it.
 */
#include "document/resize_command.h"

#include <cstring>
#include <utility>

namespace qnm {

Change ResizeCommand::Swap(Project& project) {
    std::swap(project.mapHeader, header_);
    std::swap(project.mapData, cells_);
    Change c;
    c.resized = true;
    return c;
}

// True while the held header, compared as its written bytes, or the held cells differ from the
// project's, so that a swap would change something.
bool ResizeCommand::Trim(const Project& project) {
    uint8_t kept[MapHeader::kSize], now[MapHeader::kSize];
    header_.Write(kept);
    project.mapHeader.Write(now);
    return std::memcmp(kept, now, sizeof kept) != 0 || cells_ != project.mapData;
}

Change ResizeCommand::Apply(Project& project) { return Swap(project); }
Change ResizeCommand::Revert(Project& project) { return Swap(project); }

}  // namespace qnm
