// An image's tiles turned into a tile set: indices kept, colours taken to the console's
// levels and packed into palette lines, duplicates found under flips, the refusals.
#include <gtest/gtest.h>

#include <set>

#include "document/model/project.h"
#include "document/operations/image_import.h"
#include "image_fixtures.h"
#include "png_file.h"

namespace qnm::test {
namespace {

using Argb = std::vector<uint32_t>;

ImageImported NewFrom(const PngPicture& p, DedupeMode mode = DedupeMode::Flips) {
    return ImportImage(p, Project::NewTileHeader(), {}, mode, true);
}

TilePixels TileOf(const ImageTiles& t, uint16_t index) {
    // index counts from tile 0, the empty tile the import itself put first.
    TilePixels p;
    std::copy_n(t.pixels.begin() + ptrdiff_t(index) * 64, 64, p.begin());
    return p;
}

std::array<uint8_t, 3> Entry(const ImageTiles& t, int e) {
    return {t.palette[size_t(e) * 3], t.palette[size_t(e) * 3 + 1], t.palette[size_t(e) * 3 + 2]};
}

constexpr uint32_t kBack = 0xFF000000;  // black, the top-left pixel's colour


TEST(ImageImportTest, AnIndexedPictureKeepsItsIndicesAndItsPalette) {
    // Two tiles across, one down; the second uses indices of lines 1 and 3.
    std::vector<uint8_t> idx(16 * 8);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t((i % 16) < 8 ? i % 5 : 16 + (i % 3) * 16 + 1);
    std::vector<std::array<uint8_t, 3>> plte;
    for (int i = 0; i < 70; ++i) plte.push_back({uint8_t(i), uint8_t(i * 2), uint8_t(255 - i)});
    const ImageImported r = NewFrom(IndexedPicture(16, 8, idx, plte));
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->count, 3u);
    for (int e = 0; e < 70; ++e) EXPECT_EQ(Entry(*r.tiles, e), plte[size_t(e)]) << e;
    EXPECT_EQ(TileOf(*r.tiles, 0), TilePixels{});
    for (uint16_t t = 1; t <= 2; ++t)
        for (uint32_t i = 0; i < 64; ++i)
            EXPECT_EQ(TileOf(*r.tiles, t)[i], idx[(i / 8) * 16 + (t - 1) * 8 + i % 8]);
    EXPECT_EQ(r.tiles->cells, (std::vector<TileRef>{{1, 0}, {2, 0}}));
}

TEST(ImageImportTest, IndicesTheConsoleCannotShowAreRefusedNamingThePixel) {
    std::vector<uint8_t> idx(8 * 16, 3);
    idx[5 * 8 + 6] = 64;
    idx[9 * 8 + 1] = 200;
    const std::vector<std::array<uint8_t, 3>> plte(256, {1, 2, 3});
    const ImageImported r = NewFrom(IndexedPicture(8, 16, idx, plte));
    EXPECT_FALSE(r.tiles);
    EXPECT_EQ(r.message, "Pixel (6, 5) has colour index 64: the console shows indices 0 to 63 only");
    idx[5 * 8 + 6] = 20;
    idx[9 * 8 + 1] = 3;
    const ImageImported beyond = NewFrom(IndexedPicture(8, 16, idx, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}));
    EXPECT_EQ(beyond.message, "Pixel (6, 5) has colour index 20, beyond the 4 entries of the image's palette");
}

