#pragma once
// A group appended to the group store: all its cells empty, or the cells it was made with.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class NewGroupCommand : public Command {
public:
    // cells: width x height cells row by row, or none for an empty group.
    NewGroupCommand(uint16_t width, uint16_t height, std::vector<GroupCell> cells = {})
        : width_(width), height_(height), cells_(std::move(cells)) {}

    // Appends the group as the last one (the caller made sure both blocks can grow).
    Change Apply(Project& project) override;
    // Takes the last group away again.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + cells_.capacity() * sizeof(GroupCell); }

private:
    uint16_t width_;
    uint16_t height_;
    std::vector<GroupCell> cells_;
};

}  // namespace qnm
