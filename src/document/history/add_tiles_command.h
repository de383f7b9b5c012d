#pragma once
// Tiles appended after the last tile of the set, with the palette they came with (the image
// import fills only entries no tile used before). Taken back out, the tiles go and the palette
// is as it was.

#include <array>
#include <cstdint>
#include <vector>

#include "document/history/command.h"

namespace qnm {

class AddTilesCommand : public Command {
public:
    // pixels: the new 8 x 8 tiles, 64 bytes each, in index order; palette: the whole palette
    // they need.
    AddTilesCommand(std::vector<uint8_t> pixels, const std::array<uint8_t, 768>& palette)
        : pixels_(std::move(pixels)), palette_(palette) {}

    // Appends the tiles and puts the palette in (a set without tiles gets the 8 x 8 size). A
    // failed allocation throws std::bad_alloc with the tile set unchanged.
    Change Apply(Project& project) override;
    // Takes the appended tiles out again (keeping their bytes) and the palette back.
    Change Revert(Project& project) override;
    uint64_t Bytes() const override { return sizeof(*this) + pixels_.capacity(); }

private:
    std::vector<uint8_t> pixels_;         // held only while the tiles are out of the set
    std::array<uint8_t, 768> palette_;    // the palette that is not in the set now
    size_t bytes_ = 0;                    // the appended tiles' length
    uint16_t first_ = 0;                  // the first appended tile
    uint16_t width_ = 0, height_ = 0;     // the tile size before the first Apply
};

}  // namespace qnm
