#pragma once
// Finding an image tile among the tiles already stored: as it stands, or also under the three
// mirrorings the map's flip bits can show. The first tile stored with given pixels is the one
// found; later equal tiles are never stored again.

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace qnm {

// How the image import treats a tile equal to one already stored.
enum class DedupeMode {
    None,   // every tile is stored
    Exact,  // a tile equal to a stored one is not stored again
    Flips,  // nor one equal to a stored one mirrored left-right, top-bottom or both
};

// The 64 palette indices of one 8 x 8 tile, rows top to bottom.
using TilePixels = std::array<uint8_t, 64>;

// The tile a cell shows and the flip bits (kFlipH, kFlipV) it is drawn with.
struct TileRef {
    uint16_t tile = 0;
    uint8_t flip = 0;
    friend bool operator==(const TileRef&, const TileRef&) = default;
};

// pixels as drawn with flip bits `flip` (bit 0 left-right, bit 1 top-bottom).
TilePixels Mirror(const TilePixels& pixels, uint8_t flip);

class TileDedupe {
public:
    explicit TileDedupe(DedupeMode mode) : mode_(mode) {}

    // The stored tile and flip bits that draw exactly `pixels`, trying no flip, then H, V and
    // HV (only no flip in Exact mode); nothing when none matches, and always nothing in None.
    std::optional<TileRef> Find(const TilePixels& pixels) const;
    // Remembers that tile `index` holds pixels, unless a tile with those pixels is known.
    void Add(const TilePixels& pixels, uint16_t index);

private:
    struct Hash {
        size_t operator()(const TilePixels& p) const;
    };

    DedupeMode mode_;
    std::unordered_map<TilePixels, uint16_t, Hash> stored_;
};

}  // namespace qnm
