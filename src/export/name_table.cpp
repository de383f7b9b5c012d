/*
 * Writes one plane of the map as big-endian name-table words, one per cell. Each cell's tile is
 * looked up in the VRAM references and in the palette lines, both indexed by tile number, and its
 * attributes are merged with the reference's flips before the word is packed. The order asked for
 * changes only the walk, never a word.
 */
#include "export/name_table.h"

#include "platform/bytes.h"

namespace qnm {

uint16_t NameTableWord(unsigned vramTile, int line, bool priority, bool vflip, bool hflip) {
    return uint16_t((priority ? 0x8000u : 0u) | ((unsigned(line) & 3u) << 13) | (vflip ? 0x1000u : 0u) |
                    (hflip ? 0x0800u : 0u) | (vramTile & (kNameTableTiles - 1)));
}

std::vector<uint8_t> EncodePlane(const Project& project, Layer layer, const VramRefs& vram,
                                 const std::vector<uint8_t>& tileLines, unsigned tileBase, PlaneOrder order) {
    const uint32_t w = project.mapData.Width(), h = project.mapData.Height();
    std::vector<uint8_t> out;
    out.reserve(project.mapData.size() * 2);
    const auto word = [&](uint32_t x, uint32_t y) -> uint16_t {
        const MapCell& c = project.mapData.At(x, y);
        const unsigned tile = layer == Layer::FieldB ? c.fieldB : c.fieldA;
        // Field B's attributes are the low byte of prop, Field A's the high byte.
        const unsigned attr = layer == Layer::FieldB ? (c.prop & 0xFFu) : (c.prop >> 8);
        // A cell with no tile to show becomes a plain 0, without tile base or attributes.
        if (tile == 0 || tile >= project.tileHeader.count || tile >= tileLines.size()) return 0;
        if (tile >= vram.size() || !vram[tile]) return 0;
        const VramRef* ref = &*vram[tile];
        // Two flips on the same axis cancel: a cell flipped left-right whose reference is too is
        // written unflipped.
        const unsigned flips = (attr ^ ref->flips) & (kFlipH | kFlipV);
        return NameTableWord(ref->vram + tileBase, tileLines[tile], (attr & kPriority) != 0, (flips & kFlipV) != 0,
                             (flips & kFlipH) != 0);
    };
    if (order == PlaneOrder::Rows) {
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) AppendBE16(out, word(x, y));
    } else {
        for (uint32_t x = 0; x < w; ++x)
            for (uint32_t y = 0; y < h; ++y) AppendBE16(out, word(x, y));
    }
    return out;
}

}  // namespace qnm
