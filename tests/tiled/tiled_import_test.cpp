// File > Import Tiled Map over TMX files the tests write: every layer encoding, tilesets
// embedded and external with their firstgids, a gap between them, margin and spacing, the
// rules that choose the layers, priority layers, sprites and the cells' values, the dedupe,
// the PNG import's rules for the pixels, and each refusal, after which nothing has changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "document/io/project_disk.h"
#include "fake_port.h"
#include "png_file.h"
#include "project_compare.h"
#include "tiled/tiled_import.h"
#include "tiled/tiled_map.h"
#include "tiled_fixture.h"

namespace qnm::test {
namespace {

// Tile k of sheet A: line k % 4, colours that make every mirroring differ.
uint8_t PixelA(uint32_t k, uint32_t x, uint32_t y) { return uint8_t((k % 4) * 16 + (x + 2 * y + k) % 15 + 1); }
// Tile k of sheet B: line 3, other colours.
uint8_t PixelB(uint32_t k, uint32_t x, uint32_t y) { return uint8_t(48 + (3 * x + y + 5 * k) % 15 + 1); }

// Holds a temporary folder with two sheets, a fake port that records messages and supplies
// answers, and the project that the imports fill. A test takes the standard map from Map(),
// changes what it is about, and passes it to Import, which writes the files and runs the real
// importer on them. The project lives through the whole test, so a later import meets whatever the
// earlier one left.
class TiledImportTest : public ::testing::Test {
protected:
    TiledImportTest() {
        // Sheet A: 4 x 2 tiles, no margin; sheet B: 2 x 2 tiles, margin 2, spacing 1, three used.
        WriteFile(dir / "a.png", IndexedSheet(4, 2, 0, 0, PixelA, LinePalette()));
        // The sheet is 21 x 21 pixels, and its margin and spacing hold the fill index 63. A reader
        // that ignored either would cut the tiles at the wrong place and get other pixels.
        WriteFile(dir / "b.png", IndexedSheet(2, 2, 2, 1, PixelB, LinePalette()));
    }

    // An external tileset at the default firstgid 1. It gives no tilecount, so the number of its
    // tiles, eight, has to come from the size of the image.
    TestTileset SheetA() const {
        TestTileset t;
        t.tsx = "a.tsx";
        t.name = "A";
        t.image = "a.png";
        return t;
    }
    // With no TSX name this tileset is embedded in the map. Its tilecount of 3 leaves the sheet's
    // fourth place unused, so the importer must not count places in the image alone.
    TestTileset SheetB(uint32_t firstGid) const {
        TestTileset t;
        t.firstGid = firstGid;
        t.name = "B";
        t.image = "b.png";
        t.margin = 2;
        t.spacing = 1;
        t.tileCount = 3;
        return t;
    }
    // A 4 x 3 map over sheet A with one layer "Field B".
    TestMap Map(std::vector<uint32_t> gids = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0x80000001u, 0x40000002u, 0xC0000003u}) const {
        // The default gids show the eight tiles of sheet A once, then an empty cell, then tiles 1,
        // 2 and 3 flipped horizontally, vertically and both ways. The list must have 12 entries to
        // fit the 4 x 3 map, unless a test wants the wrong count.
        TestMap m;
        m.width = 4;
        m.height = 3;
        m.tilesets = {SheetA()};
        m.layers = {{"Field B", std::move(gids)}};
        return m;
    }

    // Imports map as m.tmx, the open project's unsaved work given up.
    bool Import(const TestMap& map, const TiledImportOptions& options = {}) {
        WriteTmx(dir.path(), "m.tmx", map);
        // The question about unsaved work comes only for a modified project. A Yes is queued just
        // for that case; queued without a question, it could answer a later one that the test
        // expects to be refused.
        if (project.modified.IsModified()) port.answers.push_back(Answer::Yes);
        return ImportTiledProject(project, port, files, dir / "m.tmx", options);
    }
    // Gives an empty string when nothing was reported, so it can be streamed into a failed
    // assertion without reading the back of an empty list.
    std::string LastMessage() const { return port.messages.empty() ? "" : port.messages.back().text; }

    // The pixels of project tile t.
    std::vector<uint8_t> Tile(uint16_t t) const {
        // A tile is 64 bytes, one per pixel, row by row. t must be below the project's tile count,
        // or the range runs past the data.
        return std::vector<uint8_t>(project.tileData.begin() + t * 64, project.tileData.begin() + t * 64 + 64);
    }
    // Computes the expected pixels from the same function that drew the sheet, in the order Tile
    // returns them, so the two vectors can be compared directly.
    static std::vector<uint8_t> SheetTile(TilePixelsOf f, uint32_t k) {
        std::vector<uint8_t> out(64);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) out[y * 8 + x] = f(k, x, y);
        return out;
    }

