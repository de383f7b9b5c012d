// Several maps against one VRAM layout: tiles shared across maps (mirrored too, unless
// dedupe is off) and each map's own, one palette that the maps must agree on, blocks shared
// like tiles, and refusals that name the map.

#include <gtest/gtest.h>

#include <memory>

#include "export/game_data.h"
#include "export/md_encoding.h"
#include "fixtures.h"
#include "game_fixture.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

std::vector<uint16_t> Words(const Bytes& b) {
    std::vector<uint16_t> w;
    for (size_t i = 0; i + 1 < b.size(); i += 2) w.push_back(GetBE16(b.data() + i));
    return w;
}

// A project of the given tiles (tile 0 see-through before them) on a 1-row map naming tiles
// 1, 2, ... on Field B.
std::unique_ptr<Project> MapOf(const std::vector<TilePixels>& tiles) {
    auto p = std::make_unique<Project>();
    TileSetHeader h = Project::NewTileHeader();
    h.count = uint16_t(tiles.size() + 1);
    h.width = 8;
    h.height = 8;
    h.palette = TestPalette();
    Bytes pixels(64, 0);
    for (const TilePixels& t : tiles) pixels.insert(pixels.end(), t.begin(), t.end());
    p->ReplaceTiles(h, pixels);
    const uint32_t w = uint32_t(tiles.size());
    p->ReplaceMap(Project::NewMapHeader(w, 1), *MapGrid::Make(w, 1));
    for (uint32_t x = 0; x < w; ++x) p->Cell(x, 0).fieldB = uint16_t(x + 1);
    return p;
}

void SetEntry(Project& p, size_t entry, uint8_t r, uint8_t g, uint8_t b) {
    TileSetHeader h = p.tileHeader;
    h.palette[entry * 3] = r;
    h.palette[entry * 3 + 1] = g;
    h.palette[entry * 3 + 2] = b;
    p.ReplaceTiles(h, p.tileData);
}

class SharedGameDataTest : public ::testing::Test {
public:
    // a: the shape and colour 5; b: colour 7 and the shape mirrored left-right; c: colour 9 of
    // line 1, the shape and colour 5. Shared: the shape (b's mirrored) and colour 5; own: 7
    // and 9.
    SharedGameDataTest()
        : a(MapOf({Shape(), Filled(5)})), b(MapOf({Filled(7), Mirrored(Shape(), kFlipH)})),
          c(MapOf({Filled(0x19), Shape(), Filled(5)})) {}
    std::vector<GameMapInput> Maps() const { return {{a.get(), "a"}, {b.get(), "b"}, {c.get(), "c"}}; }
    GameData Make(const GameOptions& options = {}) {
        std::string why;
        std::optional<GameData> d = MakeSharedGameData(Maps(), options, &why);
        EXPECT_TRUE(d) << why;
        return d ? *d : GameData{};
    }
    std::string Refusal(const GameOptions& options = {}) {
        std::string why;
        EXPECT_FALSE(MakeSharedGameData(Maps(), options, &why));
        return why;
    }

    std::unique_ptr<Project> a, b, c;
};

TEST_F(SharedGameDataTest, TilesEqualAcrossMapsShareOneVramTileAndEachMapKeepsItsOwn) {
    const GameData d = Make();
    // VRAM: the shape, colour 5, colour 7, colour 9.
    EXPECT_EQ(d.vramTiles, 4u);
    ASSERT_EQ(d.maps.size(), 3u);
    EXPECT_EQ(Words(d.maps[0].planeB), (std::vector<uint16_t>{0x0001, 0x0002}));
    EXPECT_EQ(Words(d.maps[1].planeB), (std::vector<uint16_t>{0x0003, 0x0801}));
    EXPECT_EQ(Words(d.maps[2].planeB), (std::vector<uint16_t>{0x2004, 0x0001, 0x0002}));
    EXPECT_EQ(Bytes(d.tiles.begin() + 32, d.tiles.begin() + 36), (Bytes{0x55, 0x55, 0x55, 0x55}));
    EXPECT_EQ(Bytes(d.tiles.begin() + 96, d.tiles.begin() + 100), (Bytes{0x99, 0x99, 0x99, 0x99}));
    EXPECT_EQ(d.palette.size(), 64u);  // c takes line 1

    GameOptions apart;
    apart.vramDedupe = false;
    const GameData own = Make(apart);
    EXPECT_EQ(own.vramTiles, 7u);
    EXPECT_EQ(Words(own.maps[1].planeB), (std::vector<uint16_t>{0x0003, 0x0004}));
    EXPECT_EQ(Words(own.maps[2].planeB), (std::vector<uint16_t>{0x2005, 0x0006, 0x0007}));
}

