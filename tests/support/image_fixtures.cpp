/*
 * Makes pictures as 0xAARRGGBB pixels, row after row, for tests that cut them back into 8 x 8
 * tiles. StrokePicture draws from letters through PictureOfTiles, while PictureInLines first
 * chooses colour codes for each cell and turns them into noisy pixels at the end. ReducedToConsole
 * gives the noise-free picture to compare with, and the last two builders wrap pixels as a
 * PngPicture.
 */
#include "image_fixtures.h"

#include <array>
#include <random>

#include "document/model/console_colour.h"

namespace qnm::test {
namespace {

// A channel of console level `level` with noise in the bits the console drops.
uint8_t Channel(int level, std::mt19937& random) { return uint8_t(level * 32 + int(random() % 32)); }

// The code packs three 3-bit levels: red in bits 0 to 2, green in 3 to 5, blue in 6 to 8. Code 10
// is red 2, green 1, blue 0, so red falls in 64 to 95, green in 32 to 63 and blue in 0 to 31.
uint32_t Noisy(int code, std::mt19937& random) {
    return 0xFF000000u | (uint32_t(Channel(code & 7, random)) << 16) | (uint32_t(Channel((code >> 3) & 7, random)) << 8) |
           Channel((code >> 6) & 7, random);
}

}  // namespace

uint32_t StrokePixel(uint32_t x, uint32_t y) {
    // On row 7 this would need x = 8, so the stroke ends at (7, 6) and leaves the bottom row to
    // the green foot.
    if (x == y + 1) return 0xFFFF0000;
    return y == 7 && x < 3 ? 0xFF00FF00 : 0xFF000000;
}

std::vector<uint32_t> PictureOfTiles(uint32_t cellsW, uint32_t cellsH,
                                     const std::function<uint32_t(uint32_t, uint32_t, uint32_t, uint32_t)>& f) {
    std::vector<uint32_t> out(size_t(cellsW) * cellsH * 64);
    for (uint32_t y = 0; y < cellsH * 8; ++y)
        for (uint32_t x = 0; x < cellsW * 8; ++x) out[size_t(y) * cellsW * 8 + x] = f(x / 8, y / 8, x % 8, y % 8);
    return out;
}

std::vector<uint32_t> StrokePicture(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and none may be shorter than
    // the first.
    return PictureOfTiles(uint32_t(rows[0].size()), uint32_t(rows.size()),
                          [&](uint32_t cx, uint32_t cy, uint32_t x, uint32_t y) -> uint32_t {
                              switch (rows[cy][cx]) {
                                  case 'A': return StrokePixel(x, y);
                                  // Mirroring looks up the opposite pixel: the stroke's start at
                                  // (1, 0) shows at x = 6 here, since 7 - 6 = 1.
                                  case 'H': return StrokePixel(7 - x, y);
                                  case 'V': return StrokePixel(x, 7 - y);
                                  case 'R': return StrokePixel(7 - x, 7 - y);
                                  case 'b': return 0xFF2050E0;
                                  default: return 0xFF000000;
                              }
                          });
}

// Needs at least one cell and one line. Codes reach 15 * lines and Noisy keeps 9 bits, so from 35
// lines on (525 is over 511) codes would wrap onto each other.
std::vector<uint32_t> PictureInLines(uint32_t cellsW, uint32_t cellsH, int lines, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::array<int, 64>> cells(size_t(cellsW) * cellsH);
    for (size_t i = 0; i < cells.size(); ++i) {
        const int group = int(i % size_t(lines));
        const int kind = int(random() % 6);
        for (int p = 0; p < 64; ++p) {
            // The first cells run through 1 to 15 in turn, so 64 pixels are sure to show every
            // colour of the group; later cells draw at random, 0 being the background.
            int k = i < size_t(lines) ? 1 + p % 15 : int(random() % 16);
            if (kind == 0 && i >= size_t(lines)) k = 0;  // an empty cell
            // Each group owns 15 codes of its own: colour 3 of group 1 is 1 + 15 + 2 = 18.
            cells[i][size_t(p)] = k == 0 ? 0 : 1 + 15 * group + (k - 1);
        }
        if (kind == 1 && i > size_t(lines)) {
            const auto& from = cells[random() % i];
            // From 1 to 3 and never 0, so a copy is always turned: bit 0 mirrors left-right, bit 1
            // top-bottom.
            const int flip = 1 + int(random() % 3);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    cells[i][size_t(y * 8 + x)] = from[size_t((flip & 2 ? 7 - y : y) * 8 + (flip & 1 ? 7 - x : x))];
        }
    }
    // Colour 1 of the first cell is not lost by this, as pixels 15, 30, 45 and 60 hold it too.
    cells[0][0] = 0;
    std::vector<uint32_t> argb(cells.size() * 64);
    const uint32_t w = cellsW * 8;
    for (uint32_t y = 0; y < cellsH * 8; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // The background is one colour, as in a drawn picture: a noisy black beside it
            // would be a colour of its own, opaque on the console.
            const int code = cells[(y / 8) * cellsW + x / 8][(y % 8) * 8 + x % 8];
            // Noise is drawn for each pixel, so equal codes match again only once the picture is
            // reduced to console levels.
            argb[size_t(y) * w + x] = code == 0 ? 0xFF000000u : Noisy(code, random);
        }
    return argb;
}

Surface ReducedToConsole(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb) {
    Surface s{int(w), int(h)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t c = argb[size_t(y) * w + x];
            s.SetPixel(int(x), int(y),
                       Rgb(LevelByte(ConsoleLevel(uint8_t(c >> 16))), LevelByte(ConsoleLevel(uint8_t(c >> 8))),
                           LevelByte(ConsoleLevel(uint8_t(c)))));
        }
    return s;
}

PngPicture RgbaPicture(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb, bool alpha) {
    PngPicture p;
    p.width = w;
    p.height = h;
    p.alpha = alpha;
    // The alpha byte moves from the front to the end. It is stored whatever the alpha flag says.
    for (uint32_t c : argb) p.rgba.insert(p.rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)});
    return p;
}

PngPicture IndexedPicture(uint32_t w, uint32_t h, std::vector<uint8_t> indices,
                          std::vector<std::array<uint8_t, 3>> plte) {
    // Only the indexed side is filled, and indices are not checked against w * h or the palette's
    // size.
    PngPicture p;
    p.width = w;
    p.height = h;
    p.indexed = true;
    p.indices = std::move(indices);
    p.plte = std::move(plte);
    return p;
}

}  // namespace qnm::test
