// A picture made into a project with quenmark-cli and rendered again: the render equals the
// picture taken to the console's levels, pixel for pixel.
#include <gtest/gtest.h>

#include "bmp_reader.h"
#include "cli_runner.h"
#include "fixtures.h"
#include "image_fixtures.h"
#include "png_file.h"

namespace qnm::test {
namespace {

class ImageRenderTest : public ::testing::Test {
public:
    void Cli(const std::vector<std::string>& args) {
        const CliResult r = RunCli(args, dir / "config");
        ASSERT_EQ(r.status, 0) << r.err;
    }
    TempDir dir;
};

TEST_F(ImageRenderTest, APictureInFourPaletteLinesRendersAsItsConsoleLevels) {
    const std::vector<uint32_t> argb = PictureInLines(12, 9, 4);
    WriteFile(dir / "level.png", EncodeRgbaPng(96, 72, argb, PngKind::Rgb));
    Cli({"new", dir / "p", "--image", dir / "level.png"});
    const CliResult info = RunCli({"info", dir / "p"}, dir / "config");
    EXPECT_NE(info.out.find("Palette lines used: 4\n"), std::string::npos) << info.out;
    Cli({"render", dir / "p", "--out", dir / "p.bmp"});
    const std::optional<Surface> shown = ReadBmp32(dir / "p.bmp");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(*shown == ReducedToConsole(96, 72, argb));
}

TEST_F(ImageRenderTest, APictureInFourLinesShowsOnTheConsoleAsItsLevelsOnEitherLayer) {
    const std::vector<uint32_t> argb = PictureInLines(10, 6, 4);
    WriteFile(dir / "level.png", EncodeRgbaPng(80, 48, argb, PngKind::Rgb));
    for (const char* layer : {"fieldB", "fieldA"}) {
        SCOPED_TRACE(layer);
        Cli({"new", dir / layer, "--image", dir / "level.png", "--layer", layer});
        Cli({"render", dir / layer, "--out", dir / "c.bmp", "--console"});
        const std::optional<Surface> shown = ReadBmp32(dir / "c.bmp");
        ASSERT_TRUE(shown);
        EXPECT_TRUE(*shown == ReducedToConsole(80, 48, argb));
    }
}

// Field A's picture over Field B's as the console draws them: A's pixel, or B's where A shows
// its background (colour 0).
Surface OneOverOther(const Surface& b, const Surface& a) {
    Surface out = b;
    const uint32_t background = a.GetPixel(0, 0);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != background) out.SetPixel(x, y, a.GetPixel(x, y));
    return out;
}

TEST_F(ImageRenderTest, TwoPicturesMakeBothLayersEachRenderingAsItsPicture) {
    // Field B's picture in two palette lines, Field A's in four with other cells: together
    // they share one tile set and one packing of the lines.
    const std::vector<uint32_t> b = PictureInLines(10, 6, 2, 5);
    const std::vector<uint32_t> a = PictureInLines(10, 6, 4, 11);
    WriteFile(dir / "b.png", EncodeRgbaPng(80, 48, b, PngKind::Rgb));
    WriteFile(dir / "a.png", EncodeRgbaPng(80, 48, a, PngKind::Rgb));
    Cli({"new", dir / "p", "--image", dir / "b.png", "--image-a", dir / "a.png"});
    for (const auto& [tab, picture] : {std::pair{"fieldB", &b}, std::pair{"fieldA", &a}}) {
        SCOPED_TRACE(tab);
        Cli({"render", dir / "p", "--out", dir / "tab.bmp", "--tab", tab});
        const std::optional<Surface> shown = ReadBmp32(dir / "tab.bmp");
        ASSERT_TRUE(shown);
        EXPECT_TRUE(*shown == ReducedToConsole(80, 48, *picture));
    }
    Cli({"render", dir / "p", "--out", dir / "c.bmp", "--console"});
    const std::optional<Surface> shown = ReadBmp32(dir / "c.bmp");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(*shown == OneOverOther(ReducedToConsole(80, 48, b), ReducedToConsole(80, 48, a)));
}

TEST_F(ImageRenderTest, TilesAddedAndPlacedRenderAsThePictureWhereTheyWerePut) {
    // A map of 12 x 8 cells from one picture, then a second picture added and placed on
    // Field A from cell 3, 2: Field A's render shows it there and the background elsewhere.
    const std::vector<uint32_t> first = PictureInLines(12, 8, 1, 5);
    const std::vector<uint32_t> placed = PictureInLines(6, 4, 1, 7);
    WriteFile(dir / "first.png", EncodeRgbaPng(96, 64, first, PngKind::Rgb));
    WriteFile(dir / "placed.png", EncodeRgbaPng(48, 32, placed, PngKind::Rgb));
    Cli({"new", dir / "p", "--image", dir / "first.png"});
    Cli({"add-tiles", dir / "p", "--image", dir / "placed.png", "--dedupe", "flips", "--place", "fieldA", "--at",
         "3,2"});
    Cli({"render", dir / "p", "--out", dir / "a.bmp", "--tab", "fieldA"});
    const std::optional<Surface> shown = ReadBmp32(dir / "a.bmp");
    ASSERT_TRUE(shown);
    const Surface small = ReducedToConsole(48, 32, placed);
    Surface want;
    want.Reset(96, 64, small.GetPixel(0, 0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) want.SetPixel(24 + x, 16 + y, small.GetPixel(x, y));
    EXPECT_TRUE(*shown == want);
    // Field B is the first picture still.
    Cli({"render", dir / "p", "--out", dir / "b.bmp", "--tab", "fieldB"});
    const std::optional<Surface> b = ReadBmp32(dir / "b.bmp");
    ASSERT_TRUE(b);
    EXPECT_TRUE(*b == ReducedToConsole(96, 64, first));
}

}  // namespace
}  // namespace qnm::test
