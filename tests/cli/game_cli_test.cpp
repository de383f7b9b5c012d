// quenmark-cli export-game, info's budget lines, --version and the manual page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "child_process.h"
#include "cli_runner.h"
#include "fixtures.h"
#include "platform/bytes.h"
#include "project_io.h"

namespace qnm::test {
namespace {

// Saves one small project as p before each test. The tool sees only files, so a test that wants
// other content changes the project member and saves it again, over p or under a new stem.
class GameCli : public ::testing::Test {
public:
    // Tiles 1-3 filled with colours 1, 0x12 (line 1) and 3; tile 4 is tile 1 again. A 2 x 2 map.
    GameCli() {
        TileSetHeader h = Project::NewTileHeader();
        h.count = 5;
        h.width = 8;
        h.height = 8;
        h.palette = TestPalette();
        Bytes pixels(5 * 64, 0);
        const uint8_t fill[5] = {0, 1, 0x12, 3, 1};
        // i / 64 is the tile a byte belongs to: bytes 64 to 127 take fill[1], and so on.
        for (size_t i = 64; i < pixels.size(); ++i) pixels[i] = fill[i / 64];
        project.ReplaceTiles(h, pixels);
        // Cells are in row order: 0 is (0, 0), 1 is (1, 0), 2 is (0, 1) and 3 is (1, 1). The low
        // byte of prop applies to Field B and the high byte to Field A, hence the shift for cell
        // 3.
        std::vector<MapCell> cells(4);
        cells[0].fieldB = 1;
        cells[1].fieldB = 2;
        cells[1].prop = kPriority | kFlipH;
        cells[2].fieldA = 4;
        cells[3].fieldA = 3;
        cells[3].prop = uint16_t(kFlipV << 8);
        project.ReplaceMap(Project::NewMapHeader(2, 2), *MapGrid::FromCells(2, 2, std::move(cells)));
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions can't be used in a
        // constructor.
        EXPECT_TRUE(SaveProject(project, dir / "p"));
    }
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    // Reads an exported file as big-endian 16-bit words. An odd last byte is dropped, so a test
    // that cares about the exact length has to check it separately.
    std::vector<uint16_t> Words(const std::string& name) const {
        const Bytes b = ReadFile(dir / name);
        std::vector<uint16_t> w;
        for (size_t i = 0; i + 1 < b.size(); i += 2) w.push_back(GetBE16(b.data() + i));
        return w;
    }
    // Sorted because a directory iterator gives no fixed order. The names are those of the top
    // level only, and a subfolder would be listed too, so an exact comparison also catches files
    // nobody expected.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    // The copy in memory; changes to it add up within a test and reach the tool only through
    // SaveProject.
    Project project;
};

TEST_F(GameCli, ExportGameWritesTheDataAndTheGnuAsIncludeByDefault) {
    const CliResult r = Run({"export-game", dir / "p", "--out", dir / "lv.s"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Files(), (std::vector<std::string>{"lv.s", "lv_pal.bin", "lv_planeA.bin", "lv_planeB.bin", "lv_tiles.bin",
                                                 "p.qng", "p.qnm", "p.qno", "p.qnt"}));
    EXPECT_EQ(ReadFile(dir / "lv_tiles.bin").size(), 3u * 32);  // tile 4 shares tile 1's
    EXPECT_EQ(ReadFile(dir / "lv_pal.bin").size(), 2u * 32);    // lines 0 and 1
    EXPECT_EQ(Words("lv_planeB.bin"), (std::vector<uint16_t>{0x0001, 0xA802, 0, 0}));
    // Tile 4 has the same pixels as tile 1 and so appears as 0x0001; 0x1003 is tile 3 with the
    // vertical flip 0x1000.
    EXPECT_EQ(Words("lv_planeA.bin"), (std::vector<uint16_t>{0, 0, 0x0001, 0x1003}));
    const Bytes include = ReadFile(dir / "lv.s");
    EXPECT_NE(std::string(include.begin(), include.end()).find("\t.incbin\t\"lv_planeA.bin\"\n"), std::string::npos);
}

TEST_F(GameCli, CollisionInColumnsAndTheObjectList) {
    project.Cell(0, 0).specials = 0x11223344;
    project.Cell(0, 1).specials = 0x55667788;
    project.Cell(1, 0).flags = 0xAB;
    project.Cell(1, 1).sprite = 5;
    project.Cell(0, 1).sprite = 6;
    ASSERT_TRUE(SaveProject(project, dir / "p"));
    CliResult r = Run({"export-game", dir / "p", "--out", dir / "v.s", "--collision", "specials", "--collision-bits",
                       "16", "--order", "columns", "--objects"});
    EXPECT_EQ(r.status, 0) << r.err;
    // With 16 bits the low half of each value is kept: 0x11223344 gives 0x3344. In column order
    // (0, 1) comes second, right after (0, 0).
    EXPECT_EQ(Words("v_collision.bin"), (std::vector<uint16_t>{0x3344, 0x7788, 0, 0}));
    // (0, 1) then (1, 1): x first.
    EXPECT_EQ(Words("v_objects.bin"), (std::vector<uint16_t>{2, 0, 8, 6, 8, 8, 5}));
    r = Run({"export-game", dir / "p", "--out", dir / "w.s", "--collision", "flags"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Without --collision-bits a cell takes one byte, and without --order the cells go by rows,
    // which puts (1, 0) second.
    EXPECT_EQ(ReadFile(dir / "w_collision.bin"), (Bytes{0, 0xAB, 0, 0}));
    EXPECT_FALSE(FileExists(dir / "w_objects.bin"));
}

TEST_F(GameCli, BlocksOfAMapTooSmallArePaddedWithANoticeAndTheRunSucceeds) {
    const CliResult r = Run({"export-game", dir / "p", "--out", dir / "k.s", "--blocks", "4", "--block-flips"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The notice goes to the error stream although the status is 0, so text there doesn't by
    // itself mean failure.
    EXPECT_EQ(r.err, "Notice: The map of 2 x 2 cells is padded with empty cells to 4 x 4, whole blocks of 4 x 4\n");
    // The block maps take the place of the plane files.
    EXPECT_FALSE(FileExists(dir / "k_planeB.bin"));
    // One block a plane: Field B's and Field A's differ.
    EXPECT_EQ(Words("k_blockmapB.bin"), (std::vector<uint16_t>{0}));
    EXPECT_EQ(Words("k_blockmapA.bin"), (std::vector<uint16_t>{1}));
    const std::vector<uint16_t> blocks = Words("k_blocks.bin");
    // Two blocks of 4 x 4 words. Within a block the rows are 4 words apart, so the map's 2 x 2
    // cells land at 0, 1, 4 and 5, and at 16 more for the second block.
    ASSERT_EQ(blocks.size(), 32u);
    // The planes' words of the test above, in the blocks' top-left corners.
    EXPECT_EQ((std::vector<uint16_t>{blocks[0], blocks[1], blocks[4], blocks[5]}),
              (std::vector<uint16_t>{0x0001, 0xA802, 0, 0}));
    EXPECT_EQ((std::vector<uint16_t>{blocks[16], blocks[17], blocks[20], blocks[21]}),
              (std::vector<uint16_t>{0, 0, 0x0001, 0x1003}));
}

TEST_F(GameCli, SeveralMapsShareOneTileSetAndEachHasItsTables) {
    // lv-2: p's tiles, its own map; 3rd: one tile more (colour 5) and p's tile 1 mirrored.
    project.Cell(0, 0).fieldB = 3;
    // The cell keeps its vertical flip in prop, yet its word below is 0: a cell without a tile is
    // written as 0 whatever its flags say.
    project.Cell(1, 1).fieldA = 0;
    ASSERT_TRUE(SaveProject(project, dir / "lv-2"));
    TileSetHeader h = project.tileHeader;
    h.count = 6;
    Bytes pixels = project.tileData;
    // resize fills only the 64 bytes it adds, which become tile 5 in colour 5; the first five
    // tiles keep their pixels.
    pixels.resize(6 * 64, 5);
    project.ReplaceTiles(h, pixels);
    project.Cell(0, 0).fieldB = 5;
    // Cell (1, 0) still has the priority and horizontal flip set in the fixture, so tile 1 shows
    // up there as 0x8801.
    project.Cell(1, 0).fieldB = 1;
    ASSERT_TRUE(SaveProject(project, dir / "3rd"));
    // One stem is given with .qnm and the others without. The name in the output files comes from
    // the stem, with the hyphen of lv-2 turned into an underscore.
    const CliResult r = Run({"export-game", dir / "p", dir / "lv-2.qnm", dir / "3rd", "--out", dir / "s.h", "--format",
                             "gcc", "--objects"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // p's three VRAM tiles and 3rd's colour 5: four of the slots, one palette of two lines.
    EXPECT_EQ(r.out, "VRAM tiles: 4 of 1535, shared by 3 maps\nColours per palette line: 3, 1, 0, 0 (of 15)\n"
                     "Game data: 246 bytes\n");  // 128 + 64 + 3 x (8 + 8 + 2)
    // One palette file and one tiles file serve all the maps, while planes and objects are written
    // per map.
    EXPECT_EQ(Files(), (std::vector<std::string>{
                           "3rd.qng", "3rd.qnm", "3rd.qno", "3rd.qnt", "lv-2.qng", "lv-2.qnm", "lv-2.qno", "lv-2.qnt",
                           "p.qng", "p.qnm", "p.qno", "p.qnt", "s.h", "s_3rd_objects.bin", "s_3rd_planeA.bin",
                           "s_3rd_planeB.bin", "s_data.s", "s_lv_2_objects.bin", "s_lv_2_planeA.bin",
                           "s_lv_2_planeB.bin", "s_p_objects.bin", "s_p_planeA.bin", "s_p_planeB.bin", "s_pal.bin",
                           "s_tiles.bin"}));
    EXPECT_EQ(ReadFile(dir / "s_tiles.bin").size(), 4u * 32);
    // The numbers in the tables are places in the shared tile set: 3rd's new tile comes after p's
    // three and is 4, while p's own words are the same as when it is exported alone.
    EXPECT_EQ(Words("s_p_planeB.bin"), (std::vector<uint16_t>{0x0001, 0xA802, 0, 0}));
    EXPECT_EQ(Words("s_lv_2_planeB.bin"), (std::vector<uint16_t>{0x0003, 0xA802, 0, 0}));
    EXPECT_EQ(Words("s_lv_2_planeA.bin"), (std::vector<uint16_t>{0, 0, 0x0001, 0}));
    EXPECT_EQ(Words("s_3rd_planeB.bin"), (std::vector<uint16_t>{0x0004, 0x8801, 0, 0}));
    const Bytes header = ReadFile(dir / "s.h");
    const std::string text(header.begin(), header.end());
    // The output's prefix comes first in each identifier, which lets a map named 3rd have one
    // although C names can't start with a digit. The object count is 0, so its objects file is
    // just the 2-byte count.
    for (const char* line : {"#define S_P_WIDTH 2 /* map width in cells of p */\n",
                             "#define S_3RD_HEIGHT 2 /* map height in cells of 3rd */\n",
                             "#define S_TILE_COUNT 4 /* VRAM tiles in the tiles */\n",
                             "extern const unsigned short s_lv_2_planeB[2*2];\n",
                             "#define S_3RD_OBJECT_COUNT 0 /* objects of 3rd */\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(GameCli, SeveralMapsAreRefusedOverANameTheyShareOrAColourTheyDisagreeOn) {
    // The name is taken from the last part of the path, so p in another folder clashes with p even
    // though the two projects are equal.
    std::filesystem::create_directories(dir / "other");
    ASSERT_TRUE(SaveProject(project, dir / "other/p"));
    CliResult r = Run({"export-game", dir / "p", dir / "other/p", "--out", dir / "n.s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Maps " + dir / "p" + " and " + dir / "other/p" + " both take the name p\n");
    TileSetHeader h = project.tileHeader;
    // The palette has three bytes an entry, so entry 3 starts at byte 9. Flipping the top bit is
    // sure to change the colour whatever the test palette holds there.
    h.palette[3 * 3] = uint8_t(h.palette[3 * 3] ^ 0x80);  // entry 3, shown by tile 3
    project.ReplaceTiles(h, project.tileData);
    ASSERT_TRUE(SaveProject(project, dir / "q"));
    r = Run({"export-game", dir / "p", dir / "q", "--out", dir / "n.s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("Warning: Palette entry 3 is #", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" in p and #"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" in q; maps that share a tile set must agree on every colour their tiles show\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    // A refusal must come before the first file is written: nothing that starts with the output
    // name n may exist.
    for (const std::string& f : Files()) EXPECT_EQ(f.rfind("n", 0), std::string::npos) << f;
}

TEST_F(GameCli, AFolderThatDoesntExistIsSaid) {
    // The tool reports the missing folder rather than creating it.
    const CliResult r = Run({"export-game", dir / "p", "--out", dir / "no/such/lv.s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: The folder " + dir / "no/such" + " doesn't exist\n");
}

TEST_F(GameCli, GccWithATileBaseColumnsAndNoDedupe) {
    const CliResult r = Run({"export-game", dir / "p.qnm", "--out", dir / "g.h", "--format", "gcc", "--tile-base",
                             "256", "--order", "columns", "--no-vram-dedupe"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(FileExists(dir / "g.h"));
    EXPECT_TRUE(FileExists(dir / "g_data.s"));
    // Without sharing, tile 4 has a copy of its own, which makes four tiles; the unused tile 0 is
    // still left out.
    EXPECT_EQ(ReadFile(dir / "g_tiles.bin").size(), 4u * 32);
    // Columns: (0, 0), (0, 1), (1, 0), (1, 1).
    EXPECT_EQ(Words("g_planeB.bin"), (std::vector<uint16_t>{0x0100, 0, 0xA901, 0}));
    // Tile 4 is the fourth, 0x0103, and tile 3 with its vertical flip is 0x0102 + 0x1000.
    EXPECT_EQ(Words("g_planeA.bin"), (std::vector<uint16_t>{0, 0x0103, 0, 0x1102}));
}

TEST_F(GameCli, TheConfiguredGccDialectIsTakenWhenNoFormatIsGiven) {
    // The tool looks for quenmark/quenmark.ini below the config folder that Run passes, so the
    // file has to be there before the run.
    std::filesystem::create_directories(dir / "config/quenmark");
    const std::string ini = "[Config]\nFormat=5\n";
    WriteFile(dir / "config/quenmark/quenmark.ini", Bytes(ini.begin(), ini.end()));
    EXPECT_EQ(Run({"export-game", dir / "p", "--out", dir / "c.h"}).status, 0);
    EXPECT_TRUE(FileExists(dir / "c_data.s"));
    // The plain export command follows the same setting; the _data.s file beside the header is the
    // sign of the gcc form.
    EXPECT_EQ(Run({"export", dir / "p", "--out", dir / "e.h"}).status, 0);
    EXPECT_TRUE(FileExists(dir / "e_data.s"));
    EXPECT_TRUE(FileExists(dir / "e_prop.bin"));
}

TEST_F(GameCli, ARefusedMapWritesNothing) {
    Bytes pixels = project.tileData;
    pixels[4 * 64 + 10] = 0x21;  // tile 4 now mixes lines 0 and 2
    project.ReplaceTiles(project.tileHeader, pixels);
    ASSERT_TRUE(SaveProject(project, dir / "p"));
    const CliResult r = Run({"export-game", dir / "p", "--out", dir / "x.s"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Tile 4 mixes palette lines 0 and 2; a tile must keep to one line of 0 to 3\n");
    EXPECT_FALSE(FileExists(dir / "x.s"));
    EXPECT_FALSE(FileExists(dir / "x_tiles.bin"));
}

TEST_F(GameCli, UsageErrors) {
    // Each case is appended to an otherwise complete command line, so the reported error can only
    // come from the added options. Both ends of the tile base's range are tried just outside it,
    // and 08 is refused although its value would be 8.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--tile-base", "0"}, "quenmark-cli: --tile-base is a number from 1 to 2047\n"},
        {{"--tile-base", "2048"}, "quenmark-cli: --tile-base is a number from 1 to 2047\n"},
        {{"--tile-base", "1x"}, "quenmark-cli: --tile-base is a number from 1 to 2047\n"},
        {{"--tile-base", "-5"}, "quenmark-cli: --tile-base is a number from 1 to 2047\n"},
        {{"--order", "diagonal"}, "quenmark-cli: --order is rows or columns\n"},
        {{"--format", "c"}, "quenmark-cli: --format is gas or gcc\n"},
        {{"--vram-dedupe", "--no-vram-dedupe"},
         "quenmark-cli: --vram-dedupe and --no-vram-dedupe exclude each other\n"},
        {{"--collision", "sprites"}, "quenmark-cli: --collision is flags or specials\n"},
        {{"--collision", "flags", "--collision-bits", "24"}, "quenmark-cli: --collision-bits is 8, 16 or 32\n"},
        {{"--collision", "flags", "--collision-bits", "08"}, "quenmark-cli: --collision-bits is 8, 16 or 32\n"},
        {{"--collision-bits", "16"}, "quenmark-cli: --collision-bits needs --collision\n"},
        {{"--blocks", "8"}, "quenmark-cli: --blocks is 2 or 4\n"},
        {{"--block-flips"}, "quenmark-cli: --block-flips needs --blocks\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"export-game", dir / "p", "--out", dir / "u.s"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << c.err;
        // Only the beginning is compared, because the usage text follows the message.
        EXPECT_EQ(r.err.substr(0, c.err.size()), c.err);
    }
    // Leaving out --out is a usage error too.
    EXPECT_EQ(Run({"export-game", dir / "p"}).status, 2);
    EXPECT_FALSE(FileExists(dir / "u.s"));
}

TEST_F(GameCli, InfoEndsWithTheBudget) {
    // The tile count includes tile 0 and the duplicate tile 4, whereas the VRAM count leaves both
    // out.
    const CliResult r = Run({"info", dir / "p"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Three VRAM tiles, colours 1 and 3 of line 0 and 2 of line 1, 96 + 64 + 8 + 8 bytes.
    EXPECT_EQ(r.out,
              "5 tiles of 8x8\nSize (in tile) : W2 x H2\nObjects: 0\nGroups: 0\nPalette lines used: 2\n"
              "VRAM tiles: 3 of 1535\nColours per palette line: 2, 1, 0, 0 (of 15)\nGame data: 176 bytes\n");
}

// The version is written out here for both the tool and the page, so a new version number means
// changing these expectations and the test's name together.
TEST(VersionCli, VersionAndTheManualPageSay031) {
    TempDir dir;
    const CliResult r = RunCli({"--version"}, dir / "config");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "quenmark-cli 0.3.1\n");
    const Bytes page = ReadFile(std::string(QNM_BINARY_DIR) + "/man/quenmark-cli.1");
    const std::string text(page.begin(), page.end());
    EXPECT_EQ(text.rfind(".TH QUENMARK-CLI 1 \"\" \"Quenmark 0.3.1\"", 0), 0u);
    // Every command of the tool's own usage has its entry in the page.
    const CliResult help = RunCli({"--help"}, dir / "config");
    size_t at = 0;
    int commands = 0;
    // Walks the usage lines of --help. The text searched for is 15 characters long, so at then
    // stands on the command's name, which ends at a space or at the end of the line.
    while ((at = help.out.find("  quenmark-cli ", at)) != std::string::npos) {
        at += 15;
        std::string name = help.out.substr(at, help.out.find_first_of(" \n", at) - at);
        if (name.rfind("--", 0) == 0) continue;  // the --version line: the page has it under OPTIONS
        std::string escaped;
        // Roff needs a hyphen written as \- to print a real minus sign, so export-game is looked
        // up as export\-game.
        for (char ch : name) escaped += ch == '-' ? std::string("\\-") : std::string(1, ch);
        EXPECT_NE(text.find(".BI \"" + escaped + " "), std::string::npos) << name;
        ++commands;
    }
    // Guards against passing on nothing: if the help's layout changed and no line matched, the
    // loop would check no command.
    EXPECT_GT(commands, 0);
}

TEST(ManualPageCli, TheInstalledPageIsWhereManFindsIt) {
    // On a developer's machine a missing man only skips the test; with CI=true it fails, so the
    // check can't drop out there unnoticed.
    if (FindProgram("man").empty()) {
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true") FAIL() << "needs man: install man-db";
        GTEST_SKIP() << "man is not installed (the test fails instead when CI=true)";
    }
    TempDir dir;
    const std::string prefix = dir / "prefix";
    // Installs into the temporary folder, never into the system. The child gets a fixed PATH, so
    // the result doesn't hang on the caller's environment.
    ASSERT_EQ(RunProgram({QNM_CMAKE_COMMAND, "--install", QNM_BINARY_DIR, "--prefix", prefix}, {"PATH=/usr/bin:/bin"},
                         dir / "install.log", std::chrono::milliseconds(120000)),
              0);
    // man looks beside the bin folder of each PATH entry, as it does for /usr/local.
    ASSERT_EQ(RunProgram({"man", "-w", "quenmark-cli"}, {"PATH=" + prefix + "/bin:/usr/bin:/bin", "MANPATH="},
                         dir / "man.log", std::chrono::milliseconds(60000)),
              0);
    const Bytes where = ReadFile(dir / "man.log");
    // The whole output is compared, so a warning from man in the log would fail the test as well.
    EXPECT_EQ(std::string(where.begin(), where.end()), prefix + "/share/man/man1/quenmark-cli.1\n");
}

}  // namespace
}  // namespace qnm::test
