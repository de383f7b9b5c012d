// Two pictures, one for each tile layer, made into one tile set: one dedupe across both, one
// packing of the palette lines, Field A's empty cells left empty, the refusals.
#include <gtest/gtest.h>

#include <set>

#include "document/model/console_colour.h"
#include "document/operations/image_pair_import.h"
#include "image_fixtures.h"

namespace qnm::test {
namespace {

using Argb = std::vector<uint32_t>;

// A 16-entry palette of distinct colours.
std::vector<std::array<uint8_t, 3>> SixteenColours() {
    std::vector<std::array<uint8_t, 3>> plte;
    for (int e = 0; e < 16; ++e) plte.push_back({uint8_t(e * 16), uint8_t(255 - e * 16), uint8_t(e * 8)});
    return plte;
}

// Two cells across, one down, of indices: cell 0 by a(x, y), cell 1 by b(x, y).
std::vector<uint8_t> TwoCells(const std::function<uint8_t(int, int)>& a, const std::function<uint8_t(int, int)>& b) {
    std::vector<uint8_t> idx(16 * 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) idx[size_t(y * 16 + x)] = x < 8 ? a(x, y) : b(x - 8, y);
    return idx;
}

uint8_t Slope(int x, int y) { return uint8_t(1 + (x + 2 * y) % 7); }  // asymmetric under every flip

TEST(ImagePairImportTest, IndexedPicturesOfOnePaletteShareTheirTilesAcrossBothLayers) {
    // Field B: the slope, then a tile of colour 5. Field A: the slope mirrored left-right (the
    // same tile under flips), then a cell all colour 0 of line 1 (entry 16): empty.
    std::vector<std::array<uint8_t, 3>> plte = SixteenColours();
    for (int e = 16; e < 32; ++e) plte.push_back({1, 2, uint8_t(e)});
    const PngPicture b = IndexedPicture(16, 8, TwoCells(Slope, [](int, int) { return uint8_t(5); }), plte);
    const PngPicture a =
        IndexedPicture(16, 8, TwoCells([](int x, int y) { return Slope(7 - x, y); }, [](int, int) { return uint8_t(16); }),
                       plte);
    const ImagePairImported r = ImportImagePair(b, a, DedupeMode::Flips);
    ASSERT_TRUE(r.tiles) << r.message;
    const ImagePairTiles& t = *r.tiles;
    EXPECT_EQ(t.tiles.widthCells, 2u);
    EXPECT_EQ(t.tiles.heightCells, 1u);
    EXPECT_EQ(t.tiles.count, 3u);  // the empty tile, the slope, colour 5
    ASSERT_EQ(t.tiles.cells.size(), 2u);
    ASSERT_EQ(t.cellsA.size(), 2u);
    EXPECT_EQ(t.tiles.cells[0], (TileRef{1, 0}));
    EXPECT_EQ(t.tiles.cells[1], (TileRef{2, 0}));
    EXPECT_EQ(t.cellsA[0], (TileRef{1, 1}));
    EXPECT_EQ(t.cellsA[1], (TileRef{0, 0}));
    // The indices are kept and the palette is the pictures'.
    for (int p = 0; p < 64; ++p) EXPECT_EQ(t.tiles.pixels[size_t(64 + p)], Slope(p % 8, p / 8)) << p;
    EXPECT_EQ(t.tiles.palette[16 * 3 + 2], 16);
    // Without flips the mirrored slope is a tile of its own.
    const ImagePairImported exact = ImportImagePair(b, a, DedupeMode::Exact);
    ASSERT_TRUE(exact.tiles) << exact.message;
    EXPECT_EQ(exact.tiles->tiles.count, 4u);
    EXPECT_EQ(exact.tiles->cellsA[0], (TileRef{3, 0}));
}

// The console code of each pixel of a picture.
std::set<ColourCode> CodesOf(const Argb& argb) {
    std::set<ColourCode> codes;
    for (uint32_t c : argb) codes.insert(ConsoleCode(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)));
    return codes;
}

// An opaque 0xAARRGGBB colour showing console code c.
uint32_t OfCode(ColourCode c) {
    return 0xFF000000u | uint32_t(LevelByte(c & 7)) << 16 | uint32_t(LevelByte((c >> 3) & 7)) << 8 |
           LevelByte((c >> 6) & 7);
}

TEST(ImagePairImportTest, TheColoursOfBothPicturesArePackedIntoOneSetOfLines) {
    // Field B fills lines 0 and 1; Field A has a cell of 15 colours Field B lacks, a cell of
    // its background (empty) and a cell that repeats Field B's first one.
    const Argb b = PictureInLines(3, 1, 2, 5);
    const std::set<ColourCode> used = CodesOf(b);
    std::vector<uint32_t> fresh;
    for (ColourCode c = 1; fresh.size() < 15; ++c)
        if (!used.count(c)) fresh.push_back(OfCode(c));
    const uint32_t back = b[0];
    Argb a(24 * 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 24; ++x)
            a[y * 24 + x] = x < 8 ? ((x + y) % 16 == 0 ? back : fresh[(x + y * 8) % 15]) : x < 16 ? back : b[y * 24 + x - 16];
    const ImagePairImported r = ImportImagePair(RgbaPicture(24, 8, b), RgbaPicture(24, 8, a), DedupeMode::Flips);
    ASSERT_TRUE(r.tiles) << r.message;
    const ImagePairTiles& t = *r.tiles;
    EXPECT_EQ(t.cellsA[1], (TileRef{0, 0}));
    EXPECT_EQ(t.cellsA[2], t.tiles.cells[0]);
    // Field A's new cell went into a line of its own: all its pixels but colour 0 in one line
    // that none of Field B's tiles use.
    const uint16_t fresh0 = t.cellsA[0].tile;
    ASSERT_GT(fresh0, 0);
    std::set<int> linesA, linesB;
    for (int p = 0; p < 64; ++p) {
        const uint8_t e = t.tiles.pixels[size_t(fresh0) * 64 + size_t(p)];
        if (e % 16) linesA.insert(e / 16);
    }
    for (const TileRef& c : t.tiles.cells)
        for (int p = 0; p < 64 && c.tile; ++p) {
            const uint8_t e = t.tiles.pixels[size_t(c.tile) * 64 + size_t(p)];
            if (e % 16) linesB.insert(e / 16);
        }
    ASSERT_EQ(linesA.size(), 1u);
    EXPECT_EQ(linesB.count(*linesA.begin()), 0u);
    // Its entries hold the fresh colours at the console's levels.
    std::set<uint32_t> entries;
    for (int p = 0; p < 64; ++p) {
        const uint8_t e = t.tiles.pixels[size_t(fresh0) * 64 + size_t(p)];
        if (e % 16) entries.insert(OfCode(ConsoleCode(t.tiles.palette[e * 3], t.tiles.palette[e * 3 + 1], t.tiles.palette[e * 3 + 2])));
    }
    EXPECT_EQ(entries, std::set<uint32_t>(fresh.begin(), fresh.end()));
}

TEST(ImagePairImportTest, EachPictureKeepsItsOwnColourZeroWhenTheyGoByColours) {
    // Field B indexed (its entry 16 is colour 0 of line 1, whatever its colour), Field A a
    // truecolour picture with transparency: the pair goes by colours, and the see-through
    // pixels of both stay colour 0.
    std::vector<std::array<uint8_t, 3>> plte = SixteenColours();
    plte.push_back({200, 0, 200});  // entry 16
    const PngPicture b =
        IndexedPicture(16, 8, TwoCells(Slope, [](int x, int) { return uint8_t(x < 4 ? 16 : 0); }), plte);
    Argb a(16 * 8, 0x00FFFFFFu);                    // transparent white
    for (uint32_t y = 0; y < 8; ++y) a[y * 16 + 3] = 0xFFE02020u;  // an opaque column in cell 0
    const ImagePairImported r = ImportImagePair(b, RgbaPicture(16, 8, a, true), DedupeMode::Flips);
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->tiles.cells[1], (TileRef{0, 0}));  // entries 0 and 16 only: empty
    EXPECT_NE(r.tiles->cellsA[0].tile, 0);
    EXPECT_EQ(r.tiles->cellsA[1], (TileRef{0, 0}));
    // Field B's slope kept its colours: entry e of its pixels shows plte[index].
    const uint16_t slope = r.tiles->tiles.cells[0].tile;
    ASSERT_GT(slope, 0);
    for (int p = 0; p < 64; ++p) {
        const uint8_t e = r.tiles->tiles.pixels[size_t(slope) * 64 + size_t(p)];
        const auto& want = plte[Slope(p % 8, p / 8)];
        EXPECT_EQ(ConsoleCode(r.tiles->tiles.palette[e * 3], r.tiles->tiles.palette[e * 3 + 1],
                              r.tiles->tiles.palette[e * 3 + 2]),
                  ConsoleCode(want[0], want[1], want[2]))
            << p;
    }
}

