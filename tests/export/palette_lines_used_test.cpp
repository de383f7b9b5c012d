// How many palette lines a project's tiles are shown in, as quenmark-cli info reports it.
#include <gtest/gtest.h>

#include "document/model/project.h"
#include "document/model/palette_lines.h"

namespace qnm {
namespace {

// A set of 8 x 8 tiles, tile t filled with fill[t], then the pixels given by (tile, index, value).
Project Tiles(const std::vector<uint8_t>& fill, const std::vector<std::array<int, 3>>& pixels = {}) {
    Project p;
    TileSetHeader h = Project::NewTileHeader();
    h.count = uint16_t(fill.size());
    h.width = h.height = 8;
    std::vector<uint8_t> data;
    for (uint8_t f : fill) data.insert(data.end(), 64, f);
    for (const auto& [t, i, v] : pixels) data[size_t(t * 64 + i)] = uint8_t(v);
    p.ReplaceTiles(h, data);
    return p;
}

TEST(PaletteLinesUsed, CountsTheLineEachTileIsShownIn) {
    // Tile 0 never counts; colour 0 of any line is no line; a tile counts once, in the line of
    // its first opaque pixel (here 2, though its other pixels are in line 1); 0x45 is line 0.
    EXPECT_EQ(PaletteLinesUsed(Tiles({0x35})), 0);
    EXPECT_EQ(PaletteLinesUsed(Tiles({0x35, 0x10, 0x20, 0})), 0);
    EXPECT_EQ(PaletteLinesUsed(Tiles({0, 0x13}, {{1, 0, 0x2F}})), 1);
    EXPECT_EQ(PaletteLinesUsed(Tiles({0, 0x13, 0x45, 0x01, 0x3E})), 3);
    EXPECT_EQ(PaletteLinesUsed(Tiles({0, 0x01, 0x11, 0x21, 0x31, 0x22})), 4);
}

}  // namespace
}  // namespace qnm
