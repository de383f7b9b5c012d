// The live budget: its figures are the game-data export's on projects of every kind (shapes
// shared under mirroring, lines, see-through tiles, tiles past the set, tiles mixing lines),
// and kept as the cells change through every door, an undo and a redo, they stay those of a
// fresh count.

#include "export/map_budget.h"

#include <random>

#include "document/history/history.h"
#include "document/history/map_edits.h"
#include "document/history/region_edits.h"
#include "document/operations/region_cells.h"
#include "export/game_data.h"
#include "export/vram_tiles.h"
#include "fake_port.h"
#include "game_fixture.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

class MapBudgetTest : public GameTest {
public:
    // 40 tiles: random shapes each in one line, mirrored copies of earlier ones, the same shape
    // in another line, see-through ones, and with mixed two tiles whose pixels leave one line.
    void MakeTiles(std::mt19937& random, bool mixed) {
        std::vector<TilePixels> tiles;
        for (int t = 1; t <= 40; ++t) {
            const int kind = int(random() % 6);
            if (t > 3 && kind == 0) {
                tiles.push_back(Mirrored(tiles[random() % tiles.size()], uint8_t(1 + random() % 3)));
            } else if (t > 3 && kind == 1) {
                TilePixels other = tiles[random() % tiles.size()];
                const uint8_t line = uint8_t(random() % 4);
                for (uint8_t& p : other) p = uint8_t(line * 16 + (p & 15));
                tiles.push_back(other);
            } else if (kind == 2) {
                tiles.push_back(Filled(uint8_t((random() % 4) * 16)));  // see-through
            } else {
                TilePixels shape{};
                const uint8_t line = uint8_t(random() % 4);
                for (uint8_t& p : shape) p = uint8_t(line * 16 + (random() % 3 == 0 ? 0 : random() % 16));
                tiles.push_back(shape);
            }
        }
        if (mixed) {
            tiles[9][3] = uint8_t((tiles[9][3] + 16) | 1);
            tiles[30][0] = 0x45;  // line 4, which the console has not
        }
        SetTiles(tiles);
    }
    // A w x h map over tiles 0 to 45 (41 and up past the set) with random flips and priorities.
    void MakeCells(std::mt19937& random, uint32_t w, uint32_t h) {
        SetMap(w, h);
        for (MapCell& c : project.mapData) {
            c.fieldB = uint16_t(random() % 46);
            c.fieldA = uint16_t(random() % 2 ? random() % 46 : 0);
            c.prop = uint16_t(random() & 0x0707);
        }
    }
};

::testing::AssertionResult SameFigures(const MapBudget& live, const MapBudget& fresh, size_t tiles) {
    const BudgetFigures a = live.Figures(), b = fresh.Figures();
    if (a.vramTiles != b.vramTiles || a.colours != b.colours || a.bytes != b.bytes || a.mixedTiles != b.mixedTiles)
        return ::testing::AssertionFailure() << "live VRAM " << a.vramTiles << " bytes " << a.bytes << " mixed "
                                             << a.mixedTiles << ", fresh VRAM " << b.vramTiles << " bytes " << b.bytes
                                             << " mixed " << b.mixedTiles;
    for (unsigned t = 0; t < tiles + 8; ++t)
        if (live.Uses(t) != fresh.Uses(t))
            return ::testing::AssertionFailure() << "tile " << t << " used " << live.Uses(t) << " times, not "
                                                 << fresh.Uses(t);
    if (live.Refusal() != fresh.Refusal()) return ::testing::AssertionFailure() << live.Refusal();
    return ::testing::AssertionSuccess();
}

TEST_F(MapBudgetTest, TheFiguresAreTheExportsOnProjectsOfEveryKind) {
    int refused = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const bool mixed = seed % 3 == 0;
        MakeTiles(random, mixed);
        MakeCells(random, 30 + seed, 20);
        const MapBudget budget(project);
        const BudgetFigures f = budget.Figures();
        std::string why;
        const std::optional<GameData> d = MakeGameData(project, GameOptions{}, &why);
        EXPECT_EQ(budget.Refusal(), why);
        EXPECT_EQ(f.LinesRefused(), !d.has_value());
        if (d) {
            EXPECT_EQ(f.vramTiles, d->vramTiles);
            EXPECT_EQ(f.bytes, d->Bytes());
            EXPECT_EQ(f.colours, d->coloursUsed);
        } else {
            ++refused;
            // Refused: the tiles are still counted as the export's packing counts them.
            std::vector<bool> used(project.tileHeader.count, false);
            for (const MapCell& c : project.mapData)
                for (uint16_t t : {c.fieldB, c.fieldA})
                    if (t != 0 && t < used.size()) used[t] = true;
            EXPECT_EQ(f.vramTiles, VramTiles(project.tileHeader, project.tileData, used, true).Count());
        }
    }
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 24);
}

