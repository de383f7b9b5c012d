// The game include files as the m68k GNU toolchain takes them: the GNU as include assembles
// with -m68000 (also inside another file) into exactly the exported data, and the C header,
// included from two C files, compiles and links with its data file into a program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "child_process.h"
#include "fixtures.h"
#include "project_io.h"

namespace qnm::test {
namespace {

using std::chrono::milliseconds;

// Exports a small saved project with the command-line program, then feeds the result to the real
// m68k assembler, compiler and binary tools and compares what comes out. The fixture checks that
// the tools exist, builds and saves the project, and offers helpers that run a program and read a
// symbol table. Each test follows the same path: export into the temporary folder, assemble or
// compile there, then check section bytes, symbol values or compile-time assertions. The steps
// depend on files left by the ones before, so a failed tool run ends the test at once and prints
// that tool's output.
class ToolchainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each missing tool is added with a space before it, so the list can follow "needs" or
        // "not installed:" directly and one run names them all.
        std::string missing;
        for (const char* tool :
             {"m68k-linux-gnu-as", "m68k-linux-gnu-gcc", "m68k-linux-gnu-objcopy", "m68k-linux-gnu-nm"})
            if (FindProgram(tool).empty()) missing += std::string(" ") + tool;
        if (missing.empty()) {
            MakeProject();
            return;
        }
        // getenv gives null when CI is unset, so the pointer is tested before a string is made of
        // it. Only the exact value "true" turns the skip into a failure; either way gtest doesn't
        // run the test body after this.
        const char* ci = std::getenv("CI");
        if (ci && std::string(ci) == "true")
            FAIL() << "needs" << missing << ": install binutils-m68k-linux-gnu and gcc-m68k-linux-gnu";
        GTEST_SKIP() << "not installed:" << missing << " (the test fails instead when CI=true)";
    }

    // Three tiles in two palette lines on a 5 x 3 map, saved as dir/p.
    void MakeProject() {
        TileSetHeader h = Project::NewTileHeader();
        // The count includes tile 0, whose 64 pixels stay zero because the fill below starts at
        // pixel 64.
        h.count = 4;
        h.width = 8;
        h.height = 8;
        h.palette = TestPalette();
        Bytes pixels(4 * 64);
        for (size_t i = 64; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 64 == 2 ? 0x10 : 0) | (1 + i % 13));
        project.ReplaceTiles(h, pixels);
        std::vector<MapCell> cells(15);
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i].fieldB = uint16_t(i % 4);
            // Runs over 0 to 4, so some cells, such as cell 2 (14 % 5 = 4), name an index just
            // past the four tiles.
            cells[i].fieldA = uint16_t((i * 7) % 5);
            // The product is taken before the mask, which keeps both bytes within 0 to 7: cell 3
            // gives 0x0903, then 0x0103.
            cells[i].prop = uint16_t(i * 0x0301 & 0x0707);
            // Repeats the cell's number in all four bytes, so cell 5 holds 0x05050505 and a byte
            // taken from the wrong cell would differ.
            cells[i].flags = uint32_t(i * 0x01010101u);
            // Cell 0 also divides by three but gets 0, the same as a cell without a sprite. That
            // leaves cells 3, 6, 9 and 12 with 1 to 4, the four objects the tests count.
            cells[i].sprite = uint16_t(i % 3 == 0 ? i / 3 : 0);
        }
        project.ReplaceMap(Project::NewMapHeader(5, 3), *MapGrid::FromCells(5, 3, std::move(cells)));
        ASSERT_TRUE(SaveProject(project, dir / "p"));
    }

    // Runs a program with the export folder as its working folder's stand-in (-I); its status.
    int Run(const std::vector<std::string>& argv, const std::string& log) {
        // The program sees no environment but this PATH and has 60 seconds. When there is no exit
        // status the result is -1, which can't pass for success.
        const std::optional<int> status = RunProgram(argv, {"PATH=/usr/bin:/bin"}, dir / log, milliseconds(60000));
        const Bytes text = FileExists(dir / log) ? ReadFile(dir / log) : Bytes();
        // Replaced by every run, so a failure message must print last_ before another program is
        // started.
        last_ = std::string(text.begin(), text.end());
        return status.value_or(-1);
    }
    void ExportGame(const std::string& out, const std::string& format, std::vector<std::string> more = {}) {
        std::vector<std::string> argv = {QNM_CLI, "export-game", dir / "p", "--out", out, "--format", format};
        argv.insert(argv.end(), more.begin(), more.end());
        // A fatal assertion leaves only this helper; the calling test carries on with its next
        // step.
        ASSERT_EQ(Run(argv, "export.log"), 0) << last_;
    }
    // name -> value of every symbol nm lists for file.
    std::map<std::string, unsigned long> Symbols(const std::string& file) {
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The loop
        // below reads value, kind and name in threes, with values in hex; nm prints no value for
        // an undefined symbol, so the file must have none.
        EXPECT_EQ(Run({"m68k-linux-gnu-nm", file}, "nm.log"), 0) << last_;
        std::map<std::string, unsigned long> symbols;
        std::istringstream in(last_);
        std::string value, kind, name;
        while (in >> value >> kind >> name) symbols[name] = std::stoul(value, nullptr, 16);
        return symbols;
    }
    Bytes DataFiles(const std::string& base, std::initializer_list<const char*> suffixes) const {
        Bytes all;
        for (const char* s : suffixes) {
            const Bytes b = ReadFile(base + s);
            all.insert(all.end(), b.begin(), b.end());
        }
        return all;
    }

    TempDir dir;
    Project project;
    std::string last_;
};

