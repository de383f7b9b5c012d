// The value painter: the digit font, where two digits go in a cell, what a clip draws, and the
// colours laid over the picture.

#include "mapview/value_painter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace qnm {
namespace {

constexpr uint32_t kPaper = 0xFF102030u;
constexpr uint32_t kInk = 0xFFFFFFFFu;

// The surface's pixels as rows of '#' (ink) and '.' (anything else).
std::vector<std::string> Art(const Surface& s) {
    std::vector<std::string> rows;
    for (int y = s.Top(); y < s.Top() + s.Height(); ++y) {
        std::string row;
        for (int x = s.Left(); x < s.Left() + s.Width(); ++x) row += s.GetPixel(x, y) == kInk ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

TEST(ValuePainter, TheSixteenGlyphsAreEachTheirOwn) {
    std::set<std::vector<uint8_t>> seen;
    for (unsigned d = 0; d < 16; ++d) {
        const uint8_t* rows = DigitRows(d);
        std::vector<uint8_t> glyph(rows, rows + kDigitHeight);
        for (uint8_t r : glyph) EXPECT_LT(r, 8u) << d;  // three pixels wide
        EXPECT_TRUE(seen.insert(glyph).second) << "digit " << d << " looks like another";
    }
}

TEST(ValuePainter, TwoHexDigitsSitInTheMiddleOfASixteenPixelCell) {
    Surface s(16, 16);
    s.FillRect(s.Bounds(), kPaper);
    DrawValueDigits(s, s.Bounds(), s.Bounds(), 0xA5, 1, kInk);
    const std::vector<std::string> want = {
        "................", "................", "................", "................", "................",
        "....###.###.....",
        "....#.#.#.......",
        "....###.###.....",
        "....#.#...#.....",
        "....#.#.###.....",
        "................", "................", "................", "................", "................",
        "................",
    };
    EXPECT_EQ(Art(s), want);

    // At scale 2 in a 32-pixel cell of a picture that starts elsewhere: the same glyphs, each
    // pixel a 2 x 2 block, centred in the cell.
    Surface big(32, 32);
    big.SetOrigin({64, 32});
    big.FillRect(big.Bounds(), kPaper);
    DrawValueDigits(big, big.Bounds(), big.Bounds(), 0x1F, 2, kInk);
    const std::vector<std::string> art = Art(big);
    const std::vector<std::string> glyphs = {
        "...........##....######.........",
        "...........##....######.........",
        ".........####....##.............",
        ".........####....##.............",
        "...........##....######.........",
        "...........##....######.........",
        "...........##....##.............",
        "...........##....##.............",
        ".........######..##.............",
        ".........######..##.............",
    };
    for (int y = 0; y < 32; ++y) {
        if (y >= 11 && y < 21) EXPECT_EQ(art[size_t(y)], glyphs[size_t(y - 11)]) << "row " << y;
        else EXPECT_EQ(art[size_t(y)], std::string(32, '.')) << "row " << y;
    }
}

// What a part of the picture draws again is exactly what the whole draws there, and nothing
// outside the part: the view redraws a cell's pixels in pieces when blocks split it.
TEST(ValuePainter, AClipDrawsThePixelsTheWholeDrawsThereAndNothingElse) {
    const Rect cell{0, 0, 16, 16};
    Surface whole(16, 16);
    whole.FillRect(cell, kPaper);
    FillValue(whole, cell, cell, 0xFFFF8000u);
    DrawValueDigits(whole, cell, cell, 0x3C, 1, kInk);
    for (const Rect clip : {Rect{0, 0, 8, 16}, Rect{8, 0, 16, 16}, Rect{5, 7, 6, 8}, Rect{0, 8, 16, 9},
                            Rect{-4, -4, 3, 3}, Rect{10, 10, 40, 40}}) {
        Surface part(16, 16);
        part.FillRect(cell, kPaper);
        FillValue(part, cell, clip, 0xFFFF8000u);
        DrawValueDigits(part, cell, clip, 0x3C, 1, kInk);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(part.GetPixel(x, y), clip.Contains(x, y) ? whole.GetPixel(x, y) : kPaper)
                    << clip << " at " << x << ", " << y;
    }
}

TEST(ValuePainter, DigitsShowFromZoomTwoWhereTwoOfThemFit) {
    const struct {
        int cw, ch, zoom, scale;
    } cases[] = {
        {8, 8, 1, 0},     // zoom 1: the colour alone
        {16, 16, 1, 0},   // a large tile at zoom 1 still has none
        {16, 16, 2, 1},   // 8 x 8 tiles at zoom 2
        {9, 7, 2, 1},     // the smallest cell that holds them with a pixel around
        {8, 16, 2, 0},    // too narrow
        {16, 6, 2, 0},    // too low
        {32, 32, 2, 2},   // 16 x 16 tiles at zoom 2
        {32, 16, 2, 1},   // by the shorter side
        {48, 48, 2, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitScale(c.cw, c.ch, c.zoom), c.scale) << c.cw << " x " << c.ch << " zoom " << c.zoom;
}

TEST(ValuePainter, TheColourLiesThreeQuartersOverThePictureAndTheDigitsContrastWithIt) {
    EXPECT_EQ(ValueOverColour(0xFF000000u, 0xFFFFFFFFu), 0xFFBFBFBFu);
    EXPECT_EQ(ValueOverColour(0xFFFFFFFFu, 0xFF000000u), 0xFF3F3F3Fu);
    EXPECT_EQ(ValueOverColour(0xFF804020u, 0xFF804020u), 0xFF804020u);  // the colour over itself
    EXPECT_EQ(ValueOverColour(0xFF0000FFu, 0xFFFF0000u), 0xFFBF003Fu);
    // Each channel on its own: nothing carries into the next.
    EXPECT_EQ(ValueOverColour(0xFF01FF01u, 0xFFFF01FFu), 0xFFBF40BFu);

    for (const auto& [colour, ink] : std::vector<std::pair<uint32_t, uint32_t>>{
             {0xFFFFFF00u, 0xFF000000u},  // yellow: black digits
             {0xFF00FF00u, 0xFF000000u},  // green
             {0xFFFFFFFFu, 0xFF000000u},
             {0xFF0000FFu, 0xFFFFFFFFu},  // blue: white digits
             {0xFFFF0000u, 0xFFFFFFFFu},  // red
             {0xFF000000u, 0xFFFFFFFFu}})
        EXPECT_EQ(DigitColour(colour), ink) << std::hex << colour;
}

}  // namespace
}  // namespace qnm