TEST_F(MapBudgetTest, TheStatusBarsTextsAndTheirLimits) {
    BudgetFigures f;
    f.vramTiles = 1535;
    f.colours = {15, 3, 0, 7};
    EXPECT_EQ(VramPartText(f), "VRAM 1535/1535");
    EXPECT_EQ(ColoursPartText(f), "Colours 15/3/0/7 of 15");
    EXPECT_FALSE(f.VramOver());
    f.vramTiles = 1536;
    EXPECT_TRUE(f.VramOver());
    EXPECT_FALSE(f.LinesRefused());
    f.mixedTiles = 1;
    EXPECT_TRUE(f.LinesRefused());
}

// Every door of the map, gestures of several cells, stamps of groups reaching past the map's
// edges, undo and redo, in random order: after each the live figures and each tile's uses are
// those of a fresh count.
TEST_F(MapBudgetTest, KeptAsCellsChangeItEqualsAFreshCount) {
    std::mt19937 random(2323);
    MakeTiles(random, true);
    MakeCells(random, 24, 18);
    MakeGroups(project, {{3, 2, 0}, {5, 4, 0}}, {});
    for (int i = 0; i < 6 + 20; ++i)
        project.groupSubData.push_back({uint16_t(random() % 44), uint16_t(random() % 8), 0});
    History history(project);
    MapEdits edits(project, history);
    MapBudget live(project);
    project.changes.ListenBefore([&](const Change& c) { live.Before(c); });
    project.changes.Listen([&](const Change& c) { live.Follow(c); });
    int changed = 0;
    const uint64_t recounts = live.Recounts();
    for (int step = 0; step < 600; ++step) {
        const int what = int(random() % 10);
        const Layer layer = random() % 2 ? Layer::FieldB : Layer::FieldA;
        const int64_t x = int64_t(random() % 26) - 1, y = int64_t(random() % 20) - 1;
        if (what < 4) {
            changed += !edits.PutTile(x, y, layer, uint16_t(random() % 46), uint8_t(random() % 8)).Empty();
        } else if (what == 4) {
            history.BeginGesture();
            for (int k = 0; k < 6; ++k)
                edits.PutTile(x + k, y + k % 2, layer, uint16_t(random() % 46), uint8_t(random() % 8));
            history.EndGesture();
        } else if (what == 5) {
            changed += !edits.StampGroup(x, y, layer, unsigned(random() % 2)).Empty();
        } else if (what == 6) {
            edits.PutSprite(x, y, uint16_t(random() % 3));
        } else if (what < 9) {
            history.Undo();
        } else {
            history.Redo();
        }
        ASSERT_TRUE(SameFigures(live, MapBudget(project), 41)) << "step " << step << " kind " << what;
    }
    EXPECT_GT(changed, 100);
    // Every change came announced: none made it count the whole map again.
    EXPECT_EQ(live.Recounts(), recounts);
}

// Every region verb (fill, flood fill, delete, flip, priority, replace tile, paste), on both
// tile layers, the sprites and all layers, including verbs that change nothing, then undo and
// redo, in random order: each announces the cells it writes, so the live figures stay those of
// a fresh count and the whole map is never counted again.
TEST_F(MapBudgetTest, RegionVerbsAndTheirUndoAreFollowedWithoutCountingTheMapAgain) {
    std::mt19937 random(1919);
    MakeTiles(random, true);
    MakeCells(random, 24, 18);
    History history(project);
    RegionEdits edits(project, history);
    FakePort port;
    MapBudget live(project);
    project.changes.ListenBefore([&](const Change& c) { live.Before(c); });
    project.changes.Listen([&](const Change& c) { live.Follow(c); });
    const uint64_t recounts = live.Recounts();
    const RegionLayer layers[] = {RegionLayer::FieldB, RegionLayer::FieldA, RegionLayer::Sprites, RegionLayer::All};
    auto someCells = [&] {
        CellSet cells(project.mapData.Width(), project.mapData.Height());
        const int x = int(random() % 22), y = int(random() % 16);
        cells.SetRect({x, y, x + 1 + int(random() % 8), y + 1 + int(random() % 6)}, true);
        if (random() % 2) cells.Set(int64_t(random() % 24), int64_t(random() % 18), true);
        return cells;
    };
    std::vector<int> kinds(10, 0);
    int unchanged = 0;
    for (int step = 0; step < 500; ++step) {
        const int what = int(random() % 10);
        const RegionLayer layer = layers[random() % 4];
        const RegionLayer tileLayer = random() % 2 ? RegionLayer::FieldB : RegionLayer::FieldA;
        const uint16_t tile = uint16_t(random() % 41);
        Rect changed;
        if (what == 0) {
            changed = edits.Fill(someCells(), tileLayer, tile, uint8_t(random() % 8));
        } else if (what == 1) {
            const CellSet flood = FloodCells(project, {int(random() % 24), int(random() % 18)}, tileLayer, nullptr);
            changed = edits.Fill(flood, tileLayer, tile, uint8_t(random() % 8));
        } else if (what == 2) {
            changed = edits.Erase(someCells(), layer, random() % 2 ? "Delete" : "Cut");
        } else if (what == 3) {
            changed = edits.Flip(someCells().Bounds(), layer, random() % 2);
        } else if (what == 4) {
            changed = edits.SetPriority(someCells(), tileLayer, random() % 2);
        } else if (what == 5) {
            const CellSet within = someCells();
            changed = edits.ReplaceTile(random() % 2 ? &within : nullptr, tileLayer, uint16_t(random() % 41), tile);
        } else if (what == 6) {
            const std::optional<Region> region = CopyRegion(project, someCells(), layer);
            if (region) {
                const Pasted pasted =
                    edits.Paste(*region, {int(random() % 26) - 2, int(random() % 20) - 2}, layer, port);
                ASSERT_EQ(pasted.tilesAdded, 0u);
                changed = pasted.cells;
            }
        } else if (what == 7) {
            // The same fill twice: the second writes nothing and calls its announcement off.
            const CellSet cells = someCells();
            edits.Fill(cells, tileLayer, tile, 0);
            ASSERT_TRUE(SameFigures(live, MapBudget(project), 41)) << "step " << step;
            const size_t steps = history.UndoNames().size();
            EXPECT_TRUE(edits.Fill(cells, tileLayer, tile, 0).Empty());
            EXPECT_EQ(history.UndoNames().size(), steps);
            ++unchanged;
        } else if (what == 8) {
            history.Undo();
        } else {
            history.Redo();
        }
        kinds[size_t(what)] += !changed.Empty() || what >= 7;
        ASSERT_TRUE(SameFigures(live, MapBudget(project), 41)) << "step " << step << " kind " << what;
    }
    for (int k = 0; k < 10; ++k) EXPECT_GT(kinds[size_t(k)], 5) << "kind " << k;
    EXPECT_GT(unchanged, 5);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(live.Recounts(), recounts);
}

