/*
 * Forwards to both commands and combines their results; the tile command may be null, the cell
 * command must not be.
 */
#include "document/history/paste_command.h"

namespace qnm {

Change PasteCommand::Apply(Project& project) {
    Change c;
    if (tiles_) c.Merge(tiles_->Apply(project));
    c.Merge(cells_->Apply(project));
    return c;
}

Change PasteCommand::Revert(Project& project) {
    // Cells are restored first, so none still names a tile already removed.
    Change c = cells_->Revert(project);
    if (tiles_) c.Merge(tiles_->Revert(project));
    return c;
}

Change PasteCommand::Coming(const Project& project) const {
    Change c = cells_->Coming(project);
    if (tiles_) c.Merge(tiles_->Coming(project));
    return c;
}

uint64_t PasteCommand::Bytes() const {
    return sizeof(*this) + cells_->Bytes() + (tiles_ ? tiles_->Bytes() : 0);
}

}  // namespace qnm
