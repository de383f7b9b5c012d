/*
 * Checks how tile images are built from a project and drawn. Tests that draw call MakeTiles to
 * fill the project, then Rebuild to turn that data into images, then DrawTile, and compare the
 * surface with TilePixel, which gives the expected colour from the project. The rest cover
 * rebuilding with no project, with unusable tile data and over an earlier set of images.
 */
#include <gtest/gtest.h>

#include "view_rig.h"

namespace qnm::test {
namespace {

constexpr uint32_t kUntouched = Rgb(1, 2, 3);

struct FlipCase {
    uint16_t flags;
    bool mirrorX;
    bool mirrorY;
};

class DrawTileFlips : public ::testing::TestWithParam<FlipCase> {};

TEST_P(DrawTileFlips, MirrorsAsTheBitsSay) {
    ViewRig rig;
    MakeTiles(rig.project, 3);
    rig.tiles.Rebuild();
    Surface s(12, 12);
    s.FillRect(s.Bounds(), kUntouched);
    rig.tiles.DrawTile(2, s, 2, 3, 1, GetParam().flags);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Mirroring is undone on the source side: with mirrorX set, target column 0 must show
            // source column 7.
            const int sx = GetParam().mirrorX ? 7 - x : x, sy = GetParam().mirrorY ? 7 - y : y;
            ASSERT_EQ(s.GetPixel(2 + x, 3 + y), TilePixel(rig.project, 2, sx, sy)) << x << "," << y;
        }
    // One pixel left of the tile, then the one diagonally past its bottom right corner (2 + 8, 3 +
    // 8).
    EXPECT_EQ(s.GetPixel(1, 3), kUntouched);
    EXPECT_EQ(s.GetPixel(10, 11), kUntouched);
}

// Bit 0 mirrors across and bit 1 mirrors down. Values 4 and 5 show that bit 2 has no effect on the
// drawing, alone or beside a mirror bit.
INSTANTIATE_TEST_SUITE_P(Flags, DrawTileFlips,
                         ::testing::Values(FlipCase{0, false, false}, FlipCase{1, true, false},
                                           FlipCase{2, false, true}, FlipCase{3, true, true},
                                           FlipCase{4, false, false}, FlipCase{5, true, false}));

TEST(DrawTile, ZoomMakesBlocksOfEachPixel) {
    ViewRig rig;
    MakeTiles(rig.project, 2);
    rig.tiles.Rebuild();
    Surface big(200, 200);
    big.FillRect(big.Bounds(), kUntouched);
    rig.tiles.DrawTile(1, big, 0, 0, 24, 0);
    // At zoom 24 the tile is 8 * 24 = 192 pixels wide, so 191 is the last pixel of source column 7
    // and 192 is already outside.
    EXPECT_EQ(big.GetPixel(191, 191), TilePixel(rig.project, 1, 7, 7));
    EXPECT_EQ(big.GetPixel(24, 0), TilePixel(rig.project, 1, 1, 0));
    EXPECT_EQ(big.GetPixel(192, 0), kUntouched);
    EXPECT_EQ(big.GetPixel(0, 192), kUntouched);

    Surface two(16, 16);
    rig.tiles.DrawTile(1, two, 0, 0, 2, kFlipH);
    // The flip applies to source pixels before they grow into blocks: target columns 0 and 1 both
    // show source column 7.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(two.GetPixel(x, y), TilePixel(rig.project, 1, 7 - x / 2, y / 2));
}

TEST(DrawTile, OutOfRangeIndexOrZoomZeroDrawsNothing) {
    ViewRig rig;
    MakeTiles(rig.project, 3);
    rig.tiles.Rebuild();
    Surface s(8, 8);
    s.FillRect(s.Bounds(), kUntouched);
    const Surface before = s;
    // With three tiles, 3 is the first index past the end; unsigned(-1) is what a negative index
    // turns into.
    for (unsigned index : {3u, 4u, 65535u, unsigned(-1)}) rig.tiles.DrawTile(index, s, 0, 0, 1, 0);
    rig.tiles.DrawTile(0, s, 0, 0, 0, 0);
    EXPECT_EQ(s, before);
    // Tile 0 itself is an ordinary tile here.
    rig.tiles.DrawTile(0, s, 0, 0, 1, 0);
    EXPECT_EQ(s.GetPixel(3, 4), TilePixel(rig.project, 0, 3, 4));
}

TEST(DrawTile, TileSizesOtherThanEight) {
    ViewRig rig;
    MakeTiles(rig.project, 2, 5, 3);
    rig.tiles.Rebuild();
    Surface s(20, 20);
    // A 5 x 3 tile at zoom 2 covers x 1 to 10 and y 1 to 6. Flipped vertically, its top row shows
    // source row 2 and its bottom row source row 0.
    rig.tiles.DrawTile(1, s, 1, 1, 2, kFlipV);
    EXPECT_EQ(rig.tiles.ImageCount(), 2u);
    EXPECT_EQ(s.GetPixel(1, 1), TilePixel(rig.project, 1, 0, 2));
    EXPECT_EQ(s.GetPixel(10, 6), TilePixel(rig.project, 1, 4, 0));
    // The surface was not filled, so the first column past the tile is still black.
    EXPECT_EQ(s.GetPixel(11, 6), Rgb(0, 0, 0));
}

TEST(DrawTile, ClippedAtTheTargetEdges) {
    ViewRig rig;
    MakeTiles(rig.project, 2);
    rig.tiles.Rebuild();
    Surface s(6, 6);
    // Three columns fall off the left edge, so target column 0 shows source column 3. Only rows 0
    // to 3 fit above the bottom edge.
    rig.tiles.DrawTile(1, s, -3, 2, 1, 0);
    EXPECT_EQ(s.GetPixel(0, 2), TilePixel(rig.project, 1, 3, 0));
    EXPECT_EQ(s.GetPixel(4, 5), TilePixel(rig.project, 1, 7, 3));
}

TEST(Rebuild, NoProjectDoesNothing) {
    ViewRig rig;
    rig.tiles.Rebuild();
    EXPECT_FALSE(rig.tiles.Built());
    EXPECT_TRUE(rig.port.messages.empty());
}

TEST(Rebuild, FailuresAreShownAndNothingIsDrawn) {
    struct Case {
        uint16_t width;
        bool shortPixels;
        const char* text;
    };
    // A width of 0 fails when the image set is created; ten bytes of pixels for four 8 x 8 tiles
    // fail when the tiles are added. Each case must give exactly one message and leave the project
    // open.
    for (const Case& c : {Case{0, false, "Can't create Tiles images"}, Case{8, true, "Can't add Tiles images"}}) {
        ViewRig rig;
        MakeTiles(rig.project, 4, c.width, 8);
        if (c.shortPixels) rig.project.tileData.resize(10);
        rig.tiles.Rebuild();
        ASSERT_EQ(rig.port.messages.size(), 1u) << c.text;
        EXPECT_EQ(rig.port.messages[0], (Message{c.text, "Error loading mapping", Icon::Error, Buttons::Ok}));
        EXPECT_EQ(rig.tiles.ImageCount(), 0u);
        EXPECT_TRUE(rig.project.IsOpen());
        Surface s(8, 8);
        const Surface before = s;
        // Index 1 is within the project's four tiles, so nothing is drawn because the build
        // failed, not because of the range.
        rig.tiles.DrawTile(1, s, 0, 0, 1, 0);
        EXPECT_EQ(s, before);
    }
}

TEST(Rebuild, SecondProjectReplacesTheFirst) {
    ViewRig rig;
    MakeTiles(rig.project, 5);
    rig.tiles.Rebuild();
    // Both the count and the tile size change, so anything kept from the first build would show: 5
    // images instead of 2, or pixels drawn beyond the 4 x 4 tile.
    MakeTiles(rig.project, 2, 4, 4);
    rig.tiles.Rebuild();
    EXPECT_EQ(rig.tiles.ImageCount(), 2u);
    EXPECT_EQ(rig.tiles.TileWidth(), 4);
    Surface s(8, 8);
    rig.tiles.DrawTile(1, s, 0, 0, 1, 0);
    EXPECT_EQ(s.GetPixel(3, 3), TilePixel(rig.project, 1, 3, 3));
    EXPECT_EQ(s.GetPixel(4, 4), Rgb(0, 0, 0));
    rig.tiles.Release();
    EXPECT_FALSE(rig.tiles.Built());
    // Releasing again when nothing is built must do no harm.
    rig.tiles.Release();
}

}  // namespace
}  // namespace qnm::test
