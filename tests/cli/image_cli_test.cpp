// quenmark-cli new --image and add-tiles: projects and tiles from PNG files.
#include <gtest/gtest.h>

#include <functional>
#include <set>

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

// Field A of cell i and its flip byte, from the saved map file.
std::pair<uint16_t, uint8_t> FieldA(const Bytes& map, size_t i) { return {GetLE16(&map[20 + i * 16 + 2]), map[20 + i * 16 + 7]}; }

TEST_F(ImageCli, ASecondPictureFillsFieldAFromTheSameTileSet) {
    // Field A's picture: the stroke turned round, an empty cell, a new tile all red, the blue
    // tile; then three empty cells and the stroke. With flips every stroke is tile 1 and the
    // blue tile is shared with Field B's picture; only the red tile is new.
    WriteFile(dir / "a.png", EncodeRgbaPng(32, 16, PictureOfTiles(4, 2, [](uint32_t cx, uint32_t cy, uint32_t x,
                                                                           uint32_t y) -> uint32_t {
        const int cell = int(cy * 4 + cx);
        if (cell == 0) return StrokePixel(7 - x, 7 - y);
        if (cell == 2) return 0xFFE00000u;
        if (cell == 3) return 0xFF2050E0u;
        if (cell == 7) return StrokePixel(x, y);
        return kBlack;
    }), PngKind::Rgb));
    CliResult r = Run({"new", dir / "two", "--image", dir / "pic.png", "--image-a", dir / "a.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "two.qnt").size(), 780u + 4 * 64);
    const Bytes map = ReadFile(dir / "two.qnm");
    EXPECT_EQ(FieldB("two", 0), (std::pair<uint16_t, uint8_t>{1, 0}));
    EXPECT_EQ(FieldB("two", 1), (std::pair<uint16_t, uint8_t>{1, 1}));
    EXPECT_EQ(FieldB("two", 3), (std::pair<uint16_t, uint8_t>{2, 0}));
    const std::vector<std::pair<uint16_t, uint8_t>> a = {{1, 3}, {0, 0}, {3, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 0}};
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(FieldA(map, i), a[i]) << i;
}

TEST_F(ImageCli, AddTilesPlacesThePicturesCellsOnTheChosenLayerInOneStep) {
    ASSERT_EQ(Run({"new", dir / "p", "--image", dir / "pic.png"}).status, 0);
    ASSERT_EQ(Run({"resize", dir / "p", "--size", "6x3"}).status, 0);
    // On Field A from cell 3, 1: the picture's 4 x 2 cells, cut at the right and bottom edges
    // to 3 x 2; Field B keeps its cells.
    CliResult r = Run({"add-tiles", dir / "p", "--image", dir / "pic.png", "--dedupe", "flips", "--place", "fieldA",
                       "--at", "3,1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "p.qnt").size(), 780u + 3 * 64);  // no tile was new
    Bytes map = ReadFile(dir / "p.qnm");
    const std::vector<std::pair<uint16_t, uint8_t>> row1 = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 0}};
    const std::vector<std::pair<uint16_t, uint8_t>> row2 = {{0, 0}, {0, 0}, {0, 0}, {1, 2}, {2, 0}, {0, 0}};
    for (size_t x = 0; x < 6; ++x) {
        EXPECT_EQ(FieldA(map, x), (std::pair<uint16_t, uint8_t>{0, 0})) << x;
        EXPECT_EQ(FieldA(map, 6 + x), row1[x]) << x;
        EXPECT_EQ(FieldA(map, 12 + x), row2[x]) << x;
    }
    EXPECT_EQ(FieldB("p", 6), (std::pair<uint16_t, uint8_t>{1, 2}));
    EXPECT_EQ(FieldB("p", 7), (std::pair<uint16_t, uint8_t>{2, 0}));
    // A place outside the map is refused and changes no file.
    const Bytes before = ReadFile(dir / "p.qnm");
    r = Run({"add-tiles", dir / "p", "--image", dir / "pic.png", "--place", "fieldB", "--at", "6,0"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: Cell 6, 0 is outside the map of 6 x 3 cells\n");
    EXPECT_EQ(ReadFile(dir / "p.qnm"), before);
}

TEST_F(ImageCli, RefusalsAndUsage) {
    WriteFile(dir / "odd.png", EncodeRgbaPng(12, 8, std::vector<uint32_t>(96, kBlack), PngKind::Rgb));
    WriteFile(dir / "small.png", EncodeRgbaPng(16, 16, StrokePicture({"AH", "VR"}), PngKind::Rgb));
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
        {{"new", dir / "x", "--image", dir / "pic.png", "--image-a", dir / "pic.png", "--layer", "fieldA"}, 2,
         "quenmark-cli: --image-a fills Field A: --image goes on Field B\n"},
        {{"new", dir / "x", "--tiles", "t.qnt", "--size", "4x4", "--image-a", dir / "pic.png"}, 2,
         "quenmark-cli: --image-a goes with --image\n"},
        {{"new", dir / "x", "--image", dir / "pic.png", "--image-a", dir / "odd.png"}, 1,
         "Error: Image width 12 is not a multiple of 8\n"},
        {{"new", dir / "x", "--image", dir / "pic.png", "--image-a", dir / "small.png"}, 1,
         "Error: The Field A picture is 16 x 16 pixels; it must be the size of the Field B picture, 32 x 16\n"},
        {{"add-tiles", dir / "x"}, 2, "quenmark-cli: missing --image\n"},
        {{"add-tiles", dir / "x", "--image", dir / "pic.png", "--place", "sprites"}, 2,
         "quenmark-cli: --place is fieldB or fieldA\n"},
        {{"add-tiles", dir / "x", "--image", dir / "pic.png", "--place", "fieldA", "--at", "3"}, 2,
         "quenmark-cli: a cell is written X,Y, for example 4,10\n"},
        {{"add-tiles", dir / "x", "--image", dir / "pic.png", "--at", "1,1"}, 2, "quenmark-cli: --at goes with --place\n"},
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

// The palette lines of the opaque pixels of each tile from tile 1 on, from a saved tile file.
std::vector<std::set<int>> TileLines(const Bytes& qnt) {
    std::vector<std::set<int>> out;
    for (size_t at = 780 + 64; at + 64 <= qnt.size(); at += 64) {
        std::set<int> lines;
        for (size_t i = at; i < at + 64; ++i)
            if (qnt[i] & 15) lines.insert(qnt[i] >> 4);
        out.push_back(lines);
    }
    return out;
}

// An 8-bit indexed PNG of w x h pixels whose pixel i has index f(i), over 64 entries of
// distinct colours.
Bytes IndexedPng(uint32_t w, uint32_t h, const std::function<uint16_t(uint32_t)>& f) {
    PngRecipe r;
    r.width = w;
    r.height = h;
    r.kind = PngKind::Indexed;
    for (int e = 0; e < 64; ++e) r.plte.push_back({uint8_t((e & 7) << 5), uint8_t(((e >> 3) & 7) << 5), 0x40});
    for (uint32_t i = 0; i < w * h; ++i) r.samples.push_back(f(i));
    return EncodePng(r);
}

TEST_F(ImageCli, TheLinesGivenTakeATruecolourPicturesColoursInTheirOrder) {
    // Two cells of 15 colours each, then cells of some of those colours.
    WriteFile(dir / "two.png", EncodeRgbaPng(32, 8, PictureInLines(4, 1, 2), PngKind::Rgb));
    CliResult r = Run({"new", dir / "p", "--image", dir / "two.png", "--lines", "2,1", "--dedupe", "none"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::set<int>> lines = TileLines(ReadFile(dir / "p.qnt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::set<int>{2});
    EXPECT_EQ(lines[1], std::set<int>{1});
    for (const std::set<int>& t : lines) EXPECT_TRUE(t == std::set<int>{1} || t == std::set<int>{2});
    // Added tiles of new colours go into the line given.
    WriteFile(dir / "one.png", EncodeRgbaPng(16, 8, PictureInLines(2, 1, 1, 9), PngKind::Rgb));
    const size_t before = lines.size();
    r = Run({"add-tiles", dir / "p", "--image", dir / "one.png", "--lines", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    lines = TileLines(ReadFile(dir / "p.qnt"));
    ASSERT_GT(lines.size(), before);
    for (size_t t = before; t < lines.size(); ++t) EXPECT_EQ(lines[t], std::set<int>{3}) << t;
    // Three lines of colours don't fit in two: refused naming the tile, nothing written.
    WriteFile(dir / "three.png", EncodeRgbaPng(24, 8, PictureInLines(3, 1, 3), PngKind::Rgb));
    r = Run({"new", dir / "x", "--image", dir / "three.png", "--lines", "1-2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "Error: The tile at pixel (16, 0) fits in none of the palette lines chosen (1 and 2): the picture needs "
              "more lines of 15 colours\n");
    EXPECT_FALSE(FileExists(dir / "x.qnm"));
}

TEST_F(ImageCli, AnIndexedPictureKeepsItsIndicesAndATileMixingLinesIsRefusedUnlessRepacked) {
    // Tile 0 in line 2; tile 1 in line 0 but for one pixel of line 1.
    const auto mixedAt = [](uint32_t i) -> uint16_t {
        const uint32_t x = i % 16, y = i / 16;
        if (x < 8) return uint16_t(33 + (x + y) % 5);
        return uint16_t(x == 12 && y == 5 ? 17 : 1 + (x * y) % 4);
    };
    WriteFile(dir / "mixed.png", IndexedPng(16, 8, mixedAt));
    WriteFile(dir / "clean.png", IndexedPng(16, 8, [](uint32_t i) { return uint16_t(i % 16 < 8 ? 33 + i % 5 : 2); }));
    const std::string refusal = "Error: " + dir / "mixed.png" + "\nThe tile at 8, 0 uses palette lines 0 and 1\n";
    CliResult r = Run({"new", dir / "x", "--image", dir / "mixed.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, refusal);
    EXPECT_FALSE(FileExists(dir / "x.qnm"));
    // The Field A picture goes by the same rules, named in its own file.
    r = Run({"new", dir / "x", "--image", dir / "clean.png", "--image-a", dir / "mixed.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, refusal);
    EXPECT_FALSE(FileExists(dir / "x.qnm"));

    // A clean indexed picture keeps its indices whatever lines are given.
    r = Run({"new", dir / "p", "--image", dir / "clean.png", "--lines", "0", "--dedupe", "none"});
    ASSERT_EQ(r.status, 0) << r.err;
    Bytes qnt = ReadFile(dir / "p.qnt");
    ASSERT_EQ(qnt.size(), 780u + 3 * 64);
    for (uint32_t i = 0; i < 128; ++i) {
        const uint32_t x = i % 16, y = i / 16;
        EXPECT_EQ(qnt[780 + 64 * (1 + x / 8) + y * 8 + x % 8], x < 8 ? 33 + i % 5 : 2) << i;
    }
    // Added, the mixed picture is refused and changes no file; repacked, its colours go into
    // the lines given.
    const Bytes map = ReadFile(dir / "p.qnm");
    r = Run({"add-tiles", dir / "p", "--image", dir / "mixed.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, refusal);
    EXPECT_EQ(ReadFile(dir / "p.qnt"), qnt);
    EXPECT_EQ(ReadFile(dir / "p.qnm"), map);
    r = Run({"add-tiles", dir / "p", "--image", dir / "mixed.png", "--repack", "--lines", "1,3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::set<int>> lines = TileLines(ReadFile(dir / "p.qnt"));
    ASSERT_EQ(lines.size(), 4u);
    for (size_t t = 2; t < 4; ++t) EXPECT_TRUE(lines[t] == std::set<int>{1} || lines[t] == std::set<int>{3}) << t;
    r = Run({"new", dir / "q", "--image", dir / "mixed.png", "--repack"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::set<int>& t : TileLines(ReadFile(dir / "q.qnt"))) EXPECT_EQ(t.size(), 1u);
}

TEST_F(ImageCli, ALineListThatIsNotLinesZeroToThreeEachOnceIsAUsageError) {
    const std::string bad =
        "quenmark-cli: --lines lists palette lines 0 to 3, each once, as numbers and ranges: 0,2 or 1-3\n";
    ASSERT_EQ(Run({"new", dir / "p", "--image", dir / "pic.png"}).status, 0);
    const Bytes qnt = ReadFile(dir / "p.qnt");
    for (const std::string list : {"4", "1-", "-2", "a", "", "0,", ",1", "0,,2", "0,0", "1-3,2", "3-1", "1-2-3", "01",
                                   " 1", "0-4"}) {
        SCOPED_TRACE("[" + list + "]");
        CliResult r = Run({"new", dir / "x", "--image", dir / "pic.png", "--lines", list});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, bad.size()), bad);
        EXPECT_FALSE(FileExists(dir / "x.qnm"));
        r = Run({"add-tiles", dir / "p", "--image", dir / "pic.png", "--lines", list});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, bad.size()), bad);
        EXPECT_EQ(ReadFile(dir / "p.qnt"), qnt);
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--lines", "1"}, std::vector<std::string>{"--repack"}}) {
        std::vector<std::string> all = {"new", dir / "x", "--tiles", dir / "p.qnt", "--size", "4x4"};
        all.insert(all.end(), args.begin(), args.end());
        CliResult r = Run(all);
        EXPECT_EQ(r.status, 2);
        const std::string want = "quenmark-cli: --lines and --repack go with --image\nusage";
        EXPECT_EQ(r.err.substr(0, want.size()), want);
    }
}

}  // namespace
}  // namespace qnm::test
