/*
 * Turns a map grid into two byte tables, each built in memory by a function that keeps no state
 * between calls. The collision table holds one value for every cell, so its size follows the map.
 * The object list holds a record only for cells with a nonzero sprite, and it can be refused for
 * its count or for a position. Both come back as plain bytes for the caller to place.
 */
#include "export/map_tables.h"

#include "platform/bytes.h"
#include "platform/text.h"

namespace qnm {

std::vector<uint8_t> EncodeCollision(const MapGrid& map, const CollisionOptions& options, PlaneOrder order) {
    const uint32_t w = map.Width(), h = map.Height();
    std::vector<uint8_t> out;
    out.reserve(map.size() * size_t(options.bits / 8));
    const auto put = [&](const MapCell& c) {
        const uint32_t v = options.source == CollisionSource::Flags ? c.flags : c.specials;
        if (options.bits == 8)
            out.push_back(uint8_t(v));
        else if (options.bits == 16)
            AppendBE16(out, uint16_t(v));
        else
            AppendBE32(out, v);
    };
    if (order == PlaneOrder::Rows) {
        for (size_t i = 0; i < map.size(); ++i) put(map[i]);
    } else {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t y = 0; y < h; ++y) put(map.At(x, y));
    }
    return out;
}

std::optional<std::vector<uint8_t>> EncodeObjectList(const MapGrid& map, uint32_t cellPixels, std::string* refusal,
                                                     size_t* count) {
    const uint32_t w = map.Width(), h = map.Height();
    // Sorted by x then y is the grid read column by column.
    size_t n = 0;
    // Counted ahead of the walk because the count word opens the list, and so that too many
    // objects are refused before anything is encoded.
    for (size_t i = 0; i < map.size(); ++i) n += map[i].sprite != 0;
    const auto refuse = [&](std::string why) -> std::optional<std::vector<uint8_t>> {
        if (refusal) *refusal = std::move(why);
        return std::nullopt;
    };
    if (n > kObjectListLimit) return refuse(Fmt("%zu objects; an object list holds at most %u", n, kObjectListLimit));
    std::vector<uint8_t> out;
    out.reserve(2 + 6 * n);
    AppendBE16(out, uint16_t(n));
    for (uint32_t x = 0; x < w; ++x)
        for (uint32_t y = 0; y < h; ++y) {
            const MapCell& c = map.At(x, y);
            if (c.sprite == 0) continue;
            // Multiplied in 64 bits so that a far cell cannot wrap back into range: with 8-pixel
            // cells, x 8191 gives 65528 and fits, x 8192 gives 65536 and is refused.
            const uint64_t px = uint64_t(x) * cellPixels, py = uint64_t(y) * cellPixels;
            if (px > kObjectListLimit || py > kObjectListLimit)
                return refuse(Fmt("The object at cell %u, %u lies at %s %llu pixels; an object list holds positions "
                                  "up to %u",
                                  x, y, px > kObjectListLimit ? "x" : "y",
                                  static_cast<unsigned long long>(px > kObjectListLimit ? px : py),
                                  kObjectListLimit));
            AppendBE16(out, uint16_t(px));
            AppendBE16(out, uint16_t(py));
            AppendBE16(out, c.sprite);
        }
    // Set on success only; after a refusal the caller's count keeps its old value.
    if (count) *count = n;
    return out;
}

}  // namespace qnm
