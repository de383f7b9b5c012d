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
    EXPECT_EQ(BudgetLines(MapBudget(project)),
              (std::vector<std::string>{"VRAM tiles: 2 of 1535", "Colours per palette line: 15, 0, 0, 1 (of 15)",
                                        "Game data: 240 bytes"}));
    Cell(3, 1).fieldB = 4;  // lines 1 and 2 in one tile: the export would refuse
    EXPECT_EQ(BudgetLines(MapBudget(project)),
              (std::vector<std::string>{
                  "VRAM tiles: 3 of 1535", "Colours per palette line: 15, 1, 1, 1 (of 15)", "Game data: 272 bytes",
                  "Game data refused: Tile 4 mixes palette lines 1 and 2; a tile must keep to one line of 0 to 3"}));
}

// The words a block map shows at every cell of its padded plane, row by row, decoded here
// from the block table as a game would: the stored block's word, its columns reversed and
// horizontal-flip bit toggled for bit 14, its rows and vertical-flip bit for bit 15.
std::vector<uint16_t> DecodeBlocks(const Bytes& blocks, const Bytes& blockmap, int n, uint32_t across, uint32_t down,
                                   bool columns) {
    const std::vector<uint16_t> table = Words(blocks), map = Words(blockmap);
    std::vector<uint16_t> cells(size_t(across * n) * down * n);
    for (uint32_t by = 0; by < down; ++by)
        for (uint32_t bx = 0; bx < across; ++bx) {
            const uint16_t entry = map.at(columns ? size_t(bx) * down + by : size_t(by) * across + bx);
            const size_t block = entry & 0x3FFF;
            const bool h = entry & 0x4000, v = entry & 0x8000;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    uint16_t w = table.at(block * size_t(n * n) + size_t((v ? n - 1 - y : y) * n + (h ? n - 1 - x : x)));
                    if (w != 0) w = uint16_t(w ^ (h ? 0x0800 : 0) ^ (v ? 0x1000 : 0));
                    cells[(size_t(by) * n + y) * across * n + bx * n + x] = w;
                }
        }
    return cells;
}

// The plane's words with the padding a w x h map gets in blocks of n.
std::vector<uint16_t> Padded(const Bytes& plane, uint32_t w, uint32_t h, int n) {
    const uint32_t pw = (w + n - 1) / n * n, ph = (h + n - 1) / n * n;
    const std::vector<uint16_t> words = Words(plane);
    std::vector<uint16_t> out(size_t(pw) * ph, 0);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) out[size_t(y) * pw + x] = words[size_t(y) * w + x];
    return out;
}

class GameBlocksTest : public GameDataTest {
public:
    // A 9 x 6 map whose columns 4-7 mirror columns 0-3 left-right (the cells' H bit toggled),
    // with Field A the top-bottom mirror of Field B, so mirrored blocks abound; some cells
    // empty, some in line 1, some with priority.
    void MakeMirroredMap() {
        const TilePixels s = Shape();
        TilePixels line1 = Shape();
        for (uint8_t& p : line1) p = uint8_t(p + 16);
        SetTiles({s, Mirrored(s, kFlipV), Filled(3), line1, Filled(9)});
        SetMap(9, 6);
        for (uint32_t y = 0; y < 6; ++y)
            for (uint32_t x = 0; x < 4; ++x) {
                const uint16_t tile = uint16_t((x * 3 + y * 5) % 6);  // 0 leaves the cell empty
                const uint16_t prop = uint16_t(((x + y) % 3 == 0 ? kPriority : 0) | ((x * y) % 4));
                Cell(x, y).fieldB = tile;
                Cell(x, y).prop = prop;
                Cell(7 - x, y).fieldB = tile;
                Cell(7 - x, y).prop = uint16_t(prop ^ kFlipH);
            }
        for (uint32_t y = 0; y < 6; ++y) {
            Cell(8, y).fieldB = uint16_t(1 + y % 2);
            for (uint32_t x = 0; x < 9; ++x) {
                Cell(x, 5 - y).fieldA = Cell(x, y).fieldB;
                Cell(x, 5 - y).prop = uint16_t(Cell(x, 5 - y).prop | ((Cell(x, y).prop ^ kFlipV) & 7) << 8);
            }
        }
    }
};

