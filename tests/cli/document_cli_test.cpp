/*
 * Runs quenmark-cli's project commands and checks the exit status, both output streams and the
 * files left on disk. Each test gets its own temporary folder; input files are built in memory and
 * written there first, then results are read back as raw bytes at fixed offsets. Status 2 stands
 * for a refused command line, 1 for a run that failed or was held back, 0 for success. Several
 * tests run commands in sequence on one project, so the later checks depend on what the earlier
 * runs saved.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "cli_runner.h"
#include "document/model/project.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

class DocumentCli : public ::testing::Test {
public:
    // The config folder lies inside the temporary folder, which keeps the settings of whoever runs
    // the tests out of the results.
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    TempDir dir;
};

TEST_F(DocumentCli, NewSavesTheProjectAndInfoDescribesIt) {
    WriteFile(dir / "t.qnt", QntFile(12));
    CliResult r = Run({"new", dir / "level1.qnm", "--tiles", dir / "t.qnt", "--size", "64x32"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A map file is a 20-byte header and 16 bytes a cell, so 64 x 32 cells make 20 + 32768 bytes.
    EXPECT_EQ(ReadFile(dir / "level1.qnm").size(), 20u + 64 * 32 * 16);
    // 738 bytes are three object records of 246 each, the same three that info counts below.
    EXPECT_EQ(ReadFile(dir / "level1.qno").size(), 16u + 738);
    // The stem is given without .qnm here and with it above; both name the same project. The game
    // data is 2 x 2048 words of 2 bytes plus 32 bytes of palette: 8224.
    r = Run({"info", dir / "level1"});
    EXPECT_EQ(r.status, 0) << r.err;
    // An empty map: no VRAM tiles, palette line 0 and two name tables of 2048 words.
    EXPECT_EQ(r.out,
              "12 tiles of 8x8\nSize (in tile) : W64 x H32\nObjects: 3\nGroups: 0\nPalette lines used: 4\n"
              "VRAM tiles: 0 of 1535\nColours per palette line: 0, 0, 0, 0 (of 15)\nGame data: 8224 bytes\n");
}

TEST_F(DocumentCli, ImportKorvelSavesUnderTheStem) {
    WriteFile(dir / "k.map", KorvelMapFile(3, 2, "k.tle"));
    WriteFile(dir / "k.tle", TleFile(4));
    CliResult r = Run({"import-korvel", dir / "out", "--map", dir / "k.map", "--tiles", dir / "k.tle"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Bytes map = ReadFile(dir / "out.qnm");
    ASSERT_EQ(map.size(), 20u + 6 * 16);
    // Cells start right after the 20-byte header; each holds little-endian Field B at offset 0 and
    // Field A at offset 2.
    EXPECT_EQ(GetLE16(&map[20]), 1u);      // fieldB of cell (0, 0)
    EXPECT_EQ(GetLE16(&map[20 + 2]), 2u);  // fieldA
    EXPECT_EQ(ReadFile(dir / "out.qno").size(), 16u + 246);
}

TEST_F(DocumentCli, ResizeCropsOnlyWithYes) {
    WriteFile(dir / "t.qnt", QntFile(2));
    ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "10x10"}).status, 0);
    // Without --yes the crop question counts as refused: the question goes to the error stream,
    // the status is 1 and the file keeps its 100 cells.
    CliResult r = Run({"resize", dir / "p", "--size", "5x10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Current map will be crop\nContinue ?\n");
    EXPECT_EQ(ReadFile(dir / "p.qnm").size(), 20u + 100 * 16);
    r = Run({"resize", dir / "p", "--size", "5x10", "--yes"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "p.qnm").size(), 20u + 50 * 16);
    // Growing from 5 to 256 columns crops nothing, so it is the limit of 255 that refuses this,
    // not the crop question.
    r = Run({"resize", dir / "p", "--size", "256x10"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Max map size : 255\n");
}

#if defined(__SANITIZE_ADDRESS__)
#define QNM_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test has its own #if because a preprocessor without __has_feature couldn't parse the call,
// even behind a defined() check on the same line.
#define QNM_UNDER_ASAN 1
#endif
#endif

TEST_F(DocumentCli, MemoryThatCannotBeHadIsAMessageNotACrash) {
#ifdef QNM_UNDER_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // A map header announcing 4096 x 4096 cells (256 MiB, within what a file may hold) over a
    // sixteenth of them (any less is refused as not a map file), loaded with the address
    // space capped below that.
    Bytes map = {'Q', 'N', 'M', 0, 0, 3, 0, 0};
    // 4096 x 4096 cells of 16 bytes are 268435456 bytes; the file holds 16 MiB of them after its
    // header.
    map.resize(20 + (size_t(16) << 20));
    PutLE32(&map[8], 4096);
    PutLE32(&map[12], 4096);
    WriteFile(dir / "big.qnm", map);
    WriteFile(dir / "big.qnt", QntFile(2));
    // The last argument makes /bin/sh the program run. The shell lowers its own limit to 160000
    // KiB, about 156 MiB, then exec replaces it with the tool, which inherits the limit and hands
    // back its own exit status. QNM_CLI becomes $0 and the rest $@.
    CliResult r = RunCli({"-c", "ulimit -v 160000 && exec \"$0\" \"$@\"", QNM_CLI, "render", dir / "big", "--out",
                          dir / "big.bmp"},
                         dir / "config", "/bin/sh");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "Error: Can't allocate 268435456\n");
    EXPECT_FALSE(FileExists(dir / "big.bmp"));
    // info counts the cells as it reads them and keeps none: the same file gives its figures
    // within the same cap, the short file told (and failed) as a load tells it.
    for (const char* kind : {"QNO", "QNG"}) {
        // Objects and groups files of just a header, so that the map is the only short file info
        // meets. The extension is the kind in lower case: QNO gives big.qno.
        Bytes empty(CountHeader::kSize);
        Project::NewCountHeader(kind).Write(empty.data());
        WriteFile(dir / (std::string("big.") + char(std::tolower(kind[0])) + char(std::tolower(kind[1])) +
                         char(std::tolower(kind[2]))),
                  empty);
    }
    r = RunCli({"-c", "ulimit -v 160000 && exec \"$0\" \"$@\"", QNM_CLI, "info", dir / "big"}, dir / "config",
               "/bin/sh");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.find("Can't allocate"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("Size (in tile) : W4096 x H4096\n"), std::string::npos) << r.out;
    // Two planes of 16777216 words are 67108864 bytes, and one palette line adds 32.
    EXPECT_NE(r.out.find("Game data: 67108896 bytes\n"), std::string::npos) << r.out;
    // 268435456 bytes announced less the 16777216 present.
    EXPECT_NE(r.err.find("The file ends 251658240 bytes early"), std::string::npos) << r.err;
}

TEST_F(DocumentCli, NumbersAreReadStrictly) {
    WriteFile(dir / "t.qnt", QntFile(2));
    ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "4x4"}).status, 0);
    // Kept to show that the refused resize and delete-sprite runs leave the saved map as it was.
    const Bytes before = ReadFile(dir / "p.qnm");
    // 4294967296 and 4294967297 are 2^32 and one more: cut to 32 bits they would pass for 0 and 1.
    // The leading space and the plus sign are forms that the C library's number parsing would
    // accept.
    const std::vector<std::vector<std::string>> refused = {
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "10x10x10"},
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "64x32abc"},
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "4294967296x1"},
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", " 4x4"},
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "+4x4"},
        {"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "x4"},
        {"resize", dir / "p", "--size", "5x-1"},
        {"resize", dir / "p", "--size", "5x"},
        {"delete-sprite", dir / "p", "1x"},
        {"delete-sprite", dir / "p", "4294967297"},
        {"delete-sprite", dir / "p", "-1"},
    };
    for (const auto& args : refused) {
        // The last argument is the malformed value, so a failure names its case.
        SCOPED_TRACE(args.back());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.rfind("quenmark-cli: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("usage: quenmark-cli " + args[0]), std::string::npos) << r.err;
    }
    EXPECT_FALSE(FileExists(dir / "q.qnm"));
    EXPECT_EQ(ReadFile(dir / "p.qnm"), before);
    // The largest 32-bit number is a number: too large a map, refused as such (exit 1).
    const CliResult r = Run({"new", dir / "q", "--tiles", dir / "t.qnt", "--size", "4294967295x1"});
    EXPECT_EQ(r.status, 1);
    // 4294967295 cells of 16 bytes: the product is worked out in more than 32 bits, or the message
    // would show a wrapped size.
    EXPECT_EQ(r.err, "Error: Can't allocate 68719476720\n");
}

// Only the start of the error text is compared, as usage lines may follow. In the last case both
// the size and the tiles path are bad, and the size is what gets reported.
TEST_F(DocumentCli, ErrorsAndUsage) {
    const struct {
        std::vector<std::string> args;
        int status;
        std::string errStart;
    } cases[] = {
        {{}, 2, "usage: quenmark-cli COMMAND"},
        {{"frobnicate"}, 2, "quenmark-cli: unknown command 'frobnicate'"},
        {{"new", "x", "--tiles"}, 2, "quenmark-cli: --tiles needs a value"},
        {{"new", "x", "--tiles", "t.qnt", "--size", "64"}, 2, "quenmark-cli: a size is written WxH"},
        {{"info"}, 2, "quenmark-cli: expected a project STEM"},
        {{"info", "/nonexistent/p"}, 1, "Error: File /nonexistent/p.qnm not found\n"},
        {{"new", "/nonexistent/p", "--tiles", "/nonexistent/t.qnt", "--size", "0x4"}, 1,
         "Warning: Minimum HSize : 1\n"},
    };
    for (const auto& c : cases) {
        CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.substr(0, c.errStart.size()), c.errStart);
    }
}

}  // namespace
}  // namespace qnm::test