// Each figure falls again when the last cell naming a tile lets it go: its VRAM tile (kept
// while a mirrored copy is still used), its colours and its line.
TEST_F(MapBudgetTest, TheLastCellOfATileTakesItsShareOut) {
    const TilePixels s = Shape();
    SetTiles({s, Filled(0x32), Mirrored(s, kFlipH)});
    SetMap(4, 1);
    History history(project);
    MapEdits edits(project, history);
    MapBudget live(project);
    project.changes.ListenBefore([&](const Change& c) { live.Before(c); });
    project.changes.Listen([&](const Change& c) { live.Follow(c); });
    auto figures = [&] {
        const BudgetFigures f = live.Figures();
        return std::vector<uint64_t>{f.vramTiles, uint64_t(f.colours[0]), uint64_t(f.colours[3]), f.bytes};
    };
    // Bytes: 32 a VRAM tile, 32 a palette line up to the highest used, 4 a cell.
    EXPECT_EQ(figures(), (std::vector<uint64_t>{0, 0, 0, 32 + 16}));
    edits.PutTile(0, 0, Layer::FieldB, 2, 0);
    EXPECT_EQ(figures(), (std::vector<uint64_t>{1, 0, 1, 32 + 4 * 32 + 16}));
    edits.PutTile(1, 0, Layer::FieldA, 1, 0);
    edits.PutTile(2, 0, Layer::FieldB, 3, 0);
    EXPECT_EQ(figures(), (std::vector<uint64_t>{2, 15, 1, 64 + 4 * 32 + 16}));
    edits.PutTile(1, 0, Layer::FieldA, 0, 0);
    EXPECT_EQ(figures(), (std::vector<uint64_t>{2, 15, 1, 64 + 4 * 32 + 16}));
    edits.PutTile(2, 0, Layer::FieldB, 0, 0);
    EXPECT_EQ(figures(), (std::vector<uint64_t>{1, 0, 1, 32 + 4 * 32 + 16}));
    edits.PutTile(0, 0, Layer::FieldB, 0, 0);
    EXPECT_EQ(figures(), (std::vector<uint64_t>{0, 0, 0, 32 + 16}));
    history.Undo();
    history.Undo();
    EXPECT_EQ(figures(), (std::vector<uint64_t>{2, 15, 1, 64 + 4 * 32 + 16}));
}

// A change of cells nobody announced (a door that does not know what they held) is counted
// again from the map; a new tile set and a resize too.
TEST_F(MapBudgetTest, UnannouncedCellsAndNewTilesAreCountedAgain) {
    std::mt19937 random(7);
    MakeTiles(random, false);
    MakeCells(random, 10, 10);
    MapBudget live(project);
    project.Cell(2, 3).fieldA = 17;
    project.Cell(4, 4).fieldB = 33;
    Change cells;
    cells.cells = {2, 3, 5, 5};
    cells.layers = kLayerFieldA | kLayerFieldB;
    live.Follow(cells);
    EXPECT_TRUE(SameFigures(live, MapBudget(project), 41));
    MakeTiles(random, true);
    Change tiles;
    tiles.tilesFrom = 0;
    live.Follow(tiles);
    EXPECT_TRUE(SameFigures(live, MapBudget(project), 41));
}

}  // namespace
}  // namespace qnm::test