TEST_F(GameBlocksTest, BlocksDecodeBackToTheNameTableWordsCellForCell) {
    MakeMirroredMap();
    GameOptions plain;
    const GameData words = Make(plain);
    for (int n : {2, 4})
        for (bool flips : {false, true})
            for (PlaneOrder order : {PlaneOrder::Rows, PlaneOrder::Columns}) {
                SCOPED_TRACE(::testing::Message() << n << " x " << n << (flips ? " with flips" : "")
                                                  << (order == PlaneOrder::Columns ? " in columns" : ""));
                GameOptions options;
                options.blocks = n;
                options.blockFlips = flips;
                options.order = order;
                const GameData d = Make(options);
                ASSERT_EQ(d.maps.size(), 1u);
                const GameMapData& m = d.maps[0];
                EXPECT_TRUE(m.planeB.empty());
                EXPECT_EQ(m.blocksWide, n == 2 ? 5u : 3u);
                EXPECT_EQ(m.blocksHigh, n == 2 ? 3u : 2u);
                EXPECT_EQ(d.blocks.size(), d.blockCount * size_t(n * n) * 2);
                EXPECT_EQ(m.blockmapB.size(), size_t(m.blocksWide) * m.blocksHigh * 2);
                const bool columns = order == PlaneOrder::Columns;
                EXPECT_EQ(DecodeBlocks(d.blocks, m.blockmapB, n, m.blocksWide, m.blocksHigh, columns),
                          Padded(words.maps[0].planeB, 9, 6, n));
                EXPECT_EQ(DecodeBlocks(d.blocks, m.blockmapA, n, m.blocksWide, m.blocksHigh, columns),
                          Padded(words.maps[0].planeA, 9, 6, n));
                // Same tiles, same palette: only the tables change.
                EXPECT_EQ(d.tiles, words.tiles);
                EXPECT_EQ(d.palette, words.palette);
            }
}

TEST_F(GameBlocksTest, FlipsShareTheMirroredBlocksAndPaddingIsANotice) {
    MakeMirroredMap();
    GameOptions exact;
    exact.blocks = 2;
    GameOptions flips = exact;
    flips.blockFlips = true;
    const GameData e = Make(exact), f = Make(flips);
    // Columns 4-7 mirror columns 0-3 and Field A mirrors Field B: with flips the blocks of
    // columns 0-3 of Field B and the blocks of column 8 (and their mirrors) are all there is.
    EXPECT_LT(f.blockCount, e.blockCount);
    std::vector<uint16_t> mapB = Words(f.maps[0].blockmapB), mapA = Words(f.maps[0].blockmapA);
    for (uint32_t by = 0; by < 3; ++by) {
        // Position 3 of a row shows position 0 mirrored left-right, 2 shows 1.
        EXPECT_EQ(mapB[by * 5 + 3], mapB[by * 5 + 0] ^ 0x4000) << by;
        EXPECT_EQ(mapB[by * 5 + 2], mapB[by * 5 + 1] ^ 0x4000) << by;
        // Field A's rows are Field B's from the bottom, mirrored top-bottom (column 8's blocks
        // are their own top-bottom mirrors, so they are named as they stand).
        for (uint32_t bx = 0; bx < 4; ++bx) EXPECT_EQ(mapA[(2 - by) * 5 + bx], mapB[by * 5 + bx] ^ 0x8000) << bx;
    }
    EXPECT_EQ(f.notices, (std::vector<std::string>{
                             "The map of 9 x 6 cells is padded with empty cells to 10 x 6, whole blocks of 2 x 2"}));
    SetMap(8, 4);
    EXPECT_TRUE(Make(exact).notices.empty());
}

