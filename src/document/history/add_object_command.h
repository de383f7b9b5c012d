#pragma once
// A whole BMP file appended to the object store as its last object.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class AddObjectCommand : public Command {
public:
    explicit AddObjectCommand(std::vector<uint8_t> file) : file_(std::move(file)) {}

    // Appends the file (the caller checked the count and the block's limit). A failed
    // allocation throws std::bad_alloc with the store unchanged.
    Change Apply(Project& project) override;
    // Takes the last object out again and keeps its bytes.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + file_.capacity(); }

private:
    std::vector<uint8_t> file_;  // held only while the object is out of the store
    size_t size_ = 0;            // the file's length
};

}  // namespace qnm
