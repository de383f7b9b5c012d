// The console's view of a map: layers, transparency, flips, the ROM's limits and its colours.
#include <gtest/gtest.h>

#include <vector>

#include "document/model/project.h"
#include "export/console_render.h"

namespace qnm {
namespace {

constexpr uint32_t kBackdrop = Rgb(0, 0, 146);  // entry 0 below: (0, 0, 128)

class ConsoleRenderTest : public ::testing::Test {
public:
    // Tile t (t >= 1) is filled with colour index t, except tile 3 which is index 0 (see
    // through) on its left half; tile 4 has a distinct pixel per corner for the flip checks.
    void MakeTiles(uint16_t count = 6) {
        TileSetHeader h = Project::NewTileHeader();
        h.count = count;
        h.width = 8;
        h.height = 8;
        const uint8_t pal[16][3] = {{0, 0, 128},   {255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                    {255, 255, 0}, {0, 255, 255}, {255, 255, 255}, {223, 160, 31},
                                    {32, 64, 96},  {100, 0, 0},   {0, 100, 0},     {0, 0, 100},
                                    {50, 50, 50},  {150, 150, 0}, {0, 150, 150},   {200, 200, 200}};
        for (int i = 0; i < 16; ++i)
            for (int c = 0; c < 3; ++c) h.palette[size_t(3 * i + c)] = pal[i][c];
        // Lines 1 to 3: every entry its own console colour, blue level 5 as no line-0 entry has.
        for (int l = 1; l < 4; ++l)
            for (int c = 0; c < 16; ++c) {
                const size_t at = size_t(3 * (16 * l + c));
                h.palette[at] = uint8_t((c & 7) * 32 + 16);
                h.palette[at + 1] = uint8_t(((c >> 3) * 4 + l) * 32 + 16);
                h.palette[at + 2] = 176;
            }
        std::vector<uint8_t> pixels(size_t(count) * 64);
        for (size_t t = 0; t < count; ++t)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    uint8_t v = uint8_t(t & 0x0F);
                    if (t == 3 && x < 4) v = 0;
                    pixels[t * 64 + size_t(y) * 8 + size_t(x)] = v;
                }
        if (count > 4) {
            uint8_t* t4 = pixels.data() + 4 * 64;
            std::fill(t4, t4 + 64, uint8_t(4));
            t4[0] = 1;            // top-left
            t4[7] = 2;            // top-right
            t4[7 * 8] = 5;        // bottom-left
            t4[7 * 8 + 7] = 6;    // bottom-right
        }
        project.ReplaceTiles(h, pixels);
    }
    void MakeMap(uint32_t w, uint32_t h) { project.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::Make(w, h)); }
    MapCell& Cell(uint32_t x, uint32_t y) { return project.Cell(x, y); }
    uint32_t Pal(int entry) const { return ConsoleRender(project).Colour(entry); }

