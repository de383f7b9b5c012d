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

}  // namespace
}  // namespace qnm::test
