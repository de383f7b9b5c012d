#pragma once
// A new map size: the command keeps the whole other map (header and every cell), so taking
// back a crop brings the cropped cells back exactly.

#include "document/history/command.h"

namespace qnm {

class ResizeCommand : public Command {
public:
    // header and cells are the map as it is to become (its width and height are the grid's).
    ResizeCommand(const MapHeader& header, MapGrid cells) : header_(header), cells_(std::move(cells)) {}

    // Each swaps the kept map with the project's.
    Change Apply(Project& project) override;
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + cells_.size() * sizeof(MapCell); }
    // The same size gives back the same cells (and, from a header built afresh, the same
    // header bytes): then nothing changed.
    bool Trim(const Project& project) override;

private:
    Change Swap(Project& project);

    MapHeader header_;
    MapGrid cells_;
};

}  // namespace qnm