TEST(ImageImportTest, ColoursAreTakenToTheConsoleLevelsInLineZeroInTheOrderTheyAppear) {
    const Argb argb = PictureOfTiles(2, 1, [](uint32_t tx, uint32_t, uint32_t x, uint32_t y) -> uint32_t {
        if (tx == 0) return y < 4 ? 0xFF0A0B0C : 0xFFC8641F;  // (10, 11, 12) reads as black
        return x < 4 ? 0xFFFFFFFF : 0xFF20E060;
    });
    const ImageImported r = NewFrom(RgbaPicture(16, 8, argb));
    ASSERT_TRUE(r.tiles) << r.message;
    // Entry 0 is the top-left colour at its levels; the colour-0 entries of lines 1-3 too.
    for (int e : {0, 16, 32, 48}) EXPECT_EQ(Entry(*r.tiles, e), (std::array<uint8_t, 3>{0, 0, 0})) << e;
    // In the order of their first pixels, row by row: white; (32, 224, 96), levels (1, 7, 3);
    // then (200, 100, 31), levels (6, 3, 0).
    EXPECT_EQ(Entry(*r.tiles, 1), (std::array<uint8_t, 3>{255, 255, 255}));
    EXPECT_EQ(Entry(*r.tiles, 2), (std::array<uint8_t, 3>{36, 255, 109}));
    EXPECT_EQ(Entry(*r.tiles, 3), (std::array<uint8_t, 3>{219, 109, 0}));
    EXPECT_EQ(Entry(*r.tiles, 4), (std::array<uint8_t, 3>{0, 0, 0}));
    const TilePixels first = TileOf(*r.tiles, 1), second = TileOf(*r.tiles, 2);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(first[size_t(i)], i < 32 ? 0 : 3) << i;
        EXPECT_EQ(second[size_t(i)], i % 8 < 4 ? 1 : 2) << i;
    }
}

TEST(ImageImportTest, SeeThroughPixelsAreColourZeroOfTheTilesLine) {
    // With alpha, pixels below 128 are colour 0 whatever their colour; the top-left pixel's
    // colour is the background even where it is see-through.
    const Argb argb = PictureOfTiles(1, 1, [](uint32_t, uint32_t, uint32_t x, uint32_t) -> uint32_t {
        if (x == 0) return 0x7F00FF00;  // alpha 127: see-through
        if (x == 1) return 0x80FF0000;  // alpha 128: shown
        return 0x00FFFFFF;
    });
    const ImageImported r = NewFrom(RgbaPicture(8, 8, argb, true));
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(Entry(*r.tiles, 0), (std::array<uint8_t, 3>{0, 255, 0}));
    EXPECT_EQ(Entry(*r.tiles, 1), (std::array<uint8_t, 3>{255, 0, 0}));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(TileOf(*r.tiles, 1)[size_t(i)], i % 8 == 1 ? 1 : 0) << i;
}

TEST(ImageImportTest, AColourThatOnlyReducesToColourZerosConsoleColourStaysOpaqueInAnEntryOfItsOwn) {
    // (16, 0, 0) and (31, 31, 31) beside a (0, 0, 0) background: the console shows all three
    // as black, but only the background is see-through. (20, 0, 0) shares (16, 0, 0)'s entry.
    const Argb argb = PictureOfTiles(2, 1, [](uint32_t tx, uint32_t, uint32_t x, uint32_t y) -> uint32_t {
        if (tx == 1) return y == 0 ? 0xFF140000 : kBack;
        return x == 0 ? kBack : x < 4 ? 0xFF100000 : x < 6 ? 0xFF1F1F1F : 0xFFFFFFFF;
    });
    const ImageImported r = NewFrom(RgbaPicture(16, 8, argb));
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(Entry(*r.tiles, 0), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(Entry(*r.tiles, 1), (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(Entry(*r.tiles, 2), (std::array<uint8_t, 3>{255, 255, 255}));
    const TilePixels first = TileOf(*r.tiles, 1);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(first[size_t(i)], i % 8 == 0 ? 0 : i % 8 < 6 ? 1 : 2) << i;
    // The second tile is not empty: its top row is drawn in entry 1.
    ASSERT_EQ(r.tiles->count, 3u);
    const TilePixels second = TileOf(*r.tiles, 2);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(second[size_t(i)], i < 8 ? 1 : 0) << i;
}

TEST(ImageImportTest, OneTileUnderEachFlipIsStoredOnceWithItsMirrorBits) {
    // A, H(A), V(A), HV(A), then a tile symmetric both ways, then A again.
    const Argb argb = PictureOfTiles(6, 1, [](uint32_t tx, uint32_t, uint32_t x, uint32_t y) -> uint32_t {
        switch (tx) {
            case 1: return StrokePixel(7 - x, y);
            case 2: return StrokePixel(x, 7 - y);
            case 3: return StrokePixel(7 - x, 7 - y);
            case 4: return (x == 3 || x == 4 || y == 0 || y == 7) ? 0xFF0000FF : kBack;
            default: return StrokePixel(x, y);
        }
    });
    struct Case {
        DedupeMode mode;
        uint16_t count;
        std::vector<TileRef> cells;
    };
    for (const Case& c : std::vector<Case>{
             {DedupeMode::Flips, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 0}, {1, 0}}},
             {DedupeMode::Exact, 6, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 0}}},
             {DedupeMode::None, 7, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}}}) {
        SCOPED_TRACE(int(c.mode));
        const ImageImported r = NewFrom(RgbaPicture(48, 8, argb), c.mode);
        ASSERT_TRUE(r.tiles) << r.message;
        EXPECT_EQ(r.tiles->count, c.count);
        EXPECT_EQ(r.tiles->pixels.size(), size_t(c.count) * 64);
        EXPECT_EQ(r.tiles->cells, c.cells);
        // Each cell drawn with its bits shows the image tile.
        for (size_t t = 0; t < 6; ++t) {
            const TileRef cell = r.tiles->cells[t];
            const TilePixels shown = Mirror(TileOf(*r.tiles, cell.tile), cell.flip);
            const TilePixels want = TileOf(*NewFrom(RgbaPicture(48, 8, argb), DedupeMode::None).tiles, uint16_t(t + 1));
            EXPECT_EQ(shown, want) << t;
        }
    }
}

