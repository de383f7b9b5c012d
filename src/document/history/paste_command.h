#pragma once
// A paste as one step: the tiles it appended to the tile set (when it needed any) and the map
// cells it wrote, put in and taken out together, the tiles first in and last out.

#include <memory>

#include "document/history/add_tiles_command.h"
#include "document/history/area_command.h"

namespace qnm {

class PasteCommand : public Command {
public:
    // Both were applied already, the tiles (if any) before the cells.
    PasteCommand(std::unique_ptr<AddTilesCommand> tiles, std::unique_ptr<AreaCommand> cells)
        : tiles_(std::move(tiles)), cells_(std::move(cells)) {}

    Change Apply(Project& project) override;
    Change Revert(Project& project) override;
    // The cells it writes (the tiles' own report is published once they are in or out).
    Change Coming(const Project& project) const override;
    uint64_t Bytes() const override;
    bool Trim(const Project& project) override { return tiles_ || cells_->Trim(project); }

private:
    std::unique_ptr<AddTilesCommand> tiles_;
    std::unique_ptr<AreaCommand> cells_;
};

}  // namespace qnm