TEST(ImagePairImportTest, Refusals) {
    const Argb four = PictureInLines(4, 1, 4, 5);
    const std::set<ColourCode> used = CodesOf(four);
    Argb more(32 * 8, four[0]);
    int n = 0;
    for (ColourCode c = 1; n < 15; ++c)
        if (!used.count(c)) more[size_t(n++)] = OfCode(c);  // row 0, cells 0 and 1
    // Each picture fits alone; together they need a fifth line. The message says where Field
    // A's pixels start.
    const ImagePairImported lines = ImportImagePair(RgbaPicture(32, 8, four), RgbaPicture(32, 8, more), DedupeMode::Flips);
    EXPECT_FALSE(lines.tiles);
    EXPECT_NE(lines.message.find("fits in none of the four palette lines"), std::string::npos) << lines.message;
    EXPECT_NE(lines.message.find("\n(Rows 8 and below are the Field A picture's, from its row 0.)"), std::string::npos)
        << lines.message;

    const ImagePairImported size = ImportImagePair(RgbaPicture(32, 8, four), RgbaPicture(16, 16, Argb(256, four[0])),
                                                   DedupeMode::Flips);
    EXPECT_FALSE(size.tiles);
    EXPECT_EQ(size.message, "The Field A picture is 16 x 16 pixels; it must be the size of the Field B picture, 32 x 8");

    // An index beyond its palette, in a pair that goes by colours, names the picture.
    std::vector<uint8_t> idx(16 * 8, 1);
    idx[16 * 2 + 9] = 20;
    const ImagePairImported index =
        ImportImagePair(RgbaPicture(16, 8, Argb(128, four[0])), IndexedPicture(16, 8, idx, SixteenColours()),
                        DedupeMode::Flips);
    EXPECT_FALSE(index.tiles);
    EXPECT_EQ(index.message,
              "Pixel (9, 2) of the Field A picture has colour index 20, beyond the 16 entries of its palette");
}

}  // namespace
}  // namespace qnm::test