TEST(ImageImportTest, TilesOfColourZeroAreEmptyCellsAndNeverStored) {
    for (DedupeMode mode : {DedupeMode::None, DedupeMode::Exact, DedupeMode::Flips}) {
        const ImageImported r = NewFrom(RgbaPicture(24, 16, Argb(24 * 16, 0xFF336699)), mode);
        ASSERT_TRUE(r.tiles) << r.message;
        EXPECT_EQ(r.tiles->count, 1u);
        EXPECT_EQ(r.tiles->pixels, std::vector<uint8_t>(64, 0));
        EXPECT_EQ(r.tiles->cells, std::vector<TileRef>(6));
        EXPECT_EQ(Entry(*r.tiles, 0), (std::array<uint8_t, 3>{36, 109, 146}));
    }
    // Indexed: indices 0, 16, 32 and 48 are colour 0 of their lines.
    std::vector<uint8_t> idx(64);
    for (size_t i = 0; i < 64; ++i) idx[i] = uint8_t((i % 4) * 16);
    const ImageImported r = NewFrom(IndexedPicture(8, 8, idx, std::vector<std::array<uint8_t, 3>>(64)));
    ASSERT_TRUE(r.tiles);
    EXPECT_EQ(r.tiles->count, 1u);
    EXPECT_EQ(r.tiles->cells, std::vector<TileRef>(1));
}

// Tile t of a picture of distinct colours: 15 colours of its own, (t * 15 + i) spread over the
// 512 console colours. Pixels 0 and 15 share a colour, so a tile keeps all 15 when its
// top-left pixel is the picture's, which the background takes.
uint32_t OwnColours(uint32_t t, uint32_t x, uint32_t y) {
    const uint32_t i = (x + y * 8) % 15 + 1;
    const uint32_t code = t * 15 + i;  // never 0: black is the background
    return 0xFF000000u | ((code & 7) << 21) | (((code >> 3) & 7) << 13) | (((code >> 6) & 7) << 5);
}