TEST_F(ToolchainTest, TheGnuAsIncludeAssemblesIntoTheExportedData) {
    const std::string out = dir / "out";
    std::filesystem::create_directories(out);
    // The hyphen can't stand in a symbol, so the symbols start with lv_1_ while the data files
    // keep lv-1_ in their names.
    ExportGame(out + "/lv-1.s", "gas", {"--collision", "flags", "--collision-bits", "16", "--objects"});
    // As the file says: the assembler finds the .incbin files through -I.
    ASSERT_EQ(Run({"m68k-linux-gnu-as", "-m68000", "--fatal-warnings", "-I", out, "-o", dir / "lv.o", out + "/lv-1.s"},
                  "as.log"),
              0)
        << last_;
    // Each block in a section of its own, holding exactly its file.
    for (const char* block : {"tiles", "pal", "planeB", "planeA", "collision", "objects"}) {
        const std::string section = std::string(".rodata.lv_1_") + block;
        ASSERT_EQ(Run({"m68k-linux-gnu-objcopy", "-O", "binary", "-j", section, dir / "lv.o", dir / "lv.bin"}, "oc.log"),
                  0)
            << last_;
        // Comparing whole files also catches padding or a neighbour's bytes in the section, not
        // just wrong data.
        EXPECT_EQ(ReadFile(dir / "lv.bin"), ReadFile(out + "/lv-1_" + block + ".bin")) << section;
    }
    const auto symbols = Symbols(dir / "lv.o");
    EXPECT_EQ(symbols.at("lv_1_width"), 5u);
    EXPECT_EQ(symbols.at("lv_1_height"), 3u);
    // No tile base is given on the command line, so this is the default.
    EXPECT_EQ(symbols.at("lv_1_tile_base"), 1u);
    EXPECT_EQ(symbols.at("lv_1_pal_lines"), 2u);
    // 15 cells of one 16-bit word each make 30 bytes; the collision table comes to the same size
    // because 16 bits were asked for.
    EXPECT_EQ(symbols.at("lv_1_planeB_size"), 30u);
    EXPECT_EQ(symbols.at("lv_1_collision_size"), 30u);
    EXPECT_EQ(symbols.at("lv_1_collision_bits"), 16u);
    EXPECT_EQ(symbols.at("lv_1_object_count"), 4u);  // cells 3, 6, 9 and 12
    // Two bytes come ahead of the objects and six belong to each one: 2 + 4 * 6 = 26.
    EXPECT_EQ(symbols.at("lv_1_objects_size"), 2u + 4 * 6);
}

