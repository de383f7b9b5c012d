// quenmark-cli on projects that are damaged, short, too large to show or very wide: what
// succeeded reports success, what was cut or damaged makes the run fail, and nothing is cut
// or lost silently.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

class DamagedCli : public ::testing::Test {
protected:
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    TempDir dir;
};

TEST_F(DamagedCli, CommandsThatDoNotDrawSucceedOnAMapTooLargeToShow) {
    // 255 x 255 pixel tiles: a 100 x 100 map is 25500 pixels a side, past any view's surface.
    WriteFile(dir / "t.qnt", QntFile(2, 255, 255));
    WriteFile(dir / "s.bmp", Bmp4File(16, 8, [](int, int) { return 3; }));
    const std::vector<std::vector<std::string>> commands = {
        {"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "100x100"},
        {"info", dir / "p"},
        {"add-sprite", dir / "p", dir / "s.bmp"},
        {"delete-sprite", dir / "p", "3"},
        {"resize", dir / "p", "--size", "120x100"},
        {"export", dir / "p", "--out", dir / "out.bin"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c[0]);
        const CliResult r = Run(c);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("too large"), std::string::npos) << r.err;
    }
    EXPECT_EQ(GetLE32(&ReadFile(dir / "p.qnm")[8]), 120u);
    EXPECT_EQ(GetLE16(&ReadFile(dir / "p.qno")[6]), 3u);
}

TEST_F(DamagedCli, AShortMapFileWarnsAndTheRunFails) {
    WriteFile(dir / "t.qnt", QntFile(2));
    ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "4x4"}).status, 0);
    Bytes map = ReadFile(dir / "p.qnm");
    map.resize(map.size() - 40);
    WriteFile(dir / "p.qnm", map);
    const CliResult r = Run({"info", dir / "p"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: " + (dir / "p.qnm") + "\nThe file ends 40 bytes early; the missing part is empty.\n");
    EXPECT_EQ(r.out.rfind("2 tiles of 8x8\nSize (in tile) : W4 x H4\nObjects: 3\nGroups: 0\n", 0), 0u) << r.out;
}

TEST_F(DamagedCli, AHeaderAnnouncingFarMoreThanItsFileHoldsIsRefused) {
    // A 17.9 KB map file that claims 65535 columns.
    Bytes map = {'Q', 'N', 'M', 0, 0, 3, 0, 0};
    map.resize(20 + 17900, 0);
    PutLE32(&map[8], 65535);
    PutLE32(&map[12], 18);
    WriteFile(dir / "p.qnm", map);
    WriteFile(dir / "p.qnt", QntFile(2));
    const CliResult r = Run({"render", dir / "p", "--out", dir / "p.bmp"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: " + (dir / "p.qnm") + "\nInvalid File\n");
    EXPECT_FALSE(FileExists(dir / "p.bmp"));
}

TEST_F(DamagedCli, AnUnreadableObjectsFileIsKeptByTheNextSave) {
    WriteFile(dir / "t.qnt", QntFile(2));
    ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "4x4"}).status, 0);
    const Bytes broken = {'Q', 'N', 'O', 0, 0, 3, 9, 0, 1, 2, 3};
    WriteFile(dir / "p.qno", broken);
    WriteFile(dir / "p.qno.damaged", {7});  // the first name is taken
    const CliResult r = Run({"resize", dir / "p", "--size", "5x4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: " + (dir / "p.qno") + "\nInvalid File\nThe next save keeps it as " +
                         (dir / "p.qno~1") + "\n");
    // The resize was saved; the broken file went aside, nothing was deleted.
    EXPECT_EQ(GetLE32(&ReadFile(dir / "p.qnm")[8]), 5u);
    EXPECT_EQ(ReadFile(dir / "p.qno~1"), broken);
    EXPECT_EQ(ReadFile(dir / "p.qno.damaged"), Bytes{7});
    EXPECT_EQ(ReadFile(dir / "p.qno").size(), 16u) << "an empty objects store in its place";
}

TEST_F(DamagedCli, AMapWiderThanAMillionCellsRendersWhole) {
    // 1048577 cells in a row: past what the view once cut the map to.
    Bytes map = {'Q', 'N', 'M', 0, 0, 3, 0, 0};
    map.resize(20 + size_t(1048577) * 16, 0);
    PutLE32(&map[8], 1048577);
    PutLE32(&map[12], 1);
    PutLE16(&map[map.size() - 16], 1);  // the last cell's Field B
    WriteFile(dir / "w.qnm", map);
    WriteFile(dir / "w.qnt", QntFile(2));
    WriteFile(dir / "w.qno", {'Q', 'N', 'O', 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    WriteFile(dir / "w.qng", {'Q', 'N', 'G', 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const CliResult r = Run({"render", dir / "w", "--out", dir / "w.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Bytes png = ReadFile(dir / "w.png");
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(GetBE32(&png[16]), 1048577u * 8) << "the picture is as wide as the whole map";
    EXPECT_EQ(GetBE32(&png[20]), 8u);
}

}  // namespace
}  // namespace qnm::test
