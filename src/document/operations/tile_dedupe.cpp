#include "document/operations/tile_dedupe.h"

#include <cstring>

#include "document/model/records.h"

namespace qnm {

TilePixels Mirror(const TilePixels& pixels, uint8_t flip) {
    TilePixels out;
    for (int y = 0; y < 8; ++y) {
        const int sy = (flip & kFlipV) ? 7 - y : y;
        for (int x = 0; x < 8; ++x) {
            const int sx = (flip & kFlipH) ? 7 - x : x;
            out[size_t(y * 8 + x)] = pixels[size_t(sy * 8 + sx)];
        }
    }
    return out;
}

size_t TileDedupe::Hash::operator()(const TilePixels& p) const {
    // The eight rows as 64-bit words, mixed so that rows in another order hash apart.
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (size_t i = 0; i < 64; i += 8) {
        uint64_t word;
        std::memcpy(&word, p.data() + i, 8);
        h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xFF51AFD7ED558CCDull;
    }
    return size_t(h ^ (h >> 32));
}

std::optional<TileRef> TileDedupe::Find(const TilePixels& pixels) const {
    if (mode_ == DedupeMode::None) return std::nullopt;
    const int flips = mode_ == DedupeMode::Flips ? 4 : 1;
    for (int flip = 0; flip < flips; ++flip) {
        // A stored tile S drawn with flip f shows Mirror(S, f); that equals pixels exactly when
        // S equals Mirror(pixels, f), mirroring being its own inverse.
        const auto it = stored_.find(flip == 0 ? pixels : Mirror(pixels, uint8_t(flip)));
        if (it != stored_.end()) return TileRef{it->second, uint8_t(flip)};
    }
    return std::nullopt;
}

void TileDedupe::Add(const TilePixels& pixels, uint16_t index) {
    if (mode_ != DedupeMode::None) stored_.emplace(pixels, index);
}

}  // namespace qnm
