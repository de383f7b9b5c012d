#pragma once
// An object taken out of the object store. The map is the only place that names objects by
// index, so its sprite layer is renumbered: the cells that showed the object lose their
// sprite, higher numbers move down one. Putting it back undoes both exactly.

#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class DeleteObjectCommand : public Command {
public:
    // Object index must be 1 or above and held by the object store when Apply runs.
    explicit DeleteObjectCommand(int index) : index_(index) {}

    Change Apply(Project& project) override;
    // Puts the bytes back at the same place, moves the later sprite numbers back up and gives
    // the cells that showed the object their sprite again.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override {
        return sizeof(*this) + file_.capacity() + showing_.capacity() * sizeof(uint32_t);
    }

private:
    int index_;
    size_t offset_ = 0;
    std::vector<uint8_t> file_;      // the object's bytes while it is out of the store
    std::vector<uint32_t> showing_;  // the map cells that showed it, while it is out
};

}  // namespace qnm