    Project project;
};

TEST_F(ConsoleRenderTest, ColoursAreCutToThreeBitsByTruncation) {
    EXPECT_EQ(ConsoleRender::LevelByte(0), 0);
    EXPECT_EQ(ConsoleRender::LevelByte(1), 36);
    EXPECT_EQ(ConsoleRender::LevelByte(6), 219);
    EXPECT_EQ(ConsoleRender::LevelByte(7), 255);
    EXPECT_EQ(ConsoleRender::ReduceChannel(31), 0);
    EXPECT_EQ(ConsoleRender::ReduceChannel(32), 36);
    EXPECT_EQ(ConsoleRender::ReduceChannel(223), 219);
    EXPECT_EQ(ConsoleRender::ReduceChannel(224), 255);
    MakeTiles();
    MakeMap(1, 1);
    EXPECT_EQ(Pal(0), kBackdrop);
    EXPECT_EQ(Pal(6), Rgb(255, 255, 255));
    EXPECT_EQ(Pal(7), Rgb(219, 182, 0));  // (223, 160, 31): levels 6, 5, 0
    EXPECT_EQ(Pal(8), Rgb(36, 73, 109));  // (32, 64, 96): levels 1, 2, 3
}

TEST_F(ConsoleRenderTest, FieldAOverFieldBWithColourZeroSeeThrough) {
    MakeTiles();
    MakeMap(3, 1);
    Cell(0, 0).fieldB = 1;
    Cell(0, 0).fieldA = 3;  // left half index 0: Field B shows there
    Cell(1, 0).fieldA = 3;  // nothing behind: the backdrop shows
    Cell(2, 0).fieldB = 2;  // empty Field A over Field B
    const Surface s = ConsoleRender(project).RenderMap();
    ASSERT_EQ(s.Width(), 24);
    ASSERT_EQ(s.Height(), 8);
    EXPECT_EQ(s.GetPixel(0, 0), Pal(1));
    EXPECT_EQ(s.GetPixel(3, 7), Pal(1));
    EXPECT_EQ(s.GetPixel(4, 0), Pal(3));
    EXPECT_EQ(s.GetPixel(8, 0), kBackdrop);
    EXPECT_EQ(s.GetPixel(12, 5), Pal(3));
    EXPECT_EQ(s.GetPixel(16, 0), Pal(2));
    EXPECT_EQ(s.GetPixel(23, 7), Pal(2));
}

TEST_F(ConsoleRenderTest, FlipBitsOfEachLayerComeFromTheirOwnByte) {
    MakeTiles();
    MakeMap(4, 2);
    const struct { uint8_t flips; int tl, tr, bl, br; } cases[] = {
        {0, 1, 2, 5, 6}, {kFlipH, 2, 1, 6, 5}, {kFlipV, 5, 6, 1, 2}, {kFlipH | kFlipV, 6, 5, 2, 1}};
    for (uint32_t i = 0; i < 4; ++i) {
        Cell(i, 0).fieldB = 4;
        Cell(i, 0).prop = uint16_t(cases[i].flips | (uint16_t(kFlipH | kFlipV) << 8));  // A's bits unused
        Cell(i, 1).fieldA = 4;
        Cell(i, 1).prop = uint16_t((cases[i].flips << 8) | (kFlipH | kFlipV));  // B's bits unused
    }
    const Surface s = ConsoleRender(project).RenderMap();
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(::testing::Message() << "row " << row << " flips " << int(cases[i].flips));
            const int x = i * 8, y = row * 8;
            EXPECT_EQ(s.GetPixel(x, y), Pal(cases[i].tl));
            EXPECT_EQ(s.GetPixel(x + 7, y), Pal(cases[i].tr));
            EXPECT_EQ(s.GetPixel(x, y + 7), Pal(cases[i].bl));
            EXPECT_EQ(s.GetPixel(x + 7, y + 7), Pal(cases[i].br));
            EXPECT_EQ(s.GetPixel(x + 3, y + 3), Pal(4));
        }
}

TEST_F(ConsoleRenderTest, PriorityMixesThePlanesPixelByPixelAsTheVdpDoes) {
    MakeTiles();
    // Tile 3 is see-through on its left half, so what lies behind it shows there.
    const struct {
        uint16_t a;
        bool aHigh;
        uint16_t b;
        bool bHigh;
        int left, right;  // palette entry shown at x 0 and x 7, -1 for the backdrop
    } cases[] = {
        {1, false, 2, true, 2, 2},   // high B over low A
        {1, true, 2, true, 1, 1},    // within one priority A is in front
        {1, true, 2, false, 1, 1},
        {1, false, 2, false, 1, 1},
        {2, false, 3, true, 2, 3},   // where high B is see-through, low A shows
        {3, false, 1, true, 1, 1},
        {3, true, 1, false, 1, 3},   // where high A is see-through, low B shows
        {0, false, 3, true, -1, 3},  // an empty Field A under nothing: the backdrop
    };
    MakeMap(uint32_t(std::size(cases)), 1);
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        Cell(i, 0).fieldA = cases[i].a;
        Cell(i, 0).fieldB = cases[i].b;
        Cell(i, 0).prop = uint16_t((cases[i].aHigh ? kPriority << 8 : 0) | (cases[i].bHigh ? kPriority : 0));
    }
    const Surface s = ConsoleRender(project).RenderMap();
    for (uint32_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(::testing::Message() << "case " << i);
        const auto want = [&](int entry) { return entry < 0 ? kBackdrop : Pal(entry); };
        EXPECT_EQ(s.GetPixel(int(i) * 8, 3), want(cases[i].left));
        EXPECT_EQ(s.GetPixel(int(i) * 8 + 7, 3), want(cases[i].right));
    }
}

TEST_F(ConsoleRenderTest, EveryPaletteLineShowsAndIndicesPast63WrapToALine) {
    MakeTiles(6);
    MakeMap(5, 1);
    std::vector<uint8_t> pixels = project.tileData;
    const uint8_t firsts[5] = {0x05, 0x15, 0x25, 0x35, 0x65};  // lines 0, 1, 2, 3 and 6 & 3 = 2
    for (int t = 1; t <= 5; ++t) {
        std::fill(pixels.begin() + t * 64, pixels.begin() + t * 64 + 64, firsts[t - 1]);
        Cell(uint32_t(t - 1), 0).fieldB = uint16_t(t);
    }
    project.ReplaceTiles(project.tileHeader, pixels);
    const Surface s = ConsoleRender(project).RenderMap();
    EXPECT_EQ(s.GetPixel(0, 0), Pal(5));
    EXPECT_EQ(s.GetPixel(8, 0), Pal(16 + 5));
    EXPECT_EQ(s.GetPixel(16, 0), Pal(32 + 5));
    EXPECT_EQ(s.GetPixel(24, 0), Pal(48 + 5));
    EXPECT_EQ(s.GetPixel(32, 0), Pal(32 + 5));
    EXPECT_NE(Pal(16 + 5), Pal(5));
    EXPECT_NE(Pal(48 + 5), Pal(32 + 5));
}

