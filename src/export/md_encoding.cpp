/*
 * Converts palettes, tile pixels and map cells into big-endian byte arrays. The encoders walk
 * their input in order and pass each value to one of two append helpers, which fix the byte order
 * in one place through the swap functions. No state is kept between calls, so the encoders can run
 * in any order. The layer's cell size and its encoding must agree: a layer written in 4-byte
 * values has to be reported as 4 bytes a cell.
 */
#include "export/md_encoding.h"

#include "platform/bytes.h"

namespace qnm {
namespace {

// swapUI and swapUL turn a value into the byte order the console reads; written low byte first
// they come out most significant byte first on any host.
void Append16(std::vector<uint8_t>& out, uint16_t v) {
    // For 0x1234 the swap gives 0x3412, whose low byte 0x12 goes out first and 0x34 second.
    const uint32_t s = swapUI(v);
    out.push_back(uint8_t(s));
    out.push_back(uint8_t(s >> 8));
}

void Append32(std::vector<uint8_t>& out, uint32_t v) {
    const uint32_t s = swapUL(v);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(s >> shift));
}

}  // namespace

uint32_t swapUI(uint32_t value) {
    return ((value & 0xFF) << 8) | ((value >> 8) & 0xFF);
}

uint32_t swapUL(uint32_t value) {
    // Each half is swapped and the halves change places: 0x11223344 becomes 0x44332211.
    return (swapUI(value & 0xFFFF) << 16) | swapUI(value >> 16);
}

uint16_t MdColour(uint8_t red, uint8_t green, uint8_t blue) {
    // Red 255, green 128, blue 31 keep 7, 4 and 0, which gives 0x008E; a channel below 32
    // vanishes.
    return uint16_t(((blue >> 5) << 9) | ((green >> 5) << 5) | ((red >> 5) << 1));
}

const char* LayerSuffix(MdLayer layer) {
    switch (layer) {
        case MdLayer::FieldB: return "_fieldB.bin";
        case MdLayer::FieldA: return "_fieldA.bin";
        case MdLayer::Sprites: return "_sprites.bin";
        case MdLayer::Properties: return "_prop.bin";
        case MdLayer::Flags: return "_flags.bin";
        case MdLayer::Specials: return "_specials.bin";
    }
    return "";
}

int MdLayerCellBytes(MdLayer layer) {
    return layer == MdLayer::Flags || layer == MdLayer::Specials ? 4 : 2;
}

std::vector<uint8_t> EncodePalette(const TileSetHeader& header) { return EncodePaletteEntries(header, 0, 16); }

std::vector<uint8_t> EncodePaletteEntries(const TileSetHeader& header, int first, int count) {
    std::vector<uint8_t> out;
    out.reserve(size_t(count > 0 ? count : 0) * 2);
    // A negative first skips the missing entries without moving the end: first -2 with count 4
    // yields entries 0 and 1.
    for (int i = first < 0 ? 0 : first; i < first + count && i < 256; ++i) {
        const size_t at = size_t(i) * 3;
        Append16(out, MdColour(header.palette[at], header.palette[at + 1], header.palette[at + 2]));
    }
    return out;
}

std::vector<uint8_t> EncodeTiles(const TileSetHeader& header, const std::vector<uint8_t>& pixels) {
    const uint64_t w = header.width, h = header.height;
    std::vector<uint8_t> out;
    out.reserve(size_t(header.count) * size_t(h) * 4);
    for (uint64_t t = 0; t < header.count; ++t) {
        for (uint64_t y = 0; y < h; ++y) {
            // The pixels are one index per byte with the tiles stacked in a single column, so row
            // y of tile t begins after t * h + y full rows.
            const uint64_t row = (t * h + y) * w;
            uint32_t acc = 0;
            for (uint64_t x = 0; x < w; ++x) {
                const uint64_t at = row + x;
                // Each pixel pushes the earlier ones up a nibble, so in an 8-pixel row the first
                // ends in bits 28-31. The word has room for eight pixels.
                acc = (acc << 4) | (at < pixels.size() ? (pixels[size_t(at)] & 0x0Fu) : 0u);
            }
            Append32(out, acc);
        }
    }
    return out;
}

std::vector<uint8_t> EncodeLayer(std::span<const MapCell> cells, MdLayer layer) {
    std::vector<uint8_t> out;
    out.reserve(cells.size() * size_t(MdLayerCellBytes(layer)));
    for (const MapCell& c : cells) {
        switch (layer) {
            case MdLayer::FieldB: Append16(out, c.fieldB); break;
            case MdLayer::FieldA: Append16(out, c.fieldA); break;
            case MdLayer::Sprites: Append16(out, c.sprite); break;
            // The high byte (Field A's flip bits) comes first, as for every big-endian word.
            case MdLayer::Properties: Append16(out, c.prop); break;
            case MdLayer::Flags: Append32(out, c.flags); break;
            case MdLayer::Specials: Append32(out, c.specials); break;
        }
    }
    return out;
}

}  // namespace qnm
