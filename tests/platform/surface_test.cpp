#include <gtest/gtest.h>

#include "platform/surface.h"

namespace qnm {
namespace {

TEST(Surface, FillIsClippedToTheSurface) {
    Surface s(4, 3);
    s.FillRect({-2, 1, 2, 10}, Rgb(1, 2, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(s.GetPixel(x, y), (y >= 1 && x < 2) ? Rgb(1, 2, 3) : Rgb(0, 0, 0)) << x << "," << y;
}

TEST(Surface, BlitClipsBothSidesAndKeepsOffsets) {
    Surface src(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) src.SetPixel(x, y, Rgb(uint8_t(x), uint8_t(y), 9));
    Surface dst(4, 4);
    dst.Blit(-1, 2, src, 0, 0, 3, 3);  // left column and bottom row fall outside
    EXPECT_EQ(dst.GetPixel(0, 2), Rgb(1, 0, 9));
    EXPECT_EQ(dst.GetPixel(1, 3), Rgb(2, 1, 9));
    EXPECT_EQ(dst.GetPixel(2, 2), Rgb(0, 0, 0));
    EXPECT_EQ(dst.GetPixel(0, 1), Rgb(0, 0, 0));
}

TEST(Surface, StretchDoublesEachPixel) {
    Surface src(2, 1);
    src.SetPixel(0, 0, Rgb(10, 0, 0));
    src.SetPixel(1, 0, Rgb(20, 0, 0));
    Surface dst(4, 2);
    dst.StretchBlit({0, 0, 4, 2}, src, {0, 0, 2, 1});
    EXPECT_EQ(dst.GetPixel(1, 1), Rgb(10, 0, 0));
    EXPECT_EQ(dst.GetPixel(2, 0), Rgb(20, 0, 0));
    EXPECT_EQ(dst.GetPixel(3, 1), Rgb(20, 0, 0));
}

TEST(Surface, StretchTakesTheNearestSourcePixelForAnyRatioAndClipsBothSides) {
    Surface src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.SetPixel(x, y, Rgb(uint8_t(x), uint8_t(y), 1));
    const struct {
        Rect dst, from;
    } cases[] = {
        {{0, 0, 9, 6}, {0, 0, 6, 4}},     // 3 to 2 each way, as the view's zoom 3 shows zoom 2
        {{-2, -1, 12, 8}, {1, 1, 8, 6}},  // reaching past the destination and past the source
        {{3, 2, 5, 4}, {0, 0, 7, 5}},     // shrinking
    };
    for (const auto& c : cases) {
        Surface dst(10, 7);
        dst.FillRect(dst.Bounds(), Rgb(9, 9, 9));
        dst.StretchBlit(c.dst, src, c.from);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 10; ++x) {
                uint32_t want = Rgb(9, 9, 9);
                if (c.dst.Contains(x, y)) {
                    const int sx = c.from.left + (x - c.dst.left) * c.from.Width() / c.dst.Width();
                    const int sy = c.from.top + (y - c.dst.top) * c.from.Height() / c.dst.Height();
                    if (sx >= 0 && sx < 7 && sy >= 0 && sy < 5) want = src.GetPixel(sx, sy);
                }
                ASSERT_EQ(dst.GetPixel(x, y), want) << c.dst << " " << x << "," << y;
            }
    }
}

TEST(Surface, DottedLineDrawsEveryOtherPixelFromTheStart) {
    Surface s(6, 1);
    s.DottedHLine(0, 5, 0, Rgb(255, 0, 0));
    std::vector<bool> on;
    for (int x = 0; x < 6; ++x) on.push_back(s.GetPixel(x, 0) == Rgb(255, 0, 0));
    EXPECT_EQ(on, (std::vector<bool>{true, false, true, false, true, false}));
}

TEST(Surface, ResetGivesAFreshSurfaceOfTheNewSize) {
    Surface s(8, 8);
    s.SetPixel(1, 1, Rgb(9, 9, 9));
    s.Reset(3, 2, Rgb(1, 2, 3));
    EXPECT_EQ(s.Width(), 3);
    EXPECT_EQ(s.Height(), 2);
    EXPECT_EQ(s, [] {
        Surface t(3, 2);
        t.FillRect(t.Bounds(), Rgb(1, 2, 3));
        return t;
    }());
}

TEST(Surface, ABandTakesThePictureRowsItStandsFor) {
    // Rows 10-12 of a picture 4 wide: drawing in picture rows lands in the band's own rows,
    // and what lies outside the band is clipped as beyond any other edge.
    Surface band;
    band.ResetUnfilled(4, 3, 10);
    band.FillRect(band.Bounds(), Rgb(0, 0, 0));
    EXPECT_EQ(band.Bounds(), (Rect{0, 10, 4, 13}));
    band.FillRect({1, 8, 3, 11}, Rgb(1, 1, 1));
    band.SetPixel(0, 12, Rgb(2, 2, 2));
    band.SetPixel(0, 2, Rgb(3, 3, 3));
    Surface src(2, 20);
    src.FillRect({0, 12, 2, 13}, Rgb(4, 4, 4));
    band.Blit(2, 12, src, 0, 12, 2, 5);
    EXPECT_EQ(band.Row(10)[1], Rgb(1, 1, 1));
    EXPECT_EQ(band.Row(11)[1], Rgb(0, 0, 0));
    EXPECT_EQ(band.GetPixel(0, 12), Rgb(2, 2, 2));
    EXPECT_EQ(band.GetPixel(0, 2), 0u);
    EXPECT_EQ(band.Data()[2 * 4 + 3], Rgb(4, 4, 4));
    EXPECT_EQ(band.Data()[0], Rgb(0, 0, 0));
    // The stretch reads its source through picture rows too.
    Surface out(4, 1);
    out.StretchBlit({0, 0, 4, 1}, band, {0, 12, 4, 13});
    EXPECT_EQ(out.GetPixel(0, 0), Rgb(2, 2, 2));
    EXPECT_EQ(out.GetPixel(3, 0), Rgb(4, 4, 4));
}

TEST(Surface, ABlockTakesThePicturePixelsItStandsFor) {
    // Columns 20-23 of rows 10-12 of a larger picture: every operation takes picture pixels,
    // lands in the block's own memory and clips at the block's four edges.
    Surface block;
    block.ResetUnfilled(4, 3, Point{20, 10});
    block.FillRect(block.Bounds(), Rgb(0, 0, 0));
    EXPECT_EQ(block.Bounds(), (Rect{20, 10, 24, 13}));
    block.FillRect({18, 11, 21, 30}, Rgb(1, 1, 1));  // columns 20 only, rows 11-12
    block.SetPixel(23, 10, Rgb(2, 2, 2));
    block.SetPixel(3, 10, Rgb(9, 9, 9));  // outside: ignored
    EXPECT_EQ(block.GetPixel(20, 11), Rgb(1, 1, 1));
    EXPECT_EQ(block.GetPixel(21, 11), Rgb(0, 0, 0));
    EXPECT_EQ(block.GetPixel(23, 10), Rgb(2, 2, 2));
    EXPECT_EQ(block.GetPixel(3, 10), 0u);
    EXPECT_EQ(*block.At(23, 10), Rgb(2, 2, 2));
    EXPECT_EQ(block.Data()[3], Rgb(2, 2, 2));
    EXPECT_EQ(block.Data()[4], Rgb(1, 1, 1));  // the first pixel of the second row
    EXPECT_EQ(block.Bytes(), 4u * 3 * 4);
    // Copies out of it and into it go by picture pixels, clipped to both.
    Surface out(3, 2);
    out.Blit(0, 0, block, 22, 9, 3, 2);  // picture rows 9-10 of columns 22-24: only (22-23, 10) exist
    EXPECT_EQ(out.GetPixel(1, 1), Rgb(2, 2, 2));
    EXPECT_EQ(out.GetPixel(2, 1), Rgb(0, 0, 0));  // column 24 lies beyond the block: left alone
    Surface in(2, 2);
    in.FillRect(in.Bounds(), Rgb(5, 5, 5));
    block.Blit(22, 12, in, 0, 0, 2, 2);  // only row 12 lies in the block
    EXPECT_EQ(block.GetPixel(22, 12), Rgb(5, 5, 5));
    EXPECT_EQ(block.GetPixel(23, 12), Rgb(5, 5, 5));
    EXPECT_EQ(block.GetPixel(22, 11), Rgb(0, 0, 0));
    // A stretch reads it by picture pixels too: each block pixel becomes 2 x 2.
    Surface big(8, 6);
    big.StretchBlit({0, 0, 8, 6}, block, block.Bounds());
    EXPECT_EQ(big.GetPixel(0, 2), Rgb(1, 1, 1));
    EXPECT_EQ(big.GetPixel(1, 3), Rgb(1, 1, 1));
    EXPECT_EQ(big.GetPixel(7, 0), Rgb(2, 2, 2));
    EXPECT_EQ(big.GetPixel(5, 5), Rgb(5, 5, 5));
    EXPECT_EQ(big.GetPixel(3, 1), Rgb(0, 0, 0));
    block.Release();
    EXPECT_TRUE(block.Empty());
    EXPECT_EQ(block.Bounds(), (Rect{}));
    EXPECT_EQ(block.Pixels().capacity(), 0u);
}

TEST(Surface, ColorRefRoundTrip) {
    EXPECT_EQ(FromBgr(0x0000FF), Rgb(255, 0, 0));
    EXPECT_EQ(ToBgr(Rgb(1, 2, 3)), 0x030201u);
}

}  // namespace
}  // namespace qnm