TEST_F(ConsoleRenderTest, TilesTheConsoleHasNoSlotForAreEmpty) {
    MakeTiles();
    MakeMap(3, 1);
    Cell(0, 0).fieldB = 2;
    Cell(0, 0).fieldA = 6;      // beyond the count of 6: Field B shows
    Cell(1, 0).fieldB = 0xFFFF;  // nothing at all: backdrop
    Cell(2, 0).fieldB = 0;       // tile 0 is never drawn, though it has pixels of index 0
    const Surface s = ConsoleRender(project).RenderMap();
    EXPECT_EQ(s.GetPixel(4, 4), Pal(2));
    EXPECT_EQ(s.GetPixel(12, 4), kBackdrop);
    EXPECT_EQ(s.GetPixel(20, 4), kBackdrop);
}

TEST_F(ConsoleRenderTest, TileSlotsEndBelowTheTables) {
    MakeTiles(uint16_t(kConsoleTileSlots + 2));
    MakeMap(2, 1);
    Cell(0, 0).fieldB = uint16_t(kConsoleTileSlots - 1);  // the last slot: drawn
    Cell(1, 0).fieldB = uint16_t(kConsoleTileSlots);      // in the set, but no slot
    const Surface s = ConsoleRender(project).RenderMap();
    EXPECT_EQ(s.GetPixel(4, 4), Pal((kConsoleTileSlots - 1) & 0x0F));
    EXPECT_EQ(s.GetPixel(12, 4), kBackdrop);
}

TEST_F(ConsoleRenderTest, ATileShowsInTheLineOfItsFirstOpaquePixel) {
    MakeTiles(2);
    MakeMap(1, 1);
    std::vector<uint8_t> pixels = project.tileData;
    pixels[64] = 0x12;  // line 1, colour 2: the tile's line
    pixels[65] = 0x10;  // colour 0 of line 1: see-through
    pixels[66] = 0x31;  // line 3 colour 1: shown in the tile's line 1, as the console can only
    project.ReplaceTiles(project.tileHeader, pixels);
    Cell(0, 0).fieldA = 1;
    const Surface s = ConsoleRender(project).RenderMap();
    EXPECT_EQ(s.GetPixel(0, 0), Pal(16 + 2));
    EXPECT_EQ(s.GetPixel(1, 0), kBackdrop);
    EXPECT_EQ(s.GetPixel(2, 0), Pal(16 + 1));
    EXPECT_EQ(s.GetPixel(3, 0), Pal(16 + 1));  // index 1 of the fixture, in line 1 now
}

TEST_F(ConsoleRenderTest, AViewBeyondTheMapShowsTheBackdrop) {
    MakeTiles();
    MakeMap(2, 2);
    Cell(1, 1).fieldB = 5;
    const Surface s = ConsoleRender(project).Render({4, 4, 4 + kConsoleScreenWidth, 4 + kConsoleScreenHeight});
    ASSERT_EQ(s.Width(), kConsoleScreenWidth);
    EXPECT_EQ(s.GetPixel(3, 3), kBackdrop);   // map pixel (7, 7): cell (0, 0), empty
    EXPECT_EQ(s.GetPixel(4, 4), Pal(5));      // map pixel (8, 8)
    EXPECT_EQ(s.GetPixel(11, 11), Pal(5));
    EXPECT_EQ(s.GetPixel(12, 12), kBackdrop);  // past the map's edge
    EXPECT_EQ(s.GetPixel(319, 223), kBackdrop);
}

TEST_F(ConsoleRenderTest, AMapTooLargeForTheCartridgeShowsOnlyTheBackdrop) {
    MakeTiles();
    MakeMap(1200, 600);  // 720000 cells: 4.3 MB of layers
    for (MapCell& c : project.mapData) c.fieldB = 1;
    const ConsoleRender render(project);
    EXPECT_TRUE(render.RenderMap().Empty());
    const Surface s = render.Render({0, 0, 16, 16});
    EXPECT_EQ(s.GetPixel(0, 0), kBackdrop);
    EXPECT_EQ(s.GetPixel(15, 15), kBackdrop);
}

TEST_F(ConsoleRenderTest, NoProjectGivesTheBackdropOfAnEmptyPalette) {
    const Surface s = ConsoleRender(project).Render({0, 0, 8, 8});
    EXPECT_EQ(s.GetPixel(0, 0), Rgb(0, 0, 0));
    EXPECT_TRUE(ConsoleRender(project).RenderMap().Empty());
}

}  // namespace
}  // namespace qnm
