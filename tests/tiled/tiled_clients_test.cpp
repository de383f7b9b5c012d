// The programs of the Tiled world read what the export writes, as they are: tmxrasterizer draws
// each field alone and both together pixel for pixel as quenmark-cli render does (its empty
// cells, transparent there, count as the background), tiled --export-map json reads our gids,
// and tiled --export-map tmx writes the map back in its own words (every encoding, tilesets
// external or embedded), which the import reads to the same cells. Each program runs under a
// timeout, headless (QT_QPA_PLATFORM=offscreen).

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <tuple>
#include <cstdlib>

#include "child_process.h"
#include "cli_runner.h"
#include "document/io/png_reader.h"
#include "fake_port.h"
#include "project_io.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"
#include "tiled_fixture.h"

namespace qnm::test {
namespace {

using namespace std::chrono_literals;

// Runs the installed Tiled programs as child processes on maps exported by the project's own code,
// then compares their output with the project's rendering, gids or cells. Each test has its own
// fixture, and the folder it holds takes the exported set, the programs' output and log, and the
// home and runtime directories they are given. SetUp has to find both programs first, and a test
// without them is skipped. Run starts a Tiled program and Cli the command line, while Pixels
// brings PNGs of either kind to one form. The free functions reduce layers to plain vectors, so a
// test ends in comparing two of them.
class TiledClients : public ::testing::Test {
protected:
    void SetUp() override {
        rasterizer_ = FindProgram("tmxrasterizer");
        tiled_ = FindProgram("tiled");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the tests can use
        // both paths without checking them again.
        if (rasterizer_.empty() || tiled_.empty())
            GTEST_SKIP() << "tmxrasterizer or tiled is not installed (Debian package tiled; ./setup.sh deps)";
        ::mkdir((dir / "runtime").c_str(), 0700);
        ::mkdir((dir / "home").c_str(), 0700);
    }

    // Runs a Qt program of the tiled package headless; its exit status, or nothing when it had
    // to be killed after the timeout (they can hang on damaged data).
    std::optional<int> Run(std::vector<std::string> argv) {
        // getenv gives null when PATH is unset, and a std::string can't be built from null, hence
        // the fallback below.
        const char* path = std::getenv("PATH");
        // HOME and XDG_RUNTIME_DIR name the folders made in SetUp, so what a program looks up or
        // stores under them stays with the test.
        const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + (dir / "runtime"),
                                              "HOME=" + (dir / "home"),
                                              std::string("PATH=") + (path ? path : "/usr/bin:/bin")};
        return RunProgram(argv, env, dir / "clients.log", 60s);
    }
    std::string Log() { const Bytes b = ReadFile(dir / "clients.log"); return std::string(b.begin(), b.end()); }

    CliResult Cli(const std::vector<std::string>& args) { return RunCli(args, dir / "config"); }

    // A PNG file as 0xRRGGBB per pixel; transparent pixels become background.
    static std::vector<uint32_t> Pixels(const std::string& path, uint32_t background, uint32_t* w, uint32_t* h) {
        const Bytes file = ReadFile(path);
        PngDecoded d = DecodePng(file.data(), file.size(), path);
        // An ASSERT can't be used in a function that returns a value. The failure is recorded here
        // and the next line leaves with an empty vector, w and h untouched.
        EXPECT_TRUE(d.picture) << d.message;
        if (!d.picture) return {};
        const PngPicture& p = *d.picture;
        *w = p.width;
        *h = p.height;
        std::vector<uint32_t> out(size_t(p.width) * p.height);
        for (size_t i = 0; i < out.size(); ++i) {
            if (p.indexed) {
                // An indexed picture is looked up in its palette alone; background plays no part,
                // so index 0 shows as the palette's own first colour.
                const auto& c = p.plte[p.indices[i]];
                out[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
            } else {
                const uint8_t* c = p.rgba.data() + i * 4;
                // Alpha 0 marks a cell where nothing was drawn. Its colour bytes mean nothing
                // then, so the caller's background stands in for them.
                out[i] = c[3] == 0 ? background : uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
                // The marker has its top byte set, which no 0xRRGGBB value has: a pixel of alpha
                // 128 becomes 0xFF000000 and differs even from black, 0x000000.
                if (c[3] != 0 && c[3] != 255) out[i] = 0xFF000000u;  // half see-through: never ours
            }
        }
        return out;
    }

    TempDir dir;
    std::string rasterizer_, tiled_;
};

// How many pixels differ, and where the first one is.
std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, uint32_t w) {
    if (a.size() != b.size()) return "sizes differ";
    size_t count = 0, first = 0;
    // The count goes up only where the pixels differ, because && stops before it otherwise.
    // `first` is therefore set once, at the first difference.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    // Turns the index back into a position: with w = 104, index 210 is (2, 2). Two empty vectors
    // have returned by now, so a width of 0 is not divided by.
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % w) + ", " +
           std::to_string(first / w) + ")";
}