TEST(ImageImportTest, TilesArePackedIntoFourLinesAndAFifthIsRefusedNamingTheTile) {
    // Four tiles of 15 colours each, then tiles whose colours are subsets of them.
    const Argb four = PictureOfTiles(6, 1, [](uint32_t tx, uint32_t, uint32_t x, uint32_t y) -> uint32_t {
        if (tx == 0 && x == 0 && y == 0) return kBack;
        if (tx == 4) return y < 1 ? OwnColours(2, x, y) : kBack;
        if (tx == 5) return OwnColours(0, x, 0);
        return OwnColours(tx, x, y);
    });
    const ImageImported r = NewFrom(RgbaPicture(48, 8, four));
    ASSERT_TRUE(r.tiles) << r.message;
    for (uint16_t t = 1; t <= 4; ++t) {
        std::set<int> lines;
        for (uint8_t p : TileOf(*r.tiles, t)) lines.insert(p >> 4);
        EXPECT_EQ(lines, std::set<int>{t - 1}) << t;
    }
    for (uint8_t p : TileOf(*r.tiles, 5)) EXPECT_EQ(p >> 4, 2);
    for (uint8_t p : TileOf(*r.tiles, 6)) EXPECT_EQ(p >> 4, 0);

    const Argb five = PictureOfTiles(3, 2, [](uint32_t tx, uint32_t ty, uint32_t x, uint32_t y) -> uint32_t {
        if (tx == 0 && ty == 0 && x == 0 && y == 0) return kBack;
        return ty == 0 || tx < 2 ? OwnColours(tx + ty * 3, x, y) : kBack;
    });
    const ImageImported refused = NewFrom(RgbaPicture(24, 16, five));
    EXPECT_FALSE(refused.tiles);
    EXPECT_EQ(refused.message,
              "The tile at pixel (8, 8) fits in none of the four palette lines: the picture needs more than four "
              "lines of 15 colours");
}

TEST(ImageImportTest, ATileOfMoreThanFifteenColoursIsRefusedNamingIt) {
    const Argb argb = PictureOfTiles(2, 2, [](uint32_t tx, uint32_t ty, uint32_t x, uint32_t y) -> uint32_t {
        if (tx != 1 || ty != 1 || x + y * 8 >= 16) return kBack;
        return x + y * 8 == 15 ? 0xFF0000E0u : OwnColours(1, x, y);  // 15 colours, then one more
    });
    const ImageImported r = NewFrom(RgbaPicture(16, 16, argb));
    EXPECT_FALSE(r.tiles);
    EXPECT_EQ(r.message, "The tile at pixel (8, 8) has 16 colours besides colour 0; a tile can show 15");
}

