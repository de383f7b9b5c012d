#include "export/vram_tiles.h"

#include "platform/bytes.h"

namespace qnm {

VramTiles::Packed VramTiles::Pack(const TileSetHeader& header, const std::vector<uint8_t>& pixels, unsigned tile) {
    Packed p{};
    const uint64_t start = uint64_t(tile) * header.width * header.height;
    for (uint64_t y = 0; y < 8; ++y)
        for (uint64_t x = 0; x < 8; ++x) {
            const uint64_t at = start + y * 8 + x;
            const uint32_t v = at < pixels.size() ? (pixels[size_t(at)] & 0x0Fu) : 0u;
            p[y] |= v << (28 - 4 * x);
        }
    return p;
}

VramTiles::Packed VramTiles::Mirror(const Packed& p, uint8_t flips) {
    Packed out{};
    for (int y = 0; y < 8; ++y) {
        uint32_t row = p[size_t((flips & kFlipV) ? 7 - y : y)];
        if (flips & kFlipH) {
            uint32_t r = 0;
            for (int x = 0; x < 8; ++x) r |= ((row >> (4 * x)) & 0x0Fu) << (28 - 4 * x);
            row = r;
        }
        out[size_t(y)] = row;
    }
    return out;
}

VramTiles::VramTiles(const TileSetHeader& header, const std::vector<uint8_t>& pixels, const std::vector<bool>& used,
                     bool dedupe)
    : refs_(used.size()) {
    for (unsigned t = 0; t < used.size(); ++t) {
        if (!used[t]) continue;
        const Packed packed = Pack(header, pixels, t);
        if (dedupe) {
            // Mirroring is its own inverse: if the tile mirrored equals a placed tile, the tile
            // is that one mirrored the same way.
            bool found = false;
            for (uint8_t flips : {uint8_t(0), kFlipH, kFlipV, uint8_t(kFlipH | kFlipV)}) {
                const auto hit = index_.find(flips == 0 ? packed : Mirror(packed, flips));
                if (hit == index_.end()) continue;
                refs_[t] = VramRef{hit->second, flips};
                found = true;
                break;
            }
            if (found) continue;
            index_.emplace(packed, uint16_t(tiles_.size()));
        }
        refs_[t] = VramRef{uint16_t(tiles_.size()), 0};
        tiles_.push_back(packed);
    }
}

std::optional<VramRef> VramTiles::Ref(unsigned tile) const {
    return tile < refs_.size() ? refs_[tile] : std::nullopt;
}

std::vector<uint8_t> VramTiles::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(tiles_.size() * 32);
    for (const Packed& p : tiles_)
        for (uint32_t row : p) AppendBE32(out, row);
    return out;
}

}  // namespace qnm
