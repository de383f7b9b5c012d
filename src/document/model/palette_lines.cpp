/*
 * Works out which palette lines the opaque pixels of a tile use. ScanTileLines gathers the bits in
 * one pass, LinesText puts them into words, and PaletteLinesUsed scans tile after tile and counts
 * the distinct lines shown.
 */
#include "document/model/palette_lines.h"

#include <bit>

namespace qnm {

std::string TileLineUse::LinesText() const {
    std::vector<int> used;
    for (int l = 0; l < 16; ++l)
        if (lines & (1u << l)) used.push_back(l);
    std::string out;
    for (size_t i = 0; i < used.size(); ++i) {
        if (i > 0) out += i + 1 == used.size() ? " and " : ", ";
        out += std::to_string(used[i]);
    }
    return out;
}

TileLineUse ScanTileLines(const TileSetHeader& header, const std::vector<uint8_t>& pixels, unsigned tile) {
    TileLineUse use;
    const uint64_t size = uint64_t(header.width) * header.height;
    const uint64_t start = uint64_t(tile) * size;
    for (uint64_t i = 0; i < size; ++i) {
        const uint64_t at = start + i;
        // The position is 64-bit, so a large tile number can't wrap round and pass this test.
        const uint8_t p = at < pixels.size() ? pixels[size_t(at)] : 0;
        if ((p & 0x0F) == 0) continue;
        const int line = p >> 4;
        if (use.first < 0) use.first = line;
        use.lines = uint16_t(use.lines | (1u << line));
        use.colours[line] = uint16_t(use.colours[line] | (1u << (p & 0x0F)));
    }
    return use;
}

int PaletteLinesUsed(const Project& project) {
    uint16_t shown = 0;
    for (unsigned t = 1; t < project.tileHeader.count; ++t) {
        const TileLineUse use = ScanTileLines(project.tileHeader, project.tileData, t);
        if (use.first >= 0) shown = uint16_t(shown | (1u << use.ConsoleLine()));
    }
    return std::popcount(shown);
}

}  // namespace qnm