TEST(ImageImportTest, TheSamePictureInEveryPngKindGivesTheSameTilesAndPalette) {
    // Grey levels and a see-through background: stored as grey, grey and alpha, RGB and RGBA,
    // 8 and 16 bits, interlaced or not. Without alpha the background is the top-left colour.
    const Argb argb = PictureOfTiles(3, 2, [](uint32_t tx, uint32_t ty, uint32_t x, uint32_t y) -> uint32_t {
        const uint32_t v = ((x * (tx + 1) + y * (ty + 2)) % 5) * 51;
        if (v == 0 || (tx == 2 && ty == 0)) return 0x00000000;
        return 0xFF000000u | (v << 16) | (v << 8) | v;
    });
    std::optional<ImageTiles> first;
    struct Case {
        PngKind kind;
        int depth;
        bool interlaced;
    };
    for (const Case& c : std::vector<Case>{{PngKind::Grey, 8, false},
                                           {PngKind::Grey, 16, true},
                                           {PngKind::GreyAlpha, 8, false},
                                           {PngKind::Rgb, 8, false},
                                           {PngKind::Rgb, 16, false},
                                           {PngKind::Rgb, 8, true},
                                           {PngKind::Rgba, 8, false},
                                           {PngKind::Rgba, 16, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.depth << (c.interlaced ? " interlaced" : ""));
        const std::vector<uint8_t> file = EncodeRgbaPng(24, 16, argb, c.kind, c.depth, c.interlaced);
        const PngDecoded d = DecodePng(file.data(), file.size(), "p.png");
        ASSERT_TRUE(d.picture) << d.message;
        const ImageImported r = NewFrom(*d.picture);
        ASSERT_TRUE(r.tiles) << r.message;
        if (!first) {
            first = r.tiles;
            EXPECT_EQ(first->count, 6u);  // five tiles with pixels, one all background
            continue;
        }
        EXPECT_EQ(r.tiles->pixels, first->pixels);
        EXPECT_EQ(r.tiles->palette, first->palette);
        EXPECT_EQ(r.tiles->cells, first->cells);
    }
}

// A tile set of `count` 8 x 8 tiles over a palette whose entries 1-5 are used by tile 1.
struct BaseSet {
    TileSetHeader header = Project::NewTileHeader();
    std::vector<uint8_t> pixels;
    BaseSet() {
        header.count = 2;
        header.width = header.height = 8;
        for (int e = 0; e < 64; ++e) {
            header.palette[size_t(e) * 3] = uint8_t(e * 4);
            header.palette[size_t(e) * 3 + 1] = 100;
            header.palette[size_t(e) * 3 + 2] = 200;
        }
        pixels.assign(128, 0);
        for (size_t i = 64; i < 128; ++i) pixels[i] = uint8_t(1 + i % 5);
    }
};

TEST(ImageImportTest, AddedTilesGoAfterTheLastAndMatchTheTilesAlreadyThere) {
    const BaseSet base;
    // The set's tile 1 mirrored, then a new tile, indexed with the project's own colours.
    std::vector<uint8_t> idx(16 * 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            idx[y * 16 + x] = base.pixels[64 + y * 8 + (7 - x)];
            idx[y * 16 + 8 + x] = uint8_t(x < 4 ? 2 : 9);
        }
    std::vector<std::array<uint8_t, 3>> plte(10);
    for (size_t e = 0; e < 10; ++e) plte[e] = {base.header.palette[e * 3], 100, 200};
    plte[9] = {1, 2, 3};  // entry 9 is unused by the set: it takes the image's colour
    const ImageImported r = ImportImage(IndexedPicture(16, 8, idx, plte), base.header, base.pixels,
                                        DedupeMode::Flips, false);
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->count, 3u);
    EXPECT_EQ(r.tiles->cells, (std::vector<TileRef>{{1, 1}, {2, 0}}));
    ASSERT_EQ(r.tiles->pixels.size(), 64u);
    EXPECT_EQ(r.tiles->pixels[0], 2);
    EXPECT_EQ(r.tiles->pixels[7], 9);
    EXPECT_EQ(Entry(*r.tiles, 9), (std::array<uint8_t, 3>{1, 2, 3}));
    EXPECT_EQ(Entry(*r.tiles, 2), (std::array<uint8_t, 3>{8, 100, 200}));
    // Entries the image does not use stay as they were.
    EXPECT_EQ(Entry(*r.tiles, 8), (std::array<uint8_t, 3>{32, 100, 200}));

    // An entry the tiles use, given another colour by the image, is refused.
    plte[3] = {12, 101, 200};
    idx[5] = 3;
    const ImageImported differs = ImportImage(IndexedPicture(16, 8, idx, plte), base.header, base.pixels,
                                              DedupeMode::Flips, false);
    EXPECT_FALSE(differs.tiles);
    EXPECT_EQ(differs.message,
              "Palette entry 3 of the image (12, 101, 200) differs from the project's (12, 100, 200), which its tiles "
              "use");
}

TEST(ImageImportTest, AddedColoursTakeUnusedEntriesAndReuseTheColoursAlreadyThere) {
    const BaseSet base;
    const Argb argb = PictureOfTiles(1, 1, [](uint32_t, uint32_t, uint32_t x, uint32_t) -> uint32_t {
        if (x == 0) return kBack;
        return x < 4 ? 0xFF0064C8 : 0xFFFFFF00;
    });
    const ImageImported r = ImportImage(RgbaPicture(8, 8, argb), base.header, base.pixels, DedupeMode::None, false);
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->count, 3u);
    // Entries 1-5 all show levels (0, 3, 6): the lowest of them is reused.
    for (int x = 0; x < 8; ++x) EXPECT_EQ(r.tiles->pixels[size_t(x)], x == 0 ? 0 : (x < 4 ? 1 : 6)) << x;
    EXPECT_EQ(Entry(*r.tiles, 6), (std::array<uint8_t, 3>{255, 255, 0}));
    EXPECT_EQ(Entry(*r.tiles, 0), (std::array<uint8_t, 3>{0, 100, 200}));  // the background stays

    // With lines 0-3 full of used entries there is nowhere for a new colour.
    BaseSet full;
    for (size_t i = 64; i < 128; ++i) full.pixels[i] = uint8_t(i - 64);
    const ImageImported none = ImportImage(RgbaPicture(8, 8, argb), full.header, full.pixels, DedupeMode::None, false);
    EXPECT_FALSE(none.tiles);
    EXPECT_EQ(none.message,
              "The tile at pixel (0, 0) fits in no palette line: no line has enough unused entries for its colours");
}