TEST_F(TiledClients, TmxrasterizerDrawsEachFieldAndBothAsTheRenderDoes) {
    Project project = FourLineProject(13, 9);
    project.mapData.At(2, 1).fieldB = 40;  // beyond the 21 tiles: drawn as nothing, written empty
    ASSERT_TRUE(SaveProject(project, dir / "p"));
    // Masked to 24 bits to match the form Pixels returns; a set top byte would make every empty
    // cell differ.
    const uint32_t background = project.tileHeader.Colour(0) & 0xFFFFFF;
    for (const char* encoding : {"csv", "base64", "zlib", "gzip"}) {
        SCOPED_TRACE(encoding);
        const CliResult exported = Cli({"export-tmx", dir / "p", "--out", dir / "map.tmx", "--encoding", encoding});
        ASSERT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.err, "Notice: 1 cells show tiles beyond the tile set; written empty (first at 2, 1)\n");
        const struct {
            std::vector<std::string> layers;
            const char* tab;
        } views[] = {{{"Field B"}, "fieldB"}, {{"Field A"}, "fieldA"}, {{"Field B", "Field A"}, "combined"}};
        for (const auto& view : views) {
            SCOPED_TRACE(view.tab);
            // Smoothing could blend neighbouring pixels, and the comparison below allows no
            // difference at all.
            std::vector<std::string> argv = {rasterizer_, "--no-smoothing"};
            for (const std::string& l : view.layers) argv.insert(argv.end(), {"--show-layer", l});
            argv.insert(argv.end(), {dir / "map.tmx", dir / "tiled.png"});
            ASSERT_EQ(Run(argv), std::optional<int>(0)) << Log();
            // Zoom 1 gives one output pixel per map pixel, so 13 x 9 cells of 8 pixels come out as
            // 104 x 72 in both pictures.
            const CliResult render = Cli({"render", dir / "p", "--out", dir / "ours.png", "--tab", view.tab, "--zoom", "1"});
            ASSERT_EQ(render.status, 0) << render.err;
            uint32_t tw = 0, th = 0, ow = 0, oh = 0;
            const std::vector<uint32_t> theirs = Pixels(dir / "tiled.png", background, &tw, &th);
            const std::vector<uint32_t> ours = Pixels(dir / "ours.png", background, &ow, &oh);
            // These checks are fatal and come before the pixels. A PNG that didn't decode leaves
            // its width at 0 and stops the test here, where two empty vectors would otherwise
            // compare as equal. They also catch a swapped width and height, which the vector sizes
            // alone can't show.
            ASSERT_EQ(tw, 13u * 8);
            ASSERT_EQ(th, 9u * 8);
            ASSERT_EQ(ow, tw);
            ASSERT_EQ(oh, th);
            EXPECT_EQ(Difference(theirs, ours, tw), "");
        }
    }
}

