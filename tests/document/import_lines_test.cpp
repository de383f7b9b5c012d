// The palette lines a picture may take at New Map from Image and Add Tiles from Image: the
// lines chosen for a truecolour picture, the refusals naming the tile, an indexed picture's
// own lines kept, refused where a tile mixes them, and repacked on request.
#include <gtest/gtest.h>

#include <set>

#include "document/model/console_colour.h"
#include "document/model/project.h"
#include "document/operations/image_import.h"
#include "document/operations/image_pair_import.h"
#include "image_fixtures.h"

namespace qnm::test {
namespace {

constexpr int kClear = -1;  // a pixel of colour 0, see-through

// The console colour of each pixel a converted picture shows (kClear for colour 0), rows of
// the picture. Cells must be unmirrored (dedupe None); a cell of tile 0 shows colour 0.
std::vector<int> Shown(const ImageTiles& t, const std::vector<uint8_t>& basePixels = {}) {
    std::vector<int> out(size_t(t.widthCells) * t.heightCells * 64, kClear);
    const uint32_t w = t.widthCells * 8;
    for (size_t c = 0; c < t.cells.size(); ++c) {
        const uint16_t tile = t.cells[c].tile;
        if (tile == 0) continue;
        // The tiles of the result follow those of the set it was added to.
        const size_t base = basePixels.empty() ? 0 : basePixels.size() / 64;
        const size_t at = (size_t(tile) - base) * 64;
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                const uint8_t p = t.pixels[at + y * 8 + x];
                const size_t i = (size_t(c / t.widthCells) * 8 + y) * w + (c % t.widthCells) * 8 + x;
                out[i] = (p & 15) == 0 ? kClear
                                       : ConsoleCode(t.palette[p * 3u], t.palette[p * 3u + 1], t.palette[p * 3u + 2]);
            }
    }
    return out;
}

// The same for a truecolour picture as it stands: colour 0 where it shows the top-left
// pixel's colour.
std::vector<int> Shown(const std::vector<uint32_t>& argb) {
    std::vector<int> out(argb.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        const uint32_t c = argb[i];
        out[i] = c == argb[0] ? kClear : ConsoleCode(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
    }
    return out;
}

// The lines the opaque pixels of the tiles after `from` use, tile by tile.
std::vector<std::set<int>> LinesOfTiles(const ImageTiles& t, size_t from = 1) {
    std::vector<std::set<int>> out;
    for (size_t at = from * 64; at + 64 <= t.pixels.size(); at += 64) {
        std::set<int> lines;
        for (size_t i = at; i < at + 64; ++i)
            if (t.pixels[i] & 15) lines.insert(t.pixels[i] >> 4);
        out.push_back(lines);
    }
    return out;
}

ImageImported NewFrom(const PngPicture& picture, const LineChoice& lines) {
    return ImportImage(picture, Project::NewTileHeader(), {}, PictureRules(DedupeMode::None, true, lines, "/art/p.png"));
}

TEST(ImportLinesTest, ATruecolourPictureGoesOnlyIntoTheLinesChosenFilledInTheirOrder) {
    // Cells 0 and 1 take all 15 colours of a group each; the others some colours of one group.
    const uint32_t w = 5, h = 2;
    const std::vector<uint32_t> argb = PictureInLines(w, h, 2);
    struct Case {
        std::vector<int> lines;
        int cell0, cell1;  // the lines the two full cells go into
    };
    for (const Case& c : std::vector<Case>{{{1, 2}, 1, 2}, {{2, 1}, 2, 1}, {{3, 0}, 3, 0}, {{0, 1, 2, 3}, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.lines[0] << "," << c.lines[1]);
        const ImageImported r = NewFrom(RgbaPicture(w * 8, h * 8, argb), LineChoice{c.lines, false});
        ASSERT_TRUE(r.tiles) << r.message;
        const std::vector<std::set<int>> lines = LinesOfTiles(*r.tiles);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::set<int>{c.cell0});
        EXPECT_EQ(lines[1], std::set<int>{c.cell1});
        const std::set<int> chosen(c.lines.begin(), c.lines.end());
        for (const std::set<int>& tile : lines) {
            ASSERT_EQ(tile.size(), 1u);
            EXPECT_TRUE(chosen.count(*tile.begin())) << *tile.begin();
        }
        // Every pixel shows its own colour, and the lines not chosen keep their entries.
        EXPECT_EQ(Shown(*r.tiles), Shown(argb));
        const TileSetHeader fresh = Project::NewTileHeader();
        for (int l = 0; l < 4; ++l) {
            if (chosen.count(l)) continue;
            for (int e = l * 16 + 1; e < l * 16 + 16; ++e)
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ(r.tiles->palette[size_t(e * 3 + k)], fresh.palette[size_t(e * 3 + k)]) << e;
        }
    }
}

TEST(ImportLinesTest, APictureThatNeedsMoreLinesThanChosenIsRefusedNamingTheTile) {
    // Three cells of 15 colours of their own: three lines.
    const std::vector<uint32_t> argb = PictureInLines(3, 1, 3);
    const ImageImported two = NewFrom(RgbaPicture(24, 8, argb), LineChoice{{1, 2}, false});
    EXPECT_FALSE(two.tiles);
    EXPECT_EQ(two.message,
              "The tile at pixel (16, 0) fits in none of the palette lines chosen (1 and 2): the picture needs more "
              "lines of 15 colours");
    const ImageImported one = NewFrom(RgbaPicture(24, 8, argb), LineChoice{{3}, false});
    EXPECT_FALSE(one.tiles);
    EXPECT_EQ(one.message,
              "The tile at pixel (8, 0) fits in none of the palette lines chosen (3): the picture needs more lines of "
              "15 colours");
    EXPECT_TRUE(NewFrom(RgbaPicture(24, 8, argb), LineChoice{{3, 0, 2}, false}).tiles);
}

TEST(ImportLinesTest, AddedColoursGoOnlyIntoTheChosenLinesAndARefusalNamesThem) {
    // A tile set whose tile 1 uses every entry of line 2 (and entry 0).
    TileSetHeader header = Project::NewTileHeader();
    header.count = 2;
    header.width = header.height = 8;
    for (int e = 0; e < 64; ++e) header.palette[size_t(e) * 3] = uint8_t(e * 4);
    std::vector<uint8_t> pixels(128, 0);
    for (size_t i = 64; i < 128; ++i) pixels[i] = uint8_t(32 + i % 16);
    const std::vector<uint32_t> argb = PictureInLines(2, 1, 1);
    const PngPicture picture = RgbaPicture(16, 8, argb);
    const auto add = [&](std::vector<int> lines) {
        return ImportImage(picture, header, pixels, PictureRules(DedupeMode::None, false, {lines, false}, "/p.png"));
    };
    const ImageImported full = add({2});
    EXPECT_FALSE(full.tiles);
    EXPECT_EQ(full.message,
              "The tile at pixel (0, 0) fits in none of the palette lines chosen (2): none has enough unused entries "
              "for its colours");
    const ImageImported r = add({2, 3});
    ASSERT_TRUE(r.tiles) << r.message;
    for (const std::set<int>& tile : LinesOfTiles(*r.tiles, 0)) EXPECT_EQ(tile, std::set<int>{3});
    EXPECT_EQ(Shown(*r.tiles, pixels), Shown(argb));
    // The entries of line 2 and the background stay as they were.
    for (int e : {0, 33, 47}) EXPECT_EQ(r.tiles->palette[size_t(e) * 3], uint8_t(e * 4)) << e;
}

// A palette of 64 entries, each a console colour of its own, entry 0 the darkest.
std::vector<std::array<uint8_t, 3>> DistinctPalette() {
    std::vector<std::array<uint8_t, 3>> plte;
    for (int i = 0; i < 64; ++i) plte.push_back({uint8_t((i & 7) << 5), uint8_t(((i >> 3) & 7) << 5), 0x40});
    return plte;
}

// A 3 x 2 cell indexed picture of line 0 colours, with some pixels set to other entries:
// (x, y, index).
PngPicture Indexed(const std::vector<std::array<uint32_t, 3>>& pokes) {
    std::vector<uint8_t> idx(24 * 16);
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = uint8_t(i % 7 == 0 ? 0 : 1 + i % 5);
    for (const auto& [x, y, index] : pokes) idx[y * 24 + x] = uint8_t(index);
    return IndexedPicture(24, 16, idx, DistinctPalette());
}

TEST(ImportLinesTest, AnIndexedTileMixingLinesIsRefusedNamingTheFileTheFirstTileInRowsAndItsLines) {
    struct Case {
        const char* what;
        std::vector<std::array<uint32_t, 3>> pokes;
        std::string message;  // "" when the picture is taken
    };
    const std::vector<Case> cases = {
        {"one tile of line 0 and 1", {{20, 3, 17}}, "/art/p.png\nThe tile at 16, 0 uses palette lines 0 and 1"},
        {"the first in rows, not in columns",
         {{3, 12, 33}, {17, 2, 49}},
         "/art/p.png\nThe tile at 16, 0 uses palette lines 0 and 3"},
        {"three lines", {{9, 9, 33}, {15, 15, 50}}, "/art/p.png\nThe tile at 8, 8 uses palette lines 0, 2 and 3"},
        // Colour 0 of another line is see-through: it mixes nothing.
        {"colour 0 of line 1", {{20, 3, 16}, {1, 1, 48}}, ""},
        {"a tile all in line 2", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PngPicture picture = Indexed(c.pokes);
        if (std::string(c.what) == "a tile all in line 2")
            for (uint32_t y = 8; y < 16; ++y)
                for (uint32_t x = 0; x < 8; ++x) picture.indices[y * 24 + x] = uint8_t(33 + (x + y) % 3);
        const ImageImported r = NewFrom(picture, {});
        if (c.message.empty()) {
            ASSERT_TRUE(r.tiles) << r.message;
            // Kept as they are: the cells' pixels are the picture's indices.
            for (size_t cell = 0; cell < r.tiles->cells.size(); ++cell) {
                const uint16_t tile = r.tiles->cells[cell].tile;
                for (uint32_t y = 0; y < 8; ++y)
                    for (uint32_t x = 0; x < 8; ++x) {
                        const uint8_t want = picture.indices[((cell / 3) * 8 + y) * 24 + (cell % 3) * 8 + x];
                        EXPECT_EQ(r.tiles->pixels[tile * 64u + y * 8 + x], tile == 0 ? 0 : want);
                    }
            }
        } else {
            EXPECT_FALSE(r.tiles);
            EXPECT_EQ(r.message, c.message);
        }
    }
}

TEST(ImportLinesTest, AnIndexedPictureKeepsItsOwnLinesWhateverLinesAreChosen) {
    // Tiles in lines 2 and 3 only, taken with only line 0 chosen: the indices stay.
    std::vector<uint8_t> idx(16 * 8);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x) idx[y * 16 + x] = uint8_t(x < 8 ? 32 + (x + y) % 16 : 49 + (x * y) % 15);
    const PngPicture picture = IndexedPicture(16, 8, idx, DistinctPalette());
    const ImageImported r = NewFrom(picture, LineChoice{{0}, false});
    ASSERT_TRUE(r.tiles) << r.message;
    ASSERT_EQ(r.tiles->count, 3u);
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            EXPECT_EQ(r.tiles->pixels[(1 + x / 8) * 64 + y * 8 + x % 8], idx[y * 16 + x]) << x << "," << y;
    for (int e = 0; e < 64; ++e) EXPECT_EQ(r.tiles->palette[size_t(e) * 3], DistinctPalette()[size_t(e)][0]) << e;
}

TEST(ImportLinesTest, RepackPacksAMixedIndexedPictureIntoTheChosenLinesShowingTheSameColours) {
    const PngPicture picture = Indexed({{20, 3, 17}, {3, 12, 33}, {17, 2, 49}});
    ASSERT_FALSE(NewFrom(picture, {}).tiles);
    // What the picture shows: each pixel its entry's colour, colour 0 the top-left pixel's.
    std::vector<uint32_t> argb;
    for (uint8_t p : picture.indices) {
        const auto& c = picture.plte[p];
        argb.push_back(0xFF000000u | (uint32_t(c[0]) << 16) | (uint32_t(c[1]) << 8) | c[2]);
    }
    for (const std::vector<int>& lines : {std::vector<int>{0, 1, 2, 3}, std::vector<int>{1, 2}}) {
        const ImageImported r = NewFrom(picture, LineChoice{lines, true});
        ASSERT_TRUE(r.tiles) << r.message;
        const std::set<int> chosen(lines.begin(), lines.end());
        for (const std::set<int>& tile : LinesOfTiles(*r.tiles)) {
            ASSERT_EQ(tile.size(), 1u);
            EXPECT_TRUE(chosen.count(*tile.begin())) << *tile.begin();
        }
        EXPECT_EQ(Shown(*r.tiles), Shown(argb));
    }
}

TEST(ImportLinesTest, BothPicturesOfAPairGoByTheSameRules) {
    const PngPicture clean = Indexed({});
    const PngPicture mixed = Indexed({{9, 9, 33}});
    ImagePairRules rules;
    rules.dedupe = DedupeMode::None;
    rules.refuseMixedLines = true;
    rules.sourceB = "/art/back.png";
    rules.sourceA = "/art/front.png";
    // The Field A picture's tile is named in its own file and its own pixels.
    const ImagePairImported a = ImportImagePair(clean, mixed, rules);
    EXPECT_FALSE(a.tiles);
    EXPECT_EQ(a.message, "/art/front.png\nThe tile at 8, 8 uses palette lines 0 and 2");
    const ImagePairImported b = ImportImagePair(mixed, clean, rules);
    EXPECT_FALSE(b.tiles);
    EXPECT_EQ(b.message, "/art/back.png\nThe tile at 8, 8 uses palette lines 0 and 2");
    // Repacked, both go by their colours into the lines chosen.
    rules.lines = LineChoice{{3, 1}, true};
    const ImagePairImported r = ImportImagePair(clean, mixed, rules);
    ASSERT_TRUE(r.tiles) << r.message;
    for (const std::set<int>& tile : LinesOfTiles(r.tiles->tiles)) {
        ASSERT_EQ(tile.size(), 1u);
        EXPECT_TRUE(*tile.begin() == 3 || *tile.begin() == 1) << *tile.begin();
    }
    // Two truecolour pictures take the lines chosen too.
    rules.lines = LineChoice{{2}, false};
    const std::vector<uint32_t> argb = PictureInLines(2, 1, 1);
    const ImagePairImported t = ImportImagePair(RgbaPicture(16, 8, argb), RgbaPicture(16, 8, argb), rules);
    ASSERT_TRUE(t.tiles) << t.message;
    for (const std::set<int>& tile : LinesOfTiles(t.tiles->tiles)) EXPECT_EQ(tile, std::set<int>{2});
}

}  // namespace
}  // namespace qnm::test
