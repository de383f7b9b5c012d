// Game data: name-table words, VRAM tiles shared under mirroring, the tile base, empty cells,
// the palette lines, the order of the cells and the refusals.

#include "export/game_data.h"

#include "game_fixture.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

std::vector<uint16_t> Words(const Bytes& b) {
    std::vector<uint16_t> w;
    for (size_t i = 0; i + 1 < b.size(); i += 2) w.push_back(GetBE16(b.data() + i));
    return w;
}

TEST(NameTableWord, EachFieldLandsInItsBits) {
    const struct {
        unsigned tile;
        int line;
        bool priority, vflip, hflip;
        uint16_t word;
    } cases[] = {
        {0x123, 2, true, true, true, 0xD923},  // bytes D9 23
        {0, 0, false, false, false, 0x0000},  {0x7FF, 3, false, false, false, 0x67FF},
        {1, 1, false, false, true, 0x2801},   {5, 0, false, true, false, 0x1005},
        {9, 0, true, false, false, 0x8009},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameTableWord(c.tile, c.line, c.priority, c.vflip, c.hflip), c.word) << std::hex << c.word;
}

class GameDataTest : public GameTest {
public:
    GameData Make(const GameOptions& options = {}) {
        std::string why;
        std::optional<GameData> d = MakeGameData(project, options, &why);
        EXPECT_TRUE(d) << why;
        return d ? *d : GameData{};
    }
    std::string Refusal(const GameOptions& options = {}) {
        std::string why;
        EXPECT_FALSE(MakeGameData(project, options, &why));
        return why;
    }
};

TEST_F(GameDataTest, TilesEqualUnderMirroringShareOneVramTile) {
    const TilePixels s = Shape(), other = Filled(7);
    TilePixels inLine1 = s;
    for (uint8_t& p : inLine1) p = uint8_t(p + 16);
    // Tiles 1-7: the shape, mirrored three ways, in line 1, another shape, the shape again.
    SetTiles({s, Mirrored(s, kFlipH), Mirrored(s, kFlipV), Mirrored(s, kFlipH | kFlipV), inLine1, other, s});
    SetMap(7, 1);
    for (uint32_t x = 0; x < 7; ++x) Cell(x, 0).fieldB = uint16_t(x + 1);
    Cell(1, 0).prop = kFlipH;  // the left-right mirror shown mirrored again: the shape itself

    const GameData d = Make();
    EXPECT_EQ(d.vramTiles, 2u);
    ASSERT_EQ(d.tiles.size(), 64u);
    EXPECT_EQ(Bytes(d.tiles.begin(), d.tiles.begin() + 4), (Bytes{0x14, 0x7A, 0xD1, 0x47}));  // row 0 of the shape
    EXPECT_EQ(Bytes(d.tiles.begin() + 32, d.tiles.begin() + 36), (Bytes{0x77, 0x77, 0x77, 0x77}));
    EXPECT_EQ(Words(d.maps[0].planeB), (std::vector<uint16_t>{0x0001, 0x0001, 0x1001, 0x1801, 0x2001, 0x0002, 0x0001}));

    GameOptions every;
    every.vramDedupe = false;
    const GameData all = Make(every);
    EXPECT_EQ(all.vramTiles, 7u);
    EXPECT_EQ(all.tiles.size(), 7u * 32);
    EXPECT_EQ(Words(all.maps[0].planeB), (std::vector<uint16_t>{0x0001, 0x0802, 0x0003, 0x0004, 0x2005, 0x0006, 0x0007}));
}

TEST_F(GameDataTest, EmptyCellsAndTilesOutsideTheSetAreWordZeroAndTheBaseIsAdded) {
    SetTiles({Filled(1), Filled(2), Filled(3)});
    SetMap(3, 2);
    Cell(0, 0).fieldB = 1;
    Cell(1, 0).prop = kPriority | kFlipH | kFlipV;  // empty, whatever its bits say
    Cell(2, 0).fieldB = 9;                          // not in the set
    Cell(2, 0).prop = kPriority;
    Cell(0, 1).fieldA = 3;
    Cell(0, 1).prop = uint16_t((kPriority | kFlipV) << 8);
    Cell(1, 1).fieldA = 0xFFFF;
    GameOptions options;
    options.tileBase = 0x100;
    const GameData d = Make(options);
    // Tile 2 is not used, so tile 3 is the second VRAM tile.
    EXPECT_EQ(d.vramTiles, 2u);
    EXPECT_EQ(Words(d.maps[0].planeB), (std::vector<uint16_t>{0x0100, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Words(d.maps[0].planeA), (std::vector<uint16_t>{0, 0, 0, 0x9101, 0, 0}));
}

TEST_F(GameDataTest, ColumnsFirstOrderTakesEachColumnTopToBottom) {
    SetTiles({Filled(1), Filled(2), Filled(3), Filled(4), Filled(5), Filled(6)});
    SetMap(3, 2);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) Cell(x, y).fieldA = uint16_t(1 + x + 3 * y);
    EXPECT_EQ(Words(Make().maps[0].planeA), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6}));
    GameOptions columns;
    columns.order = PlaneOrder::Columns;
    EXPECT_EQ(Words(Make(columns).maps[0].planeA), (std::vector<uint16_t>{1, 4, 2, 5, 3, 6}));
}

