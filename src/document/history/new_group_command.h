#pragma once
// A group appended to the group store, all its cells empty.

#include <cstdint>

#include "document/history/command.h"

namespace qnm {

class NewGroupCommand : public Command {
public:
    NewGroupCommand(uint16_t width, uint16_t height) : width_(width), height_(height) {}

    // Appends the group as the last one (the caller made sure both blocks can grow).
    Change Apply(Project& project) override;
    // Takes the last group away again.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this); }

private:
    uint16_t width_;
    uint16_t height_;
};

}  // namespace qnm
