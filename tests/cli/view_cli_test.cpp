// quenmark-cli render and tiles-bmp on temporary folders: the BMP and PNG files they write and
// their usage errors.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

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

// Every pixel of a 32-bit BMP file, top row first, 0xFFRRGGBB.
std::vector<uint32_t> BmpPixels(const Bytes& file) {
    const int w = int(GetLE32(&file[18])), h = int(GetLE32(&file[22]));
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(ViewCli::Pixel(file, x, y));
    return pixels;
}

// Every pixel of a PNG file as libpng reads it, in the same form; nothing when it does not read.
std::vector<uint32_t> PngPixels(const Bytes& file, int& width) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(size_t(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = int(image.width);
    return pixels;
}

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

// The value tabs: the map dimmed with each cell's value over it, in the settings' colour for a
// named value and its own colour otherwise, at zoom 2 with its low byte in digits; the picture
// is the window's (the same painters draw both).
TEST_F(ViewCli, RenderTheValueTabsInTheSettingsColours) {
    Bytes map = ReadFile(dir / "p.qnm");
    PutLE32(&map[20 + 16 * 0 + 8], 1);        // cell (0, 0) flags 1, named
    PutLE32(&map[20 + 16 * 4 + 8], 0x1234);   // cell (1, 1) flags 0x1234, not named
    PutLE32(&map[20 + 16 * 2 + 12], 1);       // cell (2, 0) specials 1
    WriteFile(dir / "p.qnm", map);
    std::filesystem::create_directories(dir / "config/quenmark");
    const std::string ini = "[Values]\n1=Solid,#ff0000\n";
    WriteFile(dir / "config/quenmark/quenmark.ini", Bytes(ini.begin(), ini.end()));
    const auto over = [](uint32_t picture, uint32_t colour) {
        uint32_t out = 0xFF000000u;
        for (int s : {0, 8, 16}) out |= ((3 * ((colour >> s) & 0xFF) + ((picture >> s) & 0xFF)) / 4) << s;
        return out;
    };
    const auto dim = [](uint32_t c) {
        uint32_t out = 0xFF000000u;
        for (int s : {0, 8, 16}) out |= ((((c >> s) & 0xFF) + ((kBackground >> s) & 0xFF)) / 2) << s;
        return out;
    };
    ASSERT_EQ(Run({"render", dir / "p", "--out", dir / "f.bmp", "--tab", "flags"}).status, 0);
    ASSERT_EQ(Run({"render", dir / "p", "--out", dir / "s.bmp", "--tab", "specials"}).status, 0);
    const Bytes flags = ReadFile(dir / "f.bmp"), specials = ReadFile(dir / "s.bmp");
    ASSERT_EQ(GetLE32(&flags[18]), 24u);
    EXPECT_EQ(Pixel(flags, 3, 3), over(kBackground, 0xFFFF0000u));          // Solid, red
    EXPECT_EQ(Pixel(flags, 8 + 2, 3), dim(Tile(3, 2, 3)));                 // no value: the tile dimmed
    EXPECT_NE(Pixel(flags, 8 + 3, 8 + 3), dim(kBackground));               // 0x1234 in its own colour
    EXPECT_NE(Pixel(flags, 8 + 3, 8 + 3), over(kBackground, 0xFFFF0000u));
    EXPECT_EQ(Pixel(flags, 16 + 3, 3), kBackground);                       // its specials are not shown
    EXPECT_EQ(Pixel(specials, 16 + 3, 3), over(kBackground, 0xFFFF0000u));
    EXPECT_EQ(Pixel(specials, 3, 3), kBackground);
    // At zoom 2 "01" in white in the middle of the red cell: its first column is the 0's left side.
    ASSERT_EQ(Run({"render", dir / "p", "--out", dir / "f2.bmp", "--tab", "flags", "--zoom", "2"}).status, 0);
    const Bytes big = ReadFile(dir / "f2.bmp");
    EXPECT_EQ(Pixel(big, 4, 5), 0xFFFFFFFFu);
    EXPECT_EQ(Pixel(big, 5, 6), over(kBackground, 0xFFFF0000u));
}

TEST_F(ViewCli, TilesBmpIsTheSheetOfTenToARow) {
    const CliResult r = Run({"tiles-bmp", dir / "p", "--out", dir / "t.bmp"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Bytes file = ReadFile(dir / "t.bmp");
    ASSERT_EQ(file.size(), 54u + 80 * 24 * 4);
    EXPECT_EQ(Pixel(file, 4 * 8 + 1, 16 + 2), Tile(24, 1, 2));
    EXPECT_EQ(Pixel(file, 5 * 8 + 1, 16 + 2), kBackground);
}

TEST_F(ViewCli, APngOutputHoldsTheBmpOutputsPixels) {
    struct Case {
        std::vector<std::string> args;  // after the output name
        const char* command;
    };
    const Case cases[] = {
        {{}, "render"},
        {{"--zoom", "2", "--grid", "--png-level", "9"}, "render"},
        {{"--tab", "group:0", "--png-level", "0"}, "render"},
        {{"--console"}, "render"},
        {{}, "tiles-bmp"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> bmp = {c.command, dir / "p", "--out", dir / "x.bmp"};
        std::vector<std::string> png = {c.command, dir / "p", "--out", dir / "x.PNG"};
        bmp.insert(bmp.end(), c.args.begin(), c.args.end());
        png.insert(png.end(), c.args.begin(), c.args.end());
        if (c.args.size() >= 2 && c.args[c.args.size() - 2] == "--png-level") bmp.resize(bmp.size() - 2);
        const CliResult rb = Run(bmp), rp = Run(png);
        ASSERT_EQ(rb.status, 0) << rb.err;
        ASSERT_EQ(rp.status, 0) << rp.err;
        const Bytes file = ReadFile(dir / "x.PNG");
        ASSERT_GT(file.size(), 8u);
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
        int width = 0;
        const Bytes bmpFile = ReadFile(dir / "x.bmp");
        EXPECT_EQ(PngPixels(file, width), BmpPixels(bmpFile)) << c.command << " " << c.args.size();
        EXPECT_EQ(width, int(GetLE32(&bmpFile[18])));
    }
}

TEST_F(ViewCli, ThePngLevelChoosesHowHardToCompress) {
    std::vector<size_t> sizes;
    for (const char* level : {"0", "9"}) {
        const CliResult r = Run({"render", dir / "p", "--out", dir / "m.png", "--zoom", "2", "--png-level", level});
        ASSERT_EQ(r.status, 0) << r.err;
        sizes.push_back(ReadFile(dir / "m.png").size());
    }
    // Level 0 stores: at least one byte a pixel of the 48 x 32 indexed picture.
    EXPECT_GE(sizes[0], 48u * 32u);
    EXPECT_LT(sizes[1], sizes[0]);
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
        {{"render", dir / "p", "--out", dir / "x.png", "--png-level", "10"}, 2, "--png-level is 0 to 9"},
        {{"tiles-bmp", dir / "p", "--out", dir / "x.png", "--png-level", "-1"}, 2, "--png-level is 0 to 9"},
        {{"render", dir / "p", "--out", dir / "x.bmp", "--png-level", "5"}, 2, "--png-level is for a .png output"},
        {{"tiles-bmp", dir / "missing", "--out", dir / "x.bmp"}, 1, ""},
    };
    for (const Case& c : cases) {
        const CliResult r = Run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[4];
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_FALSE(FileExists(dir / "x.bmp"));
        EXPECT_FALSE(FileExists(dir / "x.png"));
    }
}

TEST(ViewCliHuge, AMapPastFourGiBOfBmpIsRefusedNamingPngAndLoadsForEverythingElse) {
    // 10 x 20000 cells of 8 x 4096 tiles: 80 x 81920000 pixels, 26 GB as a BMP file and far
    // past what the window's work surface takes; loading it draws nothing.
    TempDir dir;
    WriteFile(dir / "p.qnt", QntFile(3, 8, 4096));
    Bytes map(20 + size_t(10) * 20000 * 16, 0);
    map[0] = 'Q', map[1] = 'N', map[2] = 'M', map[5] = 3;
    PutLE32(&map[8], 10);
    PutLE32(&map[12], 20000);
    PutLE16(&map[20 + (size_t(15000) * 10 + 4) * 16], 2);
    WriteFile(dir / "p.qnm", map);
    for (const char* ext : {".qno", ".qng"}) {
        Bytes store(16, 0);
        store[0] = 'Q', store[1] = 'N', store[2] = ext[3] == 'o' ? 'O' : 'G', store[5] = 3;
        WriteFile(dir / (std::string("p") + ext), store);
    }
    const CliResult info = RunCli({"info", dir / "p"}, dir / "config");
    EXPECT_EQ(info.status, 0) << info.err;
    const CliResult r = RunCli({"render", dir / "p", "--out", dir / "big.bmp"}, dir / "config");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The picture is larger than a BMP file can hold (4 GiB): save it as a .png file"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("too large to be shown"), std::string::npos) << r.err;
    EXPECT_FALSE(FileExists(dir / "big.bmp"));
}

}  // namespace
}  // namespace qnm::test