TEST_F(GameBlocksTest, MoreBlocksThanABlockMapNumbersAreRefusedByCount) {
    // 60 tiles: colour c of line l for every line and colour, so that digit d of 0-119 is a
    // word of its own (tile 1 + d % 60, priority for d >= 60). Block k of a plane holds k's
    // three digits, and Field A's blocks a fourth cell Field B's leave empty: every block is
    // new. 256 x 128 cells make 2 x 8192 blocks, the most a block map numbers.
    std::vector<TilePixels> tiles;
    for (int l = 0; l < 4; ++l)
        for (int c = 1; c <= 15; ++c) tiles.push_back(Filled(uint8_t(l * 16 + c)));
    SetTiles(tiles);
    const auto fill = [&](uint32_t height) {
        SetMap(256, height);
        for (uint32_t by = 0; by < height / 2; ++by)
            for (uint32_t bx = 0; bx < 128; ++bx) {
                const uint32_t k = by * 128 + bx;
                const uint32_t digits[3] = {k % 120, k / 120 % 120, k / 14400};
                const uint32_t at[3][2] = {{0, 0}, {1, 0}, {0, 1}};
                for (int i = 0; i < 3; ++i) {
                    MapCell& c = Cell(bx * 2 + at[i][0], by * 2 + at[i][1]);
                    c.fieldB = c.fieldA = uint16_t(1 + digits[i] % 60);
                    c.prop = digits[i] >= 60 ? uint16_t(kPriority | kPriority << 8) : 0;
                }
                Cell(bx * 2 + 1, by * 2 + 1).fieldA = 1;
            }
    };
    GameOptions options;
    options.blocks = 2;
    fill(128);
    EXPECT_EQ(Make(options).blockCount, 16384u);
    fill(130);
    EXPECT_EQ(Refusal(options), "16640 blocks; a block map holds at most 16384");
}

TEST_F(GameDataTest, CellsCountedFromTheFilesBytesGiveTheFiguresOfTheWholeMap) {
    // Tile numbers up to past the set's end, a short last block, and the file's cell bytes as
    // the map file holds them, fed in uneven pieces.
    const TilePixels s = Shape();
    SetTiles({s, Mirrored(s, kFlipH), Filled(0x32), Filled(0x11)});
    SetMap(37, 23);
    uint32_t seed = 5;
    for (MapCell& c : project.mapData) {
        seed = seed * 1103515245u + 12345u;
        c.fieldB = uint16_t(seed >> 16) % 7;
        c.fieldA = uint16_t(seed >> 8) % 3 == 0 ? uint16_t(seed % 6) : 0;
        c.sprite = uint16_t(seed % 9);
        c.prop = uint16_t(seed);
    }
    Bytes file(project.mapData.size() * MapCell::kSize);
    for (size_t i = 0; i < project.mapData.size(); ++i) project.mapData[i].Write(&file[i * MapCell::kSize]);
    MapTileNames counted;
    for (size_t first = 0, n = 1; first < project.mapData.size(); first += n, n = n * 3 % 101 + 1) {
        n = std::min(n, project.mapData.size() - first);
        counted.Add(&file[first * MapCell::kSize], n);
    }
    EXPECT_EQ(counted.cells, project.mapData.size());
    EXPECT_EQ(counted.named, MapTileNames::Of(project.mapData).named);
    EXPECT_EQ(BudgetLines(MapBudget(project, counted)), BudgetLines(MapBudget(project)));
    // The figures of the whole map do not read the grid when the cells were counted.
    const std::vector<std::string> whole = BudgetLines(MapBudget(project));
    SetMap(1, 1);
    EXPECT_EQ(BudgetLines(MapBudget(project, counted)), whole);
}

}  // namespace
}  // namespace qnm::test