    TempDir dir;
    DiskFiles files;
    FakePort port;
    Project project;
};

TEST_F(TiledImportTest, EveryEncodingOfTheLayerDataGivesTheSameCells) {
    struct Case {
        const char* name;
        LayerEncoding encoding;
        bool tileElements;
    };
    // The last encoding in the table is a placeholder: with tileElements set, TmxText writes one
    // element per cell and doesn't look at the encoding.
    std::vector<Case> cases = {{"csv", LayerEncoding::Csv, false},     {"base64", LayerEncoding::Base64, false},
                               {"zlib", LayerEncoding::Zlib, false},   {"gzip", LayerEncoding::Gzip, false},
                               {"elements", LayerEncoding::Csv, true}};
    // Zstandard is tried only when the build supports it; the other encodings are required
    // everywhere.
    if (HasZstd()) cases.push_back({"zstd", LayerEncoding::Zstd, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMap m = Map();
        m.layers[0].encoding = c.encoding;
        m.layers[0].tileElements = c.tileElements;
        ASSERT_TRUE(Import(m)) << LastMessage();
        ASSERT_EQ(project.mapData.Width(), 4u);
        ASSERT_EQ(project.mapData.Height(), 3u);
        // Sheet A starts at gid 1 and tile 0 is reserved, so the tile numbers equal the gids with
        // the flip bits removed: 0xC0000003 becomes tile 3 with both flips.
        const uint16_t tiles[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};
        const uint8_t flips[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, kFlipH, kFlipV, kFlipH | kFlipV};
        for (size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(project.mapData[i].fieldB, tiles[i]) << i;
            // An exact comparison of the whole of prop, so it also proves that the priority bits
            // and field A's high byte stay clear when the map has just one layer.
            EXPECT_EQ(project.mapData[i].prop, flips[i]) << i;
            EXPECT_EQ(project.mapData[i].fieldA, 0) << i;
        }
        // Eight tiles from the sheet and the empty tile 0 in front of them. Sheet tiles count from
        // 0, hence the t - 1 below.
        EXPECT_EQ(project.tileHeader.count, 9);
        for (uint16_t t = 1; t <= 8; ++t) EXPECT_EQ(Tile(t), SheetTile(PixelA, t - 1u)) << t;
        EXPECT_TRUE(std::all_of(project.tileData.begin(), project.tileData.begin() + 64, [](uint8_t p) { return p == 0; }));
    }
}

TEST_F(TiledImportTest, TilesetsFollowEachOtherByFirstGidWithTheirMarginAndSpacing) {
    // 0x80000015 is gid 21 flipped horizontally. Gids 20 to 22 are sheet B's three tiles, and they
    // become project tiles 9 to 11: the gap in the gids leaves no gap in the tile set.
    TestMap m = Map({1, 8, 20, 22, 0, 0, 0, 0, 0, 0, 0, 0x80000015u});
    m.tilesets.push_back(SheetB(20));  // gids 9 to 19 are in no tileset
    ASSERT_TRUE(Import(m)) << LastMessage();
    // Sheet A's eight tiles are 1 to 8, sheet B's three (of its four places) 9 to 11.
    EXPECT_EQ(project.tileHeader.count, 12);
    for (uint16_t t = 9; t <= 11; ++t) EXPECT_EQ(Tile(t), SheetTile(PixelB, t - 9u)) << t;
    EXPECT_EQ(project.mapData[0].fieldB, 1);
    EXPECT_EQ(project.mapData[1].fieldB, 8);
    EXPECT_EQ(project.mapData[2].fieldB, 9);
    EXPECT_EQ(project.mapData[3].fieldB, 11);
    EXPECT_EQ(project.mapData[11].fieldB, 10);
    EXPECT_EQ(project.mapData[11].prop, kFlipH);
    // The palette is the sheets' (the first indexed one's, which the second agrees with).
    EXPECT_EQ(project.tileHeader.palette, LinePalette());
}

// Each layer is filled with a single gid of its own, so one cell tells which layer a field was
// taken from. The expected values are field B first, then field A.
TEST_F(TiledImportTest, TheFieldsAreTheNamedLayersTheGivenOnesOrTheFirstTwo) {
    const std::vector<uint32_t> one(12, 1), two(12, 2), three(12, 3), four(12, 4);
    struct Case {
        const char* what;
        std::vector<TestLayer> layers;
        LayerChoice choice;
        uint16_t fieldB, fieldA;
    };
    // Three rules show here. A name given in the choice beats a layer called Field B. Once one
    // field layer is found by name, the other stays empty instead of falling back on Back. Without
    // names or a choice the first two ordinary layers are taken in file order, so Top becomes
    // field A because the priority layer between is passed over.
    const Case cases[] = {
        {"named, in any order", {{"Back", one}, {"Field A", two}, {"Field B", three}}, {}, 3, 2},
        {"only Field A named", {{"Back", one}, {"Field A", two}}, {}, 0, 2},
        {"given", {{"Field B", one}, {"Ground", two}, {"Top", three}}, {true, "Ground", "Top"}, 2, 3},
        {"given, Field B left empty", {{"Ground", one}, {"Top", two}}, {true, "", "Top"}, 0, 2},
        {"the first two, priority layers aside", {{"Ground", one}, {"Ground priority", two}, {"Top", three}}, {}, 1, 3},
        {"a single layer", {{"Ground", four}}, {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMap m = Map();
        m.layers = c.layers;
        TiledImportOptions options;
        options.layers = c.choice;
        ASSERT_TRUE(Import(m, options)) << LastMessage();
        // Cell 5 stands for the whole layer, as all its cells are alike. A field without a layer
        // reads 0, the empty tile.
        EXPECT_EQ(project.mapData[5].fieldB, c.fieldB);
        EXPECT_EQ(project.mapData[5].fieldA, c.fieldA);
    }
}

TEST_F(TiledImportTest, PriorityLayersSetThePriorityBitWhereTheyHoldATile) {
    TestMap m = Map();
    // A priority layer counts only by where it holds a tile, not by which tile: 7 lies over tile 3
    // and still marks it. The 9 in Field A priority is beyond sheet A's eight tiles and the import
    // still succeeds.
    m.layers.push_back({"Field B priority", {1, 0, 7, 0, 0, 0, 0, 0, 0, 0x80000001u, 0, 5}});
    m.layers.push_back({"Field A", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40000003u}});
    m.layers.push_back({"Field A priority", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}});
    ASSERT_TRUE(Import(m)) << LastMessage();
    // Field B's bits are in the low byte and field A's in the high byte. In the last cell both
    // fields hold a flipped tile under a priority tile, so both bytes are filled: field B has both
    // flips and priority, field A the vertical flip and priority.
    const uint16_t props[] = {kPriority, kPriority << 8, kPriority, 0, 0, 0, 0, 0, 0, kFlipH | kPriority, kFlipV,
                              uint16_t(kFlipH | kFlipV | kPriority | (kFlipV | kPriority) << 8)};
    for (size_t i = 0; i < 12; ++i) EXPECT_EQ(project.mapData[i].prop, props[i]) << i;
    // A priority cell over an empty cell sets nothing there.
    EXPECT_EQ(project.mapData[8].prop, 0);
}

TEST_F(TiledImportTest, TheSpritesGroupFillsTheSpriteLayerAndTheValueFilesTheFlagsAndSpecials) {
    TestMap m = Map();
    // Positions are in pixels and are rounded down to cells: 31.5, 23.9 is column 3, row 2. 65535
    // is the largest number a cell's sprite can hold. Object 4 has no sprite property and sets
    // nothing, and object 5 at x 40 would be in column 5 of a map four cells wide.
    m.after =
        "<objectgroup name=\"Sprites\">"
        "<object id=\"1\" x=\"8\" y=\"0\"><properties><property name=\"sprite\" type=\"int\" value=\"2\"/>"
        "</properties><point/></object>"
        "<object id=\"2\" x=\"31.5\" y=\"23.9\"><properties><property name=\"sprite\" value=\"65535\"/></properties></object>"
        "<object id=\"3\" x=\"0\" y=\"16\" width=\"8\" height=\"8\" gid=\"1\"><properties>"
        "<property name=\"sprite\" type=\"int\" value=\"1\"/></properties></object>"
        "<object id=\"4\" x=\"0\" y=\"0\"/>"
        "<object id=\"5\" x=\"40\" y=\"4\"><properties><property name=\"sprite\" value=\"1\"/></properties></object>"
        "</objectgroup>"
        "<objectgroup name=\"Other\"><object id=\"6\" x=\"16\" y=\"16\"><properties>"
        "<property name=\"sprite\" value=\"1\"/></properties></object></objectgroup>\n";
    // The map names its value files through these two properties, by names relative to its own
    // folder.
    m.properties = "<property name=\"quenmark.flags\" type=\"file\" value=\"m_flags.csv\"/>"
                   "<property name=\"quenmark.specials\" type=\"file\" value=\"m_specials.csv\"/>";
    // One line per row of cells. The flags end with the largest 32-bit value, and the specials use
    // spaces after commas and CRLF line ends, so the reader has to accept both.
    const std::string flags = "0,1,2,3\n4,5,6,7\n8,9,10,4294967295\n";
    const std::string specials = "1, 0, 0, 0\r\n0,0,0,0\r\n0,0,0,9\r\n";
    WriteFile(dir / "m_flags.csv", Bytes(flags.begin(), flags.end()));
    WriteFile(dir / "m_specials.csv", Bytes(specials.begin(), specials.end()));
    ASSERT_TRUE(Import(m)) << LastMessage();
    EXPECT_EQ(project.mapData.At(1, 0).sprite, 2);
    EXPECT_EQ(project.mapData.At(3, 2).sprite, 65535);
    // A tile object stands on its bottom edge: y 16 with height 8 is the cell above.
    EXPECT_EQ(project.mapData.At(0, 1).sprite, 1);
    EXPECT_EQ(project.mapData.At(0, 0).sprite, 0);
    EXPECT_EQ(project.mapData.At(2, 2).sprite, 0);  // only the "Sprites" group counts
    // A sprite outside the map doesn't stop the import: it succeeded above, and the loss is
    // reported with a count and the place of the first one.
    EXPECT_EQ(LastMessage(), "1 sprites lie outside the map; left out (first at pixel 40, 4)");
    // Cell i carries the value i, which would expose swapped rows and columns; the last cell has
    // its own value and is checked apart.
    for (uint32_t i = 0; i < 11; ++i) EXPECT_EQ(project.mapData[i].flags, i);
    EXPECT_EQ(project.mapData[11].flags, 4294967295u);
    EXPECT_EQ(project.mapData[0].specials, 1u);
    EXPECT_EQ(project.mapData[11].specials, 9u);
    EXPECT_EQ(project.mapData[5].specials, 0u);
}

TEST_F(TiledImportTest, DedupeKeepsEachTileOnceWithTheCellsFlipsCombined) {
    // Sheet C: tile 0, tile 0 mirrored left-right, tile 0 again, a blank tile.
    const auto pixel = [](uint32_t k, uint32_t x, uint32_t y) -> uint8_t {
        if (k == 3) return 16;  // colour 0 of line 1
        // 7 - x reads the row backwards, which gives the left-right mirror image. Tile 2 falls
        // through to the plain tile and so repeats tile 0.
        return PixelA(0, k == 1 ? 7 - x : x, y);
    };
    // The unary plus turns the lambda into the plain function pointer that IndexedSheet takes,
    // which works only while the lambda captures nothing.
    WriteFile(dir / "c.png", IndexedSheet(4, 1, 0, 0, +pixel, LinePalette()));
    TestMap m = Map({1, 2, 3, 4, 0x80000002u, 0x80000001u, 0, 0, 0, 0, 0, 0});
    m.tilesets[0].image = "c.png";
    m.tilesets[0].tsx = "c.tsx";
    struct Case {
        DedupeMode mode;
        uint16_t count;
        std::vector<uint16_t> cells;  // per cell: tile, then prop
    };
    // None keeps all four tiles, 5 with the empty one. Exact merges gid 3 into tile 1 and the
    // blank tile into tile 0, although its pixels are 16 and not 0. Flips also folds the mirrored
    // gid 2 into tile 1 with a horizontal flip. The cell 0x80000002 flips that mirror image again,
    // so the two flips cancel and its prop is 0.
    const Case cases[] = {
        {DedupeMode::None, 5, {1, 0, 2, 0, 3, 0, 4, 0, 2, kFlipH, 1, kFlipH}},
        {DedupeMode::Exact, 3, {1, 0, 2, 0, 1, 0, 0, 0, 2, kFlipH, 1, kFlipH}},
        {DedupeMode::Flips, 2, {1, 0, 1, kFlipH, 1, 0, 0, 0, 1, 0, 1, kFlipH}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        TiledImportOptions options;
        options.dedupe = c.mode;
        ASSERT_TRUE(Import(m, options)) << LastMessage();
        EXPECT_EQ(project.tileHeader.count, c.count);
        // Only the first six cells are compared; the other six are empty in the map.
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(project.mapData[i].fieldB, c.cells[i * 2]) << i;
            EXPECT_EQ(project.mapData[i].prop, c.cells[i * 2 + 1]) << i;
        }
    }
}

TEST_F(TiledImportTest, TruecolourTilesetsArePackedIntoTheLinesGiven) {
    // Two tiles of different colours on a black background, one of them blank.
    std::vector<uint32_t> argb(24 * 8, 0xFF000000u);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            argb[y * 24 + x] = x == y ? 0xFFFF0000u : 0xFF000000u;
            argb[y * 24 + 8 + x] = x > y ? 0xFF00FF00u : 0xFF0000FFu;
        }
    WriteFile(dir / "t.png", EncodeRgbaPng(24, 8, argb, PngKind::Rgb));
    TestMap m = Map({1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.tilesets[0].image = "t.png";
    m.tilesets[0].tsx = "t.tsx";
    // All the colours fit in one line, so with two lines given the packer is expected to stay in
    // the first, 3, and not touch 1.
    for (const std::vector<int>& lines : {std::vector<int>{2}, std::vector<int>{3, 1}}) {
        TiledImportOptions options;
        options.lines = lines;
        ASSERT_TRUE(Import(m, options)) << LastMessage();
        ASSERT_EQ(project.tileHeader.count, 4);  // every tile kept, the blank one too
        for (uint16_t t = 1; t <= 2; ++t)
            for (uint8_t p : Tile(t))
                if (p & 15) {
                    // Pixels of colour 0 are passed over, as the test makes no claim about which
                    // line they carry.
                    EXPECT_EQ(p >> 4, lines[0]) << "tile " << t;
                }
        EXPECT_EQ(project.mapData[2].fieldB, 3);
    }
}

TEST_F(TiledImportTest, AnIndexedTileMixingLinesIsRefusedUnlessRepacked) {
    const auto pixel = [](uint32_t k, uint32_t x, uint32_t y) -> uint8_t {
        return uint8_t(k == 1 && x == 7 && y == 7 ? 17 : 1 + (x + y) % 3);
    };
    WriteFile(dir / "x.png", IndexedSheet(2, 1, 0, 0, +pixel, LinePalette()));
    TestMap m = Map({1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.tilesets[0].image = "x.png";
    m.tilesets[0].tsx = "x.tsx";
    EXPECT_FALSE(Import(m));
    // The message goes from the outside in: the TSX file, the tileset with its image, then the
    // image and the tile. The tile is given by its top left pixel, so the second tile is at 8, 0.
    EXPECT_EQ(LastMessage(), dir / "x.tsx" + "\nTileset \"A\" (" + dir / "x.png" + "): " + dir / "x.png" +
                                 "\nThe tile at 8, 0 uses palette lines 0 and 1");
    // No project was open before the refused import, and none may be open after it.
    EXPECT_FALSE(project.IsOpen());
    TiledImportOptions repack;
    repack.repack = true;
    ASSERT_TRUE(Import(m, repack)) << LastMessage();
    EXPECT_EQ(project.tileHeader.count, 3);
    // Sheet tile 1 is project tile 2. Its first pixel sets the line that the others must share;
    // which line the packer picks is left open.
    for (uint8_t p : Tile(2))
        if (p & 15) {
            EXPECT_EQ(p >> 4, Tile(2)[0] >> 4);
        }
}

TEST_F(TiledImportTest, TheResultIsANewUnnamedModifiedProjectAndUnsavedWorkIsAskedFor) {
    ASSERT_TRUE(Import(Map()));
    EXPECT_EQ(project.mapName, "<noname>");
    EXPECT_EQ(project.WindowTitle(), "QNM - <noname> *");
    EXPECT_FALSE(project.hasFiles);
    EXPECT_EQ(project.objects.Count(), 3);
    EXPECT_EQ(project.groupHeader.count, 0);
    // A clean import says nothing, and nothing was asked either, since there was no unsaved work
    // before it.
    EXPECT_TRUE(port.messages.empty());
    // Now modified: No keeps it, Yes replaces it.
    const Project before = project;
    TestMap other = Map();
    // 2 x 6 is still 12 cells, so the standard gids fit and the new width shows which map is
    // loaded.
    other.width = 2;
    other.height = 6;
    WriteTmx(dir.path(), "other.tmx", other);
    // Calls the importer directly because Import would queue a Yes for the modified project. With
    // no answer queued, the question ends in a refusal.
    EXPECT_FALSE(ImportTiledProject(project, port, files, dir / "other.tmx", {}));
    EXPECT_EQ(LastMessage(), "Close current map and lose changes ?");
    EXPECT_EQ(CompareStores(before, project), "");
    port.answers.push_back(Answer::Yes);
    ASSERT_TRUE(ImportTiledProject(project, port, files, dir / "other.tmx", {}));
    EXPECT_EQ(project.mapData.Width(), 2u);
}

// What a refusal case changes in the standard map, and what the message must say.
struct Refusal {
    const char* what;
    std::function<void(TestMap&, const TempDir&)> change;
    std::string file;     // the file the message names first ("m.tmx", "a.tsx")
    std::string message;  // what follows it
};

// Each row breaks one thing, and its message fixes which check has to speak. The chunks row leaves
// infinite at 0, so chunks must be noticed in the layer itself. The 4097 x 4096 map still carries
// 12 gids, so its size must be refused before its cells are counted. Cells are named as column,
// row: index 6 in a map four wide is (2, 1).
std::vector<Refusal> Refusals() {
    return {
        {"isometric", [](TestMap& m, const TempDir&) { m.mapAttributes += " orientation=\"isometric\""; m.mapAttributes.erase(0, 26); },
         "m.tmx", "The map is isometric; only orthogonal maps are read"},
        {"infinite", [](TestMap& m, const TempDir&) { m.mapAttributes.replace(m.mapAttributes.find("infinite=\"0\""), 12, "infinite=\"1\""); },
         "m.tmx", "The map is infinite (stored in chunks); only finite maps are read"},
        {"chunks", [](TestMap& m, const TempDir&) { m.layers[0].data = "<data encoding=\"csv\"><chunk x=\"0\" y=\"0\" width=\"16\" height=\"16\">1</chunk></data>"; },
         "m.tmx", "Layer \"Field B\" is stored in chunks (an infinite map); only finite maps are read"},
        {"16 x 16 map tiles", [](TestMap& m, const TempDir&) { m.mapAttributes.replace(m.mapAttributes.find("tilewidth=\"8\""), 13, "tilewidth=\"16\""); },
         "m.tmx", "The map has tiles of 16 x 8 pixels; only 8 x 8 tiles are read"},
        {"16 x 16 tileset", [](TestMap& m, const TempDir&) { m.tilesets[0].tileSize = 16; },
         "a.tsx", "Tileset \"A\" has tiles of 16 x 16 pixels; only 8 x 8 tiles are read"},
        {"collection of images", [](TestMap& m, const TempDir&) { m.tilesets[0].inner = "<tile id=\"0\"><image source=\"a.png\"/></tile>\n"; },
         "a.tsx", "Tileset \"A\" is a collection of images; only tilesets cut from one image are read"},
        {"rotated tile", [](TestMap& m, const TempDir&) { m.layers[0].gids[6] |= kGidDiagonal; },
         "m.tmx", "Layer \"Field B\" has a rotated (diagonally flipped) tile at cell (2, 1); only horizontal and vertical flips are read"},
        {"gid beyond every tileset", [](TestMap& m, const TempDir&) { m.layers[0].gids[5] = 9; },
         "m.tmx", "Layer \"Field B\" shows tile 9 at cell (1, 1), which no tileset holds"},
        {"gid in the gap", [](TestMap& m, const TempDir&) {
             TestTileset b; b.firstGid = 20; b.name = "B"; b.image = "b.png"; b.margin = 2; b.spacing = 1; b.tileCount = 3;
             m.tilesets.push_back(b);
             // Gid 12 falls between sheet A, which ends at 8, and sheet B, which starts at 20. The
             // flip bit is set as well, and the message must show the number without it.
             m.layers[0].gids[11] = 0x80000000u | 12; },
         "m.tmx", "Layer \"Field B\" shows tile 12 at cell (3, 2), which no tileset holds"},
        {"missing tileset file", [](TestMap& m, const TempDir&) { m.tilesets[0].tsx = "gone.tsx"; m.tilesets[0].write = false; },
         "m.tmx", "The tileset file {dir}/gone.tsx is missing or can't be read"},
        {"missing image", [](TestMap& m, const TempDir&) { m.tilesets[0].image = "gone.png"; },
         "a.tsx", "The image {dir}/gone.png of tileset \"A\" is missing"},
        {"damaged base64", [](TestMap& m, const TempDir&) { m.layers[0].data = "<data encoding=\"base64\">AQAAAAIAAAAD!AAA</data>"; },
         "m.tmx", "Layer \"Field B\": damaged base64 data"},
        {"damaged zlib", [](TestMap& m, const TempDir&) { m.layers[0].data = "<data encoding=\"base64\" compression=\"zlib\">aGVsbG8gd29ybGQh</data>"; },
         "m.tmx", "Layer \"Field B\": damaged zlib data"},
        {"damaged gzip", [](TestMap& m, const TempDir&) {
             std::string text = EncodeLayerData(m.layers[0].gids, 4, LayerEncoding::Gzip);
             const size_t middle = text.size() / 2;  // inside the deflated cells: the CRC finds it
             // Swapping one letter for another keeps the text valid base64, so the fault has to be
             // found by the gzip step. Choosing between A and B makes sure the character really
             // changes.
             text[middle] = text[middle] == 'A' ? 'B' : 'A';
             m.layers[0].data = "<data encoding=\"base64\" compression=\"gzip\">" + text + "</data>"; },
         "m.tmx", "Layer \"Field B\": damaged gzip data"},
        {"damaged CSV", [](TestMap& m, const TempDir&) { m.layers[0].data = "<data encoding=\"csv\">1,2,x</data>"; },
         "m.tmx", "Layer \"Field B\": damaged CSV data"},
        {"CSV cells short", [](TestMap& m, const TempDir&) { m.layers[0].gids.pop_back(); },
         "m.tmx", "Layer \"Field B\" holds 11 cells; the map has 4 x 3"},
        {"base64 cells over", [](TestMap& m, const TempDir&) { m.layers[0].gids.push_back(1); m.layers[0].encoding = LayerEncoding::Base64; },
         "m.tmx", "Layer \"Field B\" holds 13 cells; the map has 4 x 3"},
        {"zlib cells over", [](TestMap& m, const TempDir&) { m.layers[0].gids.resize(40, 1); m.layers[0].encoding = LayerEncoding::Zlib; },
         "m.tmx", "Layer \"Field B\" holds 40 cells; the map has 4 x 3"},
        {"gzip cells short", [](TestMap& m, const TempDir&) { m.layers[0].gids.resize(10); m.layers[0].encoding = LayerEncoding::Gzip; },
         "m.tmx", "Layer \"Field B\" holds 10 cells; the map has 4 x 3"},
        {"more tiles than a tile set holds", [](TestMap& m, const TempDir& dir) {
             // 16 x 4096 tiles: 65536, two past the 65534 the tile set takes beside tile 0.
             WriteFile(dir / "big.png", IndexedSheet(16, 4096, 0, 0, PixelA, LinePalette()));
             // Sheet A's tileset gives no tilecount, so swapping the image is enough to raise the
             // number of tiles.
             m.tilesets[0].image = "big.png"; },
         "m.tmx", "The tilesets hold 65536 tiles; a tile set holds 65534 besides the empty tile"},
        {"a map past the cell block", [](TestMap& m, const TempDir&) { m.width = 4097; m.height = 4096; },
         "m.tmx", "The map of 4097 x 4096 cells is larger than a project holds (256 MiB of cells)"},
        {"a layer --layers names that isn't there", nullptr,
         "m.tmx", "The map has no tile layer \"Ground\""},
        {"palettes that disagree", [](TestMap& m, const TempDir& dir) {
             std::array<uint8_t, 768> other = LinePalette();
             // Byte 3 * 49 is the entry's red: 36 ^ 0xFF = 219, the value in the message. Sheet
             // B's first pixel is index 49, so the difference is in a colour its tiles use.
             other[3 * 49] ^= 0xFF;  // entry 49, which sheet B's tiles use
             WriteFile(dir / "b.png", IndexedSheet(2, 2, 2, 1, PixelB, other));
             // Gid 9 follows directly on sheet A's eight tiles, so the gids are in order and the
             // palette is all there is to refuse.
             TestTileset b; b.firstGid = 9; b.name = "B"; b.image = "b.png"; b.margin = 2; b.spacing = 1; b.tileCount = 3;
             m.tilesets.push_back(b); },
         "m.tmx", "Tileset \"B\" ({dir}/b.png): Palette entry 49 of the image (219, 216, 180) differs from the "
                  "project's (36, 216, 180), which its tiles use; the palette is that of {dir}/a.png"},
        {"damaged XML", [](TestMap& m, const TempDir&) { m.mapAttributes = "orientation=\"orthogonal <"; },
         "m.tmx", "Damaged XML at byte"},
        {"not a map", [](TestMap& m, const TempDir&) { m.layers[0].data = "</layer></map><tileset><layer>"; },
         "m.tmx", "Damaged XML at byte"},
    };
}

std::string WithDir(std::string text, const TempDir& dir) {
    // The folder is known only at run time, so the table holds a placeholder. The search starts
    // again from the front after each replacement, which handles several in one message.
    for (size_t at = text.find("{dir}"); at != std::string::npos; at = text.find("{dir}")) text.replace(at, 5, dir.path());
    return text;
}

TEST_F(TiledImportTest, EachRefusalNamesTheFileAndWhatAndChangesNothing) {
    ASSERT_TRUE(Import(Map()));
    // Saving clears the modified state. Otherwise Import would queue an answer and the question
    // would be recorded ahead of the error, breaking the check for a single message.
    ASSERT_TRUE(ProjectDisk(project, port, files).SaveAs(dir / "kept", "kept"));
    const Project before = project;
    for (const Refusal& r : Refusals()) {
        SCOPED_TRACE(r.what);
        // Both sheets are written anew for each row because some rows replace them on disk, such
        // as b.png with the other palette.
        WriteFile(dir / "a.png", IndexedSheet(4, 2, 0, 0, PixelA, LinePalette()));
        WriteFile(dir / "b.png", IndexedSheet(2, 2, 2, 1, PixelB, LinePalette()));
        TestMap m = Map();
        TiledImportOptions options;
        if (r.change) r.change(m, dir);
        else options.layers = {true, "Ground", ""};
        port.messages.clear();
        // The project is saved: no question comes before the refusal, which changes nothing.
        EXPECT_FALSE(Import(m, options));
        ASSERT_FALSE(port.messages.empty());
        const std::string expected = dir / r.file + "\n" + WithDir(r.message, dir);
        // Only as much of the message as the row gives is compared; a message shorter than that
        // fails too.
        EXPECT_EQ(port.messages.front().text.substr(0, expected.size()), expected);
        EXPECT_EQ(port.messages.front().caption, "Error");
        EXPECT_EQ(port.messages.size(), 1u);
        // An empty string means that no difference was found. The comparison is with the copy made
        // before the first row, so a change left by any row would show in it.
        EXPECT_EQ(CompareStores(before, project), "");
        EXPECT_EQ(project.mapName, dir / "kept");
    }
}

TEST_F(TiledImportTest, TheLayerDataDecodersRefuseWhatIsNotTheirs) {
    // Covers the empty cell, a flip bit and the largest 32-bit value, so a decoder that used a
    // signed or narrower type would fail.
    const std::vector<uint32_t> gids = {0, 1, 0x80000002u, UINT32_MAX, 7};
    std::vector<LayerEncoding> all = {LayerEncoding::Csv, LayerEncoding::Base64, LayerEncoding::Zlib, LayerEncoding::Gzip};
    if (HasZstd()) all.push_back(LayerEncoding::Zstd);
    for (LayerEncoding e : all) {
        SCOPED_TRACE(LayerEncodingName(e));
        const std::string text = EncodeLayerData(gids, 5, e);
        EXPECT_EQ(DecodeLayerData(text, e, 5).gids, gids);
        // The last argument is the number of cells the map needs. One too few and one too many are
        // both refused, and the message gives the count found in the data.
        EXPECT_EQ(DecodeLayerData(text, e, 4).problem, "holds 5 cells");
        EXPECT_EQ(DecodeLayerData(text, e, 6).problem, "holds 5 cells");
    }
    // Compressed data cut short or changed inside is damaged, not a wrong count.
    std::vector<uint32_t> many(5000);
    for (size_t i = 0; i < many.size(); ++i) many[i] = uint32_t(i * 2654435761u);
    for (LayerEncoding e : all) {
        // CSV and plain base64 have no compressed stream to damage, so these checks don't apply to
        // them.
        if (e == LayerEncoding::Csv || e == LayerEncoding::Base64) continue;
        SCOPED_TRACE(LayerEncodingName(e));
        std::string text = EncodeLayerData(many, 50, e);
        // Dividing by 4 and multiplying again cuts at a whole base64 group: 27 characters would be
        // cut to 12, not 13. The text stays valid base64 and the decompressor is the one to find
        // the end missing.
        EXPECT_EQ(DecodeLayerData(text.substr(0, text.size() / 2 / 4 * 4), e, 5000).problem,
                  std::string("damaged ") + LayerEncodingName(e) + " data");
        text[text.size() / 2] = text[text.size() / 2] == 'A' ? 'B' : 'A';
        EXPECT_EQ(DecodeLayerData(text, e, 5000).problem, std::string("damaged ") + LayerEncodingName(e) + " data");
    }
    EXPECT_EQ(DecodeLayerData(" 1 ,\n2,\t3 ", LayerEncoding::Csv, 3).gids, (std::vector<uint32_t>{1, 2, 3}));
    // In order: an empty cell, a comma at the end, a number one past 32 bits, a sign, and two
    // numbers without a comma between them.
    for (const char* csv : {"1,,2", "1,2,", "4294967296,1,1", "-1,1,1", "1 2,3"})
        EXPECT_EQ(DecodeLayerData(csv, LayerEncoding::Csv, 3).problem, "damaged CSV data") << csv;
    // Padding only at the end; white space anywhere.
    EXPECT_EQ(DecodeLayerData("AQAA\n AA==", LayerEncoding::Base64, 1).gids, (std::vector<uint32_t>{1}));
    // Padding before the last character, a character outside the alphabet, and a length that isn't
    // a multiple of four.
    for (const char* b64 : {"AQAAAA=A", "AQAA*AA=", "AQAAA"})
        EXPECT_EQ(DecodeLayerData(b64, LayerEncoding::Base64, 1).problem, "damaged base64 data") << b64;
    // An unknown compression is refused, and so is a known one on CSV, since compression goes with
    // base64. Zstandard is recognised exactly when the build can decode it.
    EXPECT_FALSE(ParseEncoding("base64", "lzma"));
    EXPECT_FALSE(ParseEncoding("csv", "zlib"));
    EXPECT_EQ(ParseEncoding("base64", "zstd").has_value(), HasZstd());
}

}  // namespace
}  // namespace qnm::test