TEST_F(ToolchainTest, IncludedIntoAProgramItKeepsTheProgramsSection) {
    ExportGame(dir / "m.s", "gas");
    // The nop after the include shows which section is current by then. If the include left its
    // own section active, that nop and the move would be missing from .text. The move also shows
    // that m_width works as an immediate value.
    const std::string program = "\t.text\n\tnop\n\t.include \"m.s\"\n\tnop\n\tmove.w\t#m_width, %d0\n";
    WriteFile(dir / "prog.s", Bytes(program.begin(), program.end()));
    ASSERT_EQ(Run({"m68k-linux-gnu-as", "-m68000", "--fatal-warnings", "-I", dir.path(), "-o", dir / "prog.o",
                   dir / "prog.s"},
                  "as.log"),
              0)
        << last_;
    ASSERT_EQ(
        Run({"m68k-linux-gnu-objcopy", "-O", "binary", "-j", ".text", dir / "prog.o", dir / "text.bin"}, "oc.log"), 0)
        << last_;
    // nop, nop, move.w #5, d0: the data went to .rodata, the code stayed together.
    EXPECT_EQ(ReadFile(dir / "text.bin"), (Bytes{0x4E, 0x71, 0x4E, 0x71, 0x30, 0x3C, 0x00, 0x05}));
}

TEST_F(ToolchainTest, TheCHeaderCompilesInTwoFilesAndLinksWithItsData) {
    const std::string out = dir / "out";
    std::filesystem::create_directories(out);
    // A name starting with a digit and holding a space is no C identifier, so the symbols become
    // lvl_1st_level_ and the macros LVL_1ST_LEVEL_. In the checks below a false condition gives an
    // array of size -1, which stops the compile. With a width of 5 the first one computes 40 -
    // 320, negative only if the macro is signed.
    ExportGame(out + "/1st level.h", "gcc", {"--collision", "specials", "--objects"});
    // The sizes are plain ints and the arrays have their sizes: both are checked as the
    // compiler sees them.
    const std::string a =
        "#include \"1st level.h\"\n"
        "typedef char plain_int[LVL_1ST_LEVEL_WIDTH * 8 - 320 < 0 ? 1 : -1];\n"
        "typedef char sized[sizeof lvl_1st_level_planeB == LVL_1ST_LEVEL_PLANEB_SIZE ? 1 : -1];\n"
        "typedef char sized_tiles[sizeof lvl_1st_level_tiles == LVL_1ST_LEVEL_TILES_SIZE ? 1 : -1];\n"
        "typedef char sized_collision[sizeof lvl_1st_level_collision == LVL_1ST_LEVEL_COLLISION_SIZE ? 1 : -1];\n"
        "typedef char sized_objects[sizeof lvl_1st_level_objects == LVL_1ST_LEVEL_OBJECTS_SIZE ? 1 : -1];\n"
        "unsigned long sum(void);\n"
        "const unsigned short *tiles(void) { return lvl_1st_level_tiles; }\n"
        "void _start(void) {\n"
        "    volatile unsigned long keep = sum() + tiles()[0] + lvl_1st_level_pal[LVL_1ST_LEVEL_PAL_SIZE / 2 - 1]\n"
        "        + lvl_1st_level_collision[0] + lvl_1st_level_objects[0];\n"
        "    (void)keep;\n"
        "    for (;;) {\n    }\n}\n";
    // Including the header twice here checks that it tolerates repetition. Because a.c includes it
    // too, the link would fail on duplicate definitions if the header defined the arrays instead
    // of declaring them.
    const std::string b =
        "#include \"1st level.h\"\n#include \"1st level.h\"\n"
        "unsigned long sum(void) {\n"
        "    unsigned long s = 0, i;\n"
        "    for (i = 0; i < LVL_1ST_LEVEL_PLANEB_SIZE / 2; ++i) s += lvl_1st_level_planeB[i] + lvl_1st_level_planeA[i];\n"
        "    return s + LVL_1ST_LEVEL_WIDTH + LVL_1ST_LEVEL_HEIGHT + LVL_1ST_LEVEL_TILE_COUNT + LVL_1ST_LEVEL_COLUMNS\n"
        "        + LVL_1ST_LEVEL_OBJECT_COUNT;\n}\n";
    WriteFile(dir / "a.c", Bytes(a.begin(), a.end()));
    WriteFile(dir / "b.c", Bytes(b.begin(), b.end()));
    // With -nostdlib there is no startup code or C library, so a.c supplies _start, and the loop
    // option keeps gcc from turning loops into calls to memset or memcpy. -Wa passes the folder to
    // the assembler for the .incbin files. Warnings from the compiler or the linker fail the run.
    ASSERT_EQ(Run({"m68k-linux-gnu-gcc",
                   "-m68000",
                   "-std=c99",
                   "-pedantic",
                   "-Wall",
                   "-Wextra",
                   "-Werror",
                   "-Os",
                   "-ffreestanding",
                   "-fno-tree-loop-distribute-patterns",
                   "-nostdlib",
                   "-Wl,--fatal-warnings",
                   "-I",
                   out,
                   "-Wa,-I" + out,
                   dir / "a.c",
                   dir / "b.c",
                   out + "/1st level_data.s",
                   "-o",
                   dir / "prog"},
                  "gcc.log"),
              0)
        << last_;
    const auto symbols = Symbols(dir / "prog");
    ASSERT_TRUE(symbols.count("lvl_1st_level_planeA"));
    // The arrays lie back to back in the order of the data file, each as long as its file.
    EXPECT_EQ(symbols.at("lvl_1st_level_pal") - symbols.at("lvl_1st_level_tiles"),
              ReadFile(out + "/1st level_tiles.bin").size());
    // 15 words of two bytes, so nothing lies between the two planes.
    EXPECT_EQ(symbols.at("lvl_1st_level_planeA") - symbols.at("lvl_1st_level_planeB"), 30u);
}