// The numbers of the JSON array that follows `"data":[` at `at`.
std::vector<uint32_t> JsonArray(const std::string& json, size_t at) {
    std::vector<uint32_t> out;
    size_t p = json.find('[', at) + 1;
    while (p < json.size() && json[p] != ']') {
        char* end = nullptr;
        // Flips sit in the top bits of a gid, so the number needs all 32 bits unsigned: 2147483653
        // is gid 5 with the highest bit set.
        out.push_back(uint32_t(std::strtoul(json.c_str() + p, &end, 10)));
        // p moves on by what strtoul consumed, so the array must hold nothing but decimal numbers
        // and the separators skipped below.
        p = size_t(end - json.c_str());
        while (p < json.size() && (json[p] == ',' || json[p] == ' ' || json[p] == '\n')) ++p;
    }
    return out;
}

TEST_F(TiledClients, TiledReadsTheLayersGidsSpritesAndProperties) {
    Project project = FourLineProject(11, 7, 21, true, true);
    FakePort port;
    DiskFiles files;
    ASSERT_TRUE(ExportTiledMap(project, port, files, dir / "map.tmx"));
    // The searches below look for exact text such as "data":[ with no space in it, which holds
    // only for minimized JSON.
    ASSERT_EQ(Run({tiled_, "--minimize", "--export-map", "json", dir / "map.tmx", dir / "map.json"}),
              std::optional<int>(0))
        << Log();
    const Bytes bytes = ReadFile(dir / "map.json");
    const std::string json(bytes.begin(), bytes.end());
    // Each tile layer's object has its "data" before its "name".
    std::map<std::string, std::vector<uint32_t>> layers;
    for (size_t at = json.find("\"data\":["); at != std::string::npos; at = json.find("\"data\":[", at + 1)) {
        // 8 is the length of the searched text itself, so `name` is the index of the first letter
        // of the layer's name.
        const size_t name = json.find("\"name\":\"", at) + 8;
        layers[json.substr(name, json.find('"', name) - name)] = JsonArray(json, at);
    }
    ASSERT_EQ(layers.size(), 4u) << json.substr(0, 400);
    for (const auto& [name, layer, priority] :
         {std::tuple{"Field B", Layer::FieldB, false}, std::tuple{"Field B priority", Layer::FieldB, true},
          std::tuple{"Field A", Layer::FieldA, false}, std::tuple{"Field A priority", Layer::FieldA, true}}) {
        SCOPED_TRACE(name);
        std::vector<uint32_t> expected;
        for (const MapCell& c : project.mapData) {
            // A cell's prop keeps Field B's bits in its low byte and Field A's in its high byte:
            // 0x0503 gives 3 for Field B and 5 for Field A.
            const uint8_t bits = uint8_t(layer == Layer::FieldB ? c.prop : c.prop >> 8);
            const uint16_t tile = layer == Layer::FieldB ? c.fieldB : c.fieldA;
            // A priority layer has a gid only where the cell's priority bit is set and 0
            // elsewhere; the plain layer holds the cells of both kinds.
            expected.push_back(priority && !(bits & kPriority) ? 0 : GidOf(tile, bits, 21));
        }
        EXPECT_EQ(layers[name], expected);
    }
    EXPECT_NE(json.find("\"name\":\"Sprites\""), std::string::npos);
    EXPECT_NE(json.find("{\"name\":\"quenmark.flags\",\"type\":\"file\",\"value\":\"map_flags.csv\"}"),
              std::string::npos);
    // The text has no closing brace, so a sprite number that merely starts with 2 matches as well.
    EXPECT_NE(json.find("\"name\":\"sprite\",\"type\":\"int\",\"value\":2"), std::string::npos);
}

// What a cell of a layer holds once imported: the tile, its flips and priority.
struct FieldCell {
    uint16_t tile;
    uint8_t bits;
    friend bool operator==(const FieldCell&, const FieldCell&) = default;
};