TEST_F(GameDataTest, ThePaletteHoldsTheLinesUpToTheHighestOneUsed) {
    SetTiles({Filled(0x21), Filled(0x35), Filled(0x03)});
    SetMap(2, 1);
    Cell(0, 0).fieldB = 1;  // line 2
    Cell(1, 0).fieldA = 3;  // line 0; the line-3 tile 2 is not used
    const GameData d = Make();
    EXPECT_EQ(d.paletteLines, 3);
    ASSERT_EQ(d.palette.size(), 96u);
    EXPECT_EQ(Words(d.palette)[16], 0x06E0);  // entry 16: (16, 239, 112)
    EXPECT_EQ(Words(d.palette)[32], 0x0EC2);  // entry 32: (32, 223, 224)
    EXPECT_EQ(d.coloursUsed, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(Words(d.maps[0].planeB)[0], 0x4001);

    SetMap(2, 1);  // nothing used: line 0 alone, for the backdrop
    const GameData empty = Make();
    EXPECT_EQ(empty.palette.size(), 32u);
    EXPECT_EQ(empty.tiles.size(), 0u);
    EXPECT_EQ(Words(empty.maps[0].planeB), (std::vector<uint16_t>{0, 0}));
}

TEST_F(GameDataTest, AUsedTileOffOneLineIsRefusedByNumberAndLines) {
    TilePixels mixed = Filled(0x05);
    mixed[9] = 0x25;
    TilePixels three = Filled(0x11);
    three[0] = 0x31;
    three[1] = 0x01;
    TilePixels seeThrough = Filled(0x15);
    seeThrough[3] = 0x30;  // colour 0 of line 3: see-through, no line of its own
    SetTiles({seeThrough, mixed, Filled(0x45), three});
    SetMap(4, 1);
    Cell(0, 0).fieldB = 1;
    EXPECT_EQ(Make().paletteLines, 2);

    const struct {
        uint16_t tile;
        const char* why;
    } cases[] = {
        {2, "Tile 2 mixes palette lines 0 and 2; a tile must keep to one line of 0 to 3"},
        {3, "Tile 3 uses palette line 4; a tile must keep to one line of 0 to 3"},
        {4, "Tile 4 mixes palette lines 0, 1 and 3; a tile must keep to one line of 0 to 3"},
    };
    for (const auto& c : cases) {
        Cell(1, 0).fieldA = c.tile;
        EXPECT_EQ(Refusal(), c.why);
    }
}

TEST_F(GameDataTest, TheBasePlusTheVramTilesMayNotPass2047) {
    SetTiles({Filled(1), Filled(2)});
    SetMap(2, 1);
    Cell(0, 0).fieldB = 1;
    GameOptions options;
    options.tileBase = 2047;
    EXPECT_EQ(Words(Make(options).maps[0].planeB)[0], 2047);  // the last number a word holds
    Cell(1, 0).fieldB = 2;
    EXPECT_EQ(Refusal(options), "2 VRAM tiles from tile base 2047 reach beyond tile 2047");
    options.tileBase = 2046;
    EXPECT_EQ(Words(Make(options).maps[0].planeB), (std::vector<uint16_t>{2046, 2047}));
    for (unsigned base : {0u, 2048u}) {
        options.tileBase = base;
        EXPECT_EQ(Refusal(options), "Tile base " + std::to_string(base) + " is not from 1 to 2047");
    }
}

TEST_F(GameDataTest, TwoThousandAndFortyEightTilesDoNotFitFromBaseOne) {
    std::vector<TilePixels> tiles;
    for (unsigned t = 0; t < 2048; ++t) {
        TilePixels p{};
        for (int i = 0; i < 64; ++i) p[size_t(i)] = uint8_t(i < 12 ? 1 + ((t >> i) & 1) : 3);
        tiles.push_back(p);
    }
    SetTiles(tiles);
    SetMap(2048, 1);
    for (uint32_t x = 0; x < 2047; ++x) Cell(x, 0).fieldB = uint16_t(x + 1);
    GameOptions plain;
    plain.vramDedupe = false;
    EXPECT_EQ(Make(plain).vramTiles, 2047u);
    Cell(2047, 0).fieldB = 2048;
    EXPECT_EQ(Refusal(plain), "2048 VRAM tiles from tile base 1 reach beyond tile 2047");
}

TEST_F(GameDataTest, TilesOfAnotherSizeAreRefused) {
    TileSetHeader h = Project::NewTileHeader();
    h.count = 2;
    h.width = 8;
    h.height = 16;
    project.ReplaceTiles(h, Bytes(2 * 8 * 16, 1));
    SetMap(1, 1);
    EXPECT_EQ(Refusal(), "Tiles must be 8x8");
}

TEST_F(GameDataTest, TheBudgetCountsVramTilesColoursAndBytes) {
    const TilePixels s = Shape();
    TilePixels twoLines = Filled(0x13);
    twoLines[5] = 0x24;
    SetTiles({s, Mirrored(s, kFlipV), Filled(0x32), twoLines});
    SetMap(4, 3);
    Cell(0, 0).fieldB = 1;
    Cell(1, 0).fieldA = 2;
    Cell(2, 0).fieldA = 3;
    // Shape: colours 1-15 of line 0; tile 3: colour 2 of line 3. 2 VRAM tiles, lines 0-3
    // (4 x 32 bytes), two planes of 12 words.
    EXPECT_EQ(GameBudgetLines(project),
              (std::vector<std::string>{"VRAM tiles: 2 of 1535", "Colours per palette line: 15, 0, 0, 1 (of 15)",
                                        "Game data: 240 bytes"}));
    Cell(3, 1).fieldB = 4;  // lines 1 and 2 in one tile: the export would refuse
    EXPECT_EQ(GameBudgetLines(project),
              (std::vector<std::string>{
                  "VRAM tiles: 3 of 1535", "Colours per palette line: 15, 1, 1, 1 (of 15)", "Game data: 272 bytes",
                  "Game data refused: Tile 4 mixes palette lines 1 and 2; a tile must keep to one line of 0 to 3"}));
}

}  // namespace
}  // namespace qnm::test