TEST(ImageImportTest, TheTileSetHoldsAtMost65535Tiles) {
    BaseSet base;
    base.header.count = 65530;
    base.pixels.assign(size_t(65530) * 64, 0);
    for (uint32_t count : {5u, 6u}) {
        std::vector<uint8_t> idx(size_t(count) * 64, 0);
        for (uint32_t t = 0; t < count; ++t) idx[t * 64] = uint8_t(t + 1);  // tile t: a pixel of index t + 1
        std::vector<std::array<uint8_t, 3>> plte;
        for (size_t e = 0; e < 8; ++e) plte.push_back({base.header.palette[e * 3], 100, 200});
        const ImageImported r =
            ImportImage(IndexedPicture(8, count * 8, idx, plte), base.header, base.pixels, DedupeMode::None, false);
        if (count == 5) {
            ASSERT_TRUE(r.tiles) << r.message;
            EXPECT_EQ(r.tiles->count, 65535u);
        } else {
            EXPECT_FALSE(r.tiles);
            EXPECT_EQ(r.message,
                      "The image needs more tiles than a tile set holds (65535): the tile at pixel (0, 40) is one too "
                      "many");
        }
    }
}

TEST(ImageImportTest, TilesAreAddedOnlyToATileSetOf8By8Tiles) {
    BaseSet base;
    base.header.width = 16;
    const ImageImported r = ImportImage(RgbaPicture(8, 8, Argb(64, kBack)), base.header, base.pixels,
                                        DedupeMode::None, false);
    EXPECT_FALSE(r.tiles);
    EXPECT_EQ(r.message, "Tiles must be 8x8");
}

}  // namespace
}  // namespace qnm::test

namespace qnm::test {
namespace {

TEST(ImageImportTest, ASheetIsCutPastItsMarginAndSpacingAndMessagesGiveItsPixels) {
    // Margin 1, spacing 2: tiles at x 1 and 11, y 1 and 11; the sheet is 20 x 20 with room for
    // three of the four tiles taken (tileLimit). Index 200 lies in the margin, the spacing and
    // the fourth tile, where nothing is read.
    const uint32_t w = 20, h = 20;
    std::vector<uint8_t> idx(w * h, 200);
    const uint32_t lefts[] = {1, 11};
    for (uint32_t k = 0; k < 3; ++k)
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) idx[(lefts[k / 2] + y) * w + lefts[k % 2] + x] = uint8_t(k * 16 + 1 + (x + y) % 3);
    const std::vector<std::array<uint8_t, 3>> plte(256, {9, 9, 9});
    ImportRules rules;
    rules.newProject = true;
    rules.margin = 1;
    rules.spacing = 2;
    rules.tileLimit = 3;
    ImageImported r = ImportImage(IndexedPicture(w, h, idx, plte), Project::NewTileHeader(), {}, rules);
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->count, 4u);
    EXPECT_EQ(r.tiles->cells, (std::vector<TileRef>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(TileOf(*r.tiles, 3)[9], 32 + 1 + 2);  // tile 2's pixel (1, 1)
    idx[(11 + 2) * w + 1 + 5] = 64;  // tile 2's pixel (5, 2)
    r = ImportImage(IndexedPicture(w, h, idx, plte), Project::NewTileHeader(), {}, rules);
    EXPECT_EQ(r.message, "Pixel (6, 13) has colour index 64: the console shows indices 0 to 63 only");
}

TEST(ImageImportTest, BlankTilesAreKeptWhenTheNumberingCounts) {
    std::vector<uint8_t> idx(24 * 8, 0);
    for (uint32_t y = 0; y < 8; ++y) idx[y * 24 + 16] = 5;
    const std::vector<std::array<uint8_t, 3>> plte(16, {9, 9, 9});
    ImportRules rules;
    rules.newProject = true;
    rules.keepBlankTiles = true;
    const ImageImported r = ImportImage(IndexedPicture(24, 8, idx, plte), Project::NewTileHeader(), {}, rules);
    ASSERT_TRUE(r.tiles) << r.message;
    EXPECT_EQ(r.tiles->cells, (std::vector<TileRef>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(r.tiles->count, 4u);
}

}  // namespace
}  // namespace qnm::test
