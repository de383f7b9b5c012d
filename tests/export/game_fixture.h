#pragma once
// Small projects for the game data tests: tiles given pixel by pixel, a map filled in the test.

#include <array>
#include <vector>

#include "export_fixture.h"

namespace qnm::test {

using TilePixels = std::array<uint8_t, 64>;

// A shape that no mirroring maps onto itself: pixel (x, y) is (3x + 5y) mod 15 + 1.
inline TilePixels Shape(uint8_t line = 0) {
    TilePixels t{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) t[size_t(y * 8 + x)] = uint8_t(line * 16 + (3 * x + 5 * y) % 15 + 1);
    return t;
}
// t mirrored by flip bits (kFlipH, kFlipV).
inline TilePixels Mirrored(const TilePixels& t, uint8_t flips) {
    TilePixels out{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int sx = (flips & kFlipH) ? 7 - x : x, sy = (flips & kFlipV) ? 7 - y : y;
            out[size_t(y * 8 + x)] = t[size_t(sy * 8 + sx)];
        }
    return out;
}
// Every pixel index v.
inline TilePixels Filled(uint8_t v) {
    TilePixels t;
    t.fill(v);
    return t;
}

class GameTest : public ExportTest {
public:
    // The tile set: tile 0 see-through, then the given tiles; the palette TestPalette().
    void SetTiles(const std::vector<TilePixels>& tiles) {
        TileSetHeader h = Project::NewTileHeader();
        h.count = uint16_t(tiles.size() + 1);
        h.width = 8;
        h.height = 8;
        h.palette = TestPalette();
        Bytes pixels(64, 0);
        for (const TilePixels& t : tiles) pixels.insert(pixels.end(), t.begin(), t.end());
        project.ReplaceTiles(h, pixels);
    }
    // An empty w x h map.
    void SetMap(uint32_t w, uint32_t h) {
        project.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::Make(w, h));
    }
    MapCell& Cell(uint32_t x, uint32_t y) { return project.Cell(x, y); }
};

}  // namespace qnm::test
