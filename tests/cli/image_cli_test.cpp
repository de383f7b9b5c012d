// quenmark-cli new --image and add-tiles: projects and tiles from PNG files.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "fixtures.h"
#include "image_fixtures.h"
#include "platform/bytes.h"
#include "png_file.h"

namespace qnm::test {
namespace {

constexpr uint32_t kBlack = 0xFF000000;

// 4 x 2 cells: a stroke tile, its left-right mirror, an empty cell, a tile in one colour; then
// the stroke upside down, the one-colour tile again, two empty cells.
class ImageCli : public ::testing::Test {
public:
    ImageCli() { WriteFile(dir / "pic.png", EncodeRgbaPng(32, 16, StrokePicture({"AH.b", "Vb.."}), PngKind::Rgb)); }
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    // Field B of cell i and its flip byte, from the saved map file.
    std::pair<uint16_t, uint8_t> FieldB(const std::string& stem, size_t i) {
        const Bytes map = ReadFile(dir / (stem + ".qnm"));
        return {GetLE16(&map[20 + i * 16]), map[20 + i * 16 + 6]};
    }
    TempDir dir;
};

TEST_F(ImageCli, AnAnimationOrDataPastTheLastRowIsReadAndSaidAsANoticeAndTheCommandSucceeds) {
    const Bytes still = ReadFile(dir / "pic.png");
    Bytes animated = WithChunkBefore(still, "IDAT", PngChunk("acTL", {0, 0, 0, 2, 0, 0, 0, 0}));
    animated = WithChunkBefore(animated, "IEND", PngChunk("fcTL", Bytes(26, 0)));
    WriteFile(dir / "anim.png", animated);
    CliResult r = Run({"new", dir / "moving", "--image", dir / "anim.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Notice: " + (dir / "anim.png") + "\nThe file is an animation; only its first frame was read.\n");
    ASSERT_EQ(Run({"new", dir / "still", "--image", dir / "pic.png"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "moving.qnm"), ReadFile(dir / "still.qnm"));
    WriteFile(dir / "extra.png", GreyPngWithExtraData(16, 8, 40));
    r = Run({"add-tiles", dir / "still", "--image", dir / "extra.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Notice: " + (dir / "extra.png") + "\nThe file holds image data after the last row; it was not read.\n");
}

TEST_F(ImageCli, NewFromAnImageFindsMirroredTilesAndInfoCountsTheLines) {
    CliResult r = Run({"new", dir / "level", "--image", dir / "pic.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(dir / "level.qnm").size(), 20u + 8 * 16);
    EXPECT_EQ(ReadFile(dir / "level.qnt").size(), 780u + 3 * 64);
    EXPECT_EQ(ReadFile(dir / "level.qno").size(), 16u + 738);
    EXPECT_EQ(FieldB("level", 0), (std::pair<uint16_t, uint8_t>{1, 0}));
    EXPECT_EQ(FieldB("level", 1), (std::pair<uint16_t, uint8_t>{1, 1}));
    EXPECT_EQ(FieldB("level", 2), (std::pair<uint16_t, uint8_t>{0, 0}));
    EXPECT_EQ(FieldB("level", 3), (std::pair<uint16_t, uint8_t>{2, 0}));
    EXPECT_EQ(FieldB("level", 4), (std::pair<uint16_t, uint8_t>{1, 2}));
    r = Run({"info", dir / "level"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Then the game-data budget: tiles 1 and 2 in VRAM, line 0, two planes of 8 cells.
    EXPECT_EQ(r.out,
              "3 tiles of 8x8\nSize (in tile) : W4 x H2\nObjects: 3\nGroups: 0\nPalette lines used: 1\n"
              "VRAM tiles: 2 of 1535\nColours per palette line: 3, 0, 0, 0 (of 15)\nGame data: 128 bytes\n");
}

TEST_F(ImageCli, TheDuplicateChoiceAndTheLayerAreTaken) {
    ASSERT_EQ(Run({"new", dir / "a", "--image", dir / "pic.png", "--dedupe", "exact", "--layer", "fieldA"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "a.qnt").size(), 780u + 5 * 64);
    const Bytes map = ReadFile(dir / "a.qnm");
    EXPECT_EQ(GetLE16(&map[20]), 0u);            // Field B of cell 0
    EXPECT_EQ(GetLE16(&map[20 + 2]), 1u);        // Field A
    EXPECT_EQ(GetLE16(&map[20 + 5 * 16 + 2]), 3u);  // the one-colour tile found again
    ASSERT_EQ(Run({"new", dir / "n", "--image", dir / "pic.png", "--dedupe", "none"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "n.qnt").size(), 780u + 6 * 64);
}

TEST_F(ImageCli, AddTilesAppendsAndSavesAndADamagedImageChangesNoFile) {
    ASSERT_EQ(Run({"new", dir / "p", "--image", dir / "pic.png"}).status, 0);
    // The same picture with flips adds nothing; without, every non-empty tile again.
    CliResult r = Run({"add-tiles", dir / "p", "--image", dir / "pic.png", "--dedupe", "flips"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "No tile added\n");
    EXPECT_EQ(ReadFile(dir / "p.qnt").size(), 780u + 3 * 64);
    r = Run({"add-tiles", dir / "p", "--image", dir / "pic.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Tiles 0-2 were there: the five new ones are 3 to 7.
    EXPECT_EQ(r.out, "5 tiles added from tile 3\n");
    EXPECT_EQ(ReadFile(dir / "p.qnt").size(), 780u + 8 * 64);
    EXPECT_EQ(FieldB("p", 1), (std::pair<uint16_t, uint8_t>{1, 1}));  // the map is as it was

    const std::vector<std::string> files = {"p.qnm", "p.qnt", "p.qno", "p.qng"};
    std::vector<Bytes> before;
    for (const auto& f : files) before.push_back(ReadFile(dir / f));
    Bytes png = ReadFile(dir / "pic.png");
    WriteFile(dir / "cut.png", Bytes(png.begin(), png.begin() + ptrdiff_t(png.size() / 2)));
    png[png.size() / 2] ^= 0x40;
    WriteFile(dir / "bad.png", png);
    r = Run({"add-tiles", dir / "p", "--image", dir / "cut.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: " + dir / "cut.png" + "\nTruncated PNG file\n");
    r = Run({"add-tiles", dir / "p", "--image", dir / "bad.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Error: " + dir / "bad.png" + "\nDamaged PNG file: ", 0), 0u) << r.err;
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadFile(dir / files[i]), before[i]) << files[i];
}

TEST_F(ImageCli, RefusalsAndUsage) {
    WriteFile(dir / "odd.png", EncodeRgbaPng(12, 8, std::vector<uint32_t>(96, kBlack), PngKind::Rgb));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"new", dir / "x", "--image", dir / "odd.png"}, 1, "Error: Image width 12 is not a multiple of 8\n"},
        {{"new", dir / "x", "--image", dir / "none.png"}, 1, "Error: File " + dir / "none.png" + " not found\n"},
        {{"new", dir / "x", "--image", dir / "pic.png", "--dedupe", "all"}, 2,
         "quenmark-cli: --dedupe is one of none, exact, flips\n"},
        {{"new", dir / "x", "--image", dir / "pic.png", "--layer", "sprites"}, 2,
         "quenmark-cli: --layer is fieldB or fieldA\n"},
        {{"new", dir / "x", "--image", dir / "pic.png", "--size", "4x4"}, 2,
         "quenmark-cli: --image takes the place of --tiles and --size\n"},
        {{"new", dir / "x", "--tiles", "t.qnt", "--size", "4x4", "--layer", "fieldA"}, 2,
         "quenmark-cli: --dedupe and --layer go with --image\n"},
        {{"add-tiles", dir / "x"}, 2, "quenmark-cli: missing --image\n"},
        {{"add-tiles", dir / "x", "--image", dir / "pic.png"}, 1, "Error: File " + dir / "x.qnm" + " not found\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
        EXPECT_FALSE(FileExists(dir / "x.qnm"));
    }
}

}  // namespace
}  // namespace qnm::test
