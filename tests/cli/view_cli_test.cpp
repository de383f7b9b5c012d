// quenmark-cli render and tiles-bmp on temporary folders: the BMP files they write and their
// usage errors.

#include <gtest/gtest.h>

#include "cli_runner.h"
#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

// Palette entry 0 of the fixtures' tile files: (0, 255, 0).
constexpr uint32_t kBackground = 0xFF00FF00u;

class ViewCli : public ::testing::Test {
public:
    // A 3 x 2 map of 25 tiles whose cell (1, 0) holds Field B tile 3 and cell (2, 1) Field A
    // tile 4; one 2 x 1 group of tiles 5 and 0.
    ViewCli() {
        WriteFile(dir / "t.qnt", QntFile(25));
        const CliResult r = Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "3x2"});
        EXPECT_EQ(r.status, 0) << r.err;
        Bytes map = ReadFile(dir / "p.qnm");
        PutLE16(&map[20 + 16 * 1], 3);
        PutLE16(&map[20 + 16 * 5 + 2], 4);
        WriteFile(dir / "p.qnm", map);
        Bytes groups(16 + 8 + 16, 0);
        groups[0] = 'Q', groups[1] = 'N', groups[2] = 'G', groups[5] = 3;
        PutLE16(&groups[6], 1);
        PutLE16(&groups[16], 2);
        PutLE16(&groups[18], 1);
        PutLE16(&groups[24], 5);
        WriteFile(dir / "p.qng", groups);
    }
    CliResult Run(std::vector<std::string> args) { return RunCli(args, dir / "config"); }
    // Tile t's pixel (x, y) as the fixtures' palette colours it: (i, 255 - i, 7 i).
    static uint32_t Tile(int t, int x, int y) {
        const int i = (t * 16 + y * 8 + x) % 256;
        return 0xFF000000u | uint32_t(i) << 16 | uint32_t(255 - i) << 8 | uint32_t((i * 7) % 256);
    }
    static uint32_t Pixel(const Bytes& file, int x, int y) {
        const int w = int(GetLE32(&file[18])), h = int(GetLE32(&file[22]));
        const uint8_t* p = &file[54 + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
        return 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    TempDir dir;
};

TEST_F(ViewCli, RenderWithoutOptionsIsTheCombinedTabAtZoomOne) {
    const CliResult r = Run({"render", dir / "p", "--out", dir / "m.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = ReadFile(dir / "m.bmp");
    ASSERT_EQ(file.size(), 54u + 24 * 16 * 4);
    EXPECT_EQ(GetLE32(&file[18]), 24u);
    EXPECT_EQ(GetLE32(&file[22]), 16u);
    EXPECT_EQ(GetLE16(&file[28]), 32);
    EXPECT_EQ(Pixel(file, 8 + 2, 3), Tile(3, 2, 3));
    EXPECT_EQ(Pixel(file, 16 + 7, 8), Tile(4, 7, 0));
    EXPECT_EQ(Pixel(file, 0, 0), kBackground);
}

TEST_F(ViewCli, RenderOneFieldAtZoomTwoWithTheGrid) {
    const CliResult r = Run({"render", dir / "p", "--out", dir / "m.bmp", "--tab", "fieldA", "--zoom", "2", "--grid"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = ReadFile(dir / "m.bmp");
    ASSERT_EQ(GetLE32(&file[18]), 48u);
    ASSERT_EQ(GetLE32(&file[22]), 32u);
    const uint32_t red = 0xFFFF0000u;
    EXPECT_EQ(Pixel(file, 16, 3), red);
    EXPECT_EQ(Pixel(file, 3, 16), red);
    EXPECT_NE(Pixel(file, 0, 3), red);
    EXPECT_EQ(Pixel(file, 16 + 5, 3), kBackground);  // Field B is not on this tab
    EXPECT_EQ(Pixel(file, 32 + 2, 16 + 3), Tile(4, 1, 1));
}

TEST_F(ViewCli, RenderAGroupOnGroupEdit) {
    const CliResult r = Run({"render", dir / "p", "--out", dir / "g.bmp", "--tab", "group:0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = ReadFile(dir / "g.bmp");
    ASSERT_EQ(GetLE32(&file[18]), 16u);
    ASSERT_EQ(GetLE32(&file[22]), 8u);
    EXPECT_EQ(Pixel(file, 6, 2), Tile(5, 6, 2));
    EXPECT_EQ(Pixel(file, 9, 2), kBackground);
}

TEST_F(ViewCli, TilesBmpIsTheSheetOfTenToARow) {
    const CliResult r = Run({"tiles-bmp", dir / "p", "--out", dir / "t.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = ReadFile(dir / "t.bmp");
    ASSERT_EQ(file.size(), 54u + 80 * 24 * 4);
    EXPECT_EQ(Pixel(file, 4 * 8 + 1, 16 + 2), Tile(24, 1, 2));
    EXPECT_EQ(Pixel(file, 5 * 8 + 1, 16 + 2), kBackground);
}

TEST_F(ViewCli, ErrorsAndUsage) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {{"render", dir / "p", "--out", dir / "x.bmp", "--tab", "group:1"}, 1, "there is no group 1"},
        {{"render", dir / "p", "--out", dir / "x.bmp", "--tab", "layer"}, 2, "--tab is one of"},
        {{"render", dir / "p", "--out", dir / "x.bmp", "--zoom", "3"}, 2, "--zoom is 1 or 2"},
        {{"render", dir / "p", "--out", dir / "x.bmp", "--console", "--grid"}, 2, "--console"},
        {{"render", dir / "p"}, 2, "missing --out"},
        {{"tiles-bmp", dir / "missing", "--out", dir / "x.bmp"}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[4];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(FileExists(dir / "x.bmp"));
    }
}

}  // namespace
}  // namespace qnm::test