TEST_F(ToolchainTest, ASharedExportInBlocksCompilesWithEveryMapsTablesSized) {
    // The same project under a second name gives two maps that agree on every tile and colour.
    // Their names become zone_p_ and zone_act_2_, while tiles, palette and blocks carry zone_
    // alone.
    ASSERT_TRUE(SaveProject(project, dir / "act-2"));
    const std::string out = dir / "out";
    std::filesystem::create_directories(out);
    // Run is called directly because ExportGame passes just the one project.
    ASSERT_EQ(Run({QNM_CLI, "export-game", dir / "p", dir / "act-2", "--out", out + "/zone.h", "--format", "gcc",
                   "--blocks", "2", "--block-flips", "--collision", "flags", "--objects"},
                  "export.log"),
              0)
        << last_;
    // 5 x 3 cells: 3 x 2 block positions of 2 x 2 cells, per map.
    const std::string a =
        "#include \"zone.h\"\n"
        "typedef char blocks[sizeof zone_blocks == ZONE_BLOCKS_SIZE && ZONE_BLOCK_SIZE == 2 ? 1 : -1];\n"
        "typedef char map_p[sizeof zone_p_blockmapB == 2 * ZONE_P_BLOCKS_WIDE * ZONE_P_BLOCKS_HIGH ? 1 : -1];\n"
        "typedef char map_2[sizeof zone_act_2_blockmapA == ZONE_ACT_2_BLOCKMAPA_SIZE ? 1 : -1];\n"
        "typedef char wide[ZONE_P_BLOCKS_WIDE == 3 && ZONE_ACT_2_BLOCKS_HIGH == 2 ? 1 : -1];\n"
        "typedef char cells[sizeof zone_act_2_collision == ZONE_ACT_2_WIDTH * ZONE_ACT_2_HEIGHT ? 1 : -1];\n"
        "typedef char objects[sizeof zone_p_objects == 2 + 6 * ZONE_P_OBJECT_COUNT ? 1 : -1];\n"
        "void _start(void) {\n"
        "    volatile unsigned long keep = zone_blocks[ZONE_BLOCK_COUNT * 4 - 1] + zone_p_blockmapB[0]\n"
        "        + zone_act_2_blockmapA[0] + zone_tiles[0] + zone_pal[0] + zone_p_collision[0] + zone_act_2_objects[0];\n"
        "    (void)keep;\n"
        "    for (;;) {\n    }\n}\n";
    WriteFile(dir / "a.c", Bytes(a.begin(), a.end()));
    ASSERT_EQ(Run({"m68k-linux-gnu-gcc", "-m68000", "-std=c99", "-pedantic", "-Wall", "-Wextra", "-Werror", "-Os",
                   "-ffreestanding", "-nostdlib", "-Wl,--fatal-warnings", "-I", out, "-Wa,-I" + out, dir / "a.c",
                   out + "/zone_data.s", "-o", dir / "prog"},
                  "gcc.log"),
              0)
        << last_;
    const auto symbols = Symbols(dir / "prog");
    EXPECT_TRUE(symbols.count("zone_act_2_blockmapB"));
    // In block form a map has block maps in place of its plane tables, so this symbol must be
    // absent.
    EXPECT_FALSE(symbols.count("zone_p_planeB"));
}

}  // namespace
}  // namespace qnm::test