std::vector<FieldCell> Field(const MapGrid& grid, Layer layer) {
    std::vector<FieldCell> out;
    for (const MapCell& c : grid) {
        const uint16_t tile = layer == Layer::FieldB ? c.fieldB : c.fieldA;
        const uint8_t bits = uint8_t(layer == Layer::FieldB ? c.prop : c.prop >> 8) & 7;
        // An empty cell is written as gid 0, which carries no flips or priority. Bits the project
        // has on tile 0 can't come back, so they are dropped on both sides before comparing.
        out.push_back(tile == 0 ? FieldCell{0, 0} : FieldCell{tile, bits});
    }
    return out;
}

TEST_F(TiledClients, WhatTiledWritesBackImportsToTheSameCells) {
    const Project project = FourLineProject(12, 8, 21, true, true);
    std::vector<LayerEncoding> encodings = {LayerEncoding::Csv, LayerEncoding::Base64, LayerEncoding::Zlib,
                                            LayerEncoding::Gzip};
    if (HasZstd()) encodings.push_back(LayerEncoding::Zstd);
    for (const LayerEncoding encoding : encodings) {
        for (const bool embed : {false, true}) {
            SCOPED_TRACE(std::string(LayerEncodingName(encoding)) + (embed ? " embedded" : ""));
            FakePort port;
            DiskFiles files;
            ASSERT_TRUE(ExportTiledMap(project, port, files, dir / "map.tmx", {encoding, 9}));
            std::vector<std::string> argv = {tiled_, "--export-map", "tmx"};
            if (embed) argv.push_back("--embed-tilesets");
            argv.insert(argv.end(), {dir / "map.tmx", dir / "again.tmx"});
            ASSERT_EQ(Run(argv), std::optional<int>(0)) << Log();
            const Bytes again = ReadFile(dir / "again.tmx");
            const std::string text(again.begin(), again.end());
            if (encoding != LayerEncoding::Csv) {
                EXPECT_NE(text.find(std::string("encoding=\"base64\"")), std::string::npos);
            }
            // Both sides are bools: the reference to the external tileset has to be missing when
            // embedding and present when not.
            EXPECT_EQ(text.find("source=\"map.tsx\"") == std::string::npos, embed);
            Project back;
            // The streamed text is evaluated only when the import fails, so back() is not called
            // on an empty list after a success.
            ASSERT_TRUE(ImportTiledProject(back, port, files, dir / "again.tmx", {})) << port.Texts().back();
            EXPECT_EQ(Field(back.mapData, Layer::FieldB), Field(project.mapData, Layer::FieldB));
            EXPECT_EQ(Field(back.mapData, Layer::FieldA), Field(project.mapData, Layer::FieldA));
            for (size_t i = 0; i < project.mapData.size(); ++i) {
                ASSERT_EQ(back.mapData[i].sprite, project.mapData[i].sprite) << i;
                ASSERT_EQ(back.mapData[i].flags, project.mapData[i].flags) << i;
                ASSERT_EQ(back.mapData[i].specials, project.mapData[i].specials) << i;
            }
            // Tiled counts every cell of the tileset's image, so an embedded tileset brings the
            // padding after the last tile along: blank tiles after ours.
            ASSERT_GE(back.tileData.size(), project.tileData.size());
            // This form of std::equal reads as many bytes from the second range as the first one
            // has, which is why the size check before it is fatal.
            EXPECT_TRUE(std::equal(project.tileData.begin(), project.tileData.end(), back.tileData.begin()));
            // The sheet holds 20 tiles in rows of 16, so its image has 2 rows, 32 places. With the
            // blank tile 0 in front that makes 33 when embedded, against 20 + 1 = 21 by the
            // tileset's own count.
            EXPECT_EQ(back.tileHeader.count, embed ? 33 : 21);
            EXPECT_TRUE(std::all_of(back.tileData.begin() + ptrdiff_t(project.tileData.size()), back.tileData.end(),
                                    [](uint8_t p) { return p == 0; }));
        }
    }
}

}  // namespace
}  // namespace qnm::test