TEST_F(SharedGameDataTest, ThePaletteTakesEachEntryFromAMapThatShowsItAndRefusesADisagreement) {
    // Entry 25 (colour 9 of line 1) is shown by c alone, entry 20 by none: c's 25 and a's 20
    // are taken.
    SetEntry(*c, 25, 0xE0, 0x20, 0x40);
    SetEntry(*b, 20, 0xE0, 0xE0, 0xE0);
    SetEntry(*c, 20, 0x20, 0xE0, 0xE0);
    const GameData d = Make();
    EXPECT_EQ(Words(d.palette)[25], MdColour(0xE0, 0x20, 0x40));
    EXPECT_EQ(Words(d.palette)[20], MdColour(TestPalette()[60], TestPalette()[61], TestPalette()[62]));
    // Entry 5 (shown by every map) differing below what the console shows is the same colour.
    SetEntry(*a, 5, 0x40, 0x40, 0x40);
    SetEntry(*b, 5, 0x5F, 0x4A, 0x41);
    SetEntry(*c, 5, 0x40, 0x5E, 0x5F);
    EXPECT_EQ(Words(Make().palette)[5], MdColour(0x40, 0x40, 0x40));
    SetEntry(*c, 5, 0x60, 0x40, 0x40);
    EXPECT_EQ(Refusal(), "Palette entry 5 is #404040 in a and #604040 in c; maps that share a tile set must agree "
                         "on every colour their tiles show");
}

TEST_F(SharedGameDataTest, ARefusalOfOneMapNamesItAndTheLimitsCountEveryMap) {
    TilePixels mixed = Filled(0x05);
    mixed[9] = 0x25;
    b = MapOf({Filled(7), mixed});
    EXPECT_EQ(Refusal(), "b: Tile 2 mixes palette lines 0 and 2; a tile must keep to one line of 0 to 3");
    b = MapOf({Filled(7)});
    GameOptions high;
    high.tileBase = 2044;  // four VRAM tiles reach 2047; 2045 is one too many
    EXPECT_EQ(Make(high).vramTiles, 4u);
    high.tileBase = 2045;
    EXPECT_EQ(Refusal(high), "4 VRAM tiles from tile base 2045 reach beyond tile 2047");
}

TEST_F(SharedGameDataTest, BlocksAreSharedLikeTilesAndEachMapHasItsBlockMaps) {
    GameOptions options;
    options.blocks = 2;
    const GameData d = Make(options);
    // a: [S 5 / 0 0]; b: [7 HS / 0 0] and nothing else; c: [9 S / 0 0], [5 0 / 0 0]. The
    // empty block of Field A comes right after a's.
    ASSERT_EQ(d.maps.size(), 3u);
    EXPECT_EQ(Words(d.maps[0].blockmapB), (std::vector<uint16_t>{0}));
    EXPECT_EQ(Words(d.maps[0].blockmapA), (std::vector<uint16_t>{1}));
    EXPECT_EQ(Words(d.maps[1].blockmapB), (std::vector<uint16_t>{2}));
    EXPECT_EQ(Words(d.maps[1].blockmapA), (std::vector<uint16_t>{1}));
    EXPECT_EQ(Words(d.maps[2].blockmapB), (std::vector<uint16_t>{3, 4}));
    EXPECT_EQ(Words(d.maps[2].blockmapA), (std::vector<uint16_t>{1, 1}));
    EXPECT_EQ(d.blockCount, 5u);
    EXPECT_EQ(Words(d.blocks), (std::vector<uint16_t>{1, 2, 0, 0, 0, 0, 0, 0, 3, 0x0801, 0, 0, 0x2004, 1, 0, 0, 2, 0, 0, 0}));
    // Each map padded to whole blocks says so with its name.
    EXPECT_EQ(d.notices, (std::vector<std::string>{
                             "a: The map of 2 x 1 cells is padded with empty cells to 2 x 2, whole blocks of 2 x 2",
                             "b: The map of 2 x 1 cells is padded with empty cells to 2 x 2, whole blocks of 2 x 2",
                             "c: The map of 3 x 1 cells is padded with empty cells to 4 x 2, whole blocks of 2 x 2"}));
}

}  // namespace
}  // namespace qnm::test
