#include "export/vram_tiles.h"

#include "platform/bytes.h"

namespace qnm {
namespace {

// Tile t's pixels as the VDP sees them: only the low nibble of each index counts.
TilePixels Shape(const TileSetHeader& header, const std::vector<uint8_t>& pixels, unsigned tile) {
    TilePixels shape{};
    const uint64_t start = uint64_t(tile) * header.width * header.height;
    for (uint64_t i = 0; i < shape.size(); ++i) {
        const uint64_t at = start + i;
        shape[size_t(i)] = at < pixels.size() ? uint8_t(pixels[size_t(at)] & 0x0Fu) : 0;
    }
    return shape;
}

}  // namespace

// The same search the image import makes: the first tile placed with a shape is the one
// found, as it stands or under the mirrorings the flip bits show.
VramTiles::VramTiles(bool dedupe) : shapes_(dedupe ? DedupeMode::Flips : DedupeMode::None) {}

VramTiles::VramTiles(const TileSetHeader& header, const std::vector<uint8_t>& pixels, const std::vector<bool>& used,
                     bool dedupe)
    : VramTiles(dedupe) {
    AddSet(header, pixels, used);
}

size_t VramTiles::AddSet(const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                         const std::vector<bool>& used) {
    VramRefs& refs = sets_.emplace_back(used.size());
    for (unsigned t = 0; t < used.size(); ++t) {
        if (!used[t]) continue;
        const TilePixels shape = Shape(header, pixels, t);
        if (const std::optional<TileRef> hit = shapes_.Find(shape)) {
            refs[t] = VramRef{hit->tile, hit->flip};
            continue;
        }
        shapes_.Add(shape, uint16_t(tiles_.size()));
        refs[t] = VramRef{uint16_t(tiles_.size()), 0};
        tiles_.push_back(shape);
    }
    return sets_.size() - 1;
}

std::optional<VramRef> VramTiles::Ref(unsigned tile) const {
    return !sets_.empty() && tile < sets_[0].size() ? sets_[0][tile] : std::nullopt;
}

std::vector<uint8_t> VramTiles::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(tiles_.size() * 32);
    for (const TilePixels& shape : tiles_)
        for (size_t y = 0; y < 8; ++y) {
            uint32_t row = 0;
            for (size_t x = 0; x < 8; ++x) row |= uint32_t(shape[y * 8 + x]) << (28 - 4 * x);
            AppendBE32(out, row);
        }
    return out;
}

}  // namespace qnm
