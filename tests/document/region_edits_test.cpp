// The region verbs through their door, on a 4 x 3 map written out by hand: every verb on each
// layer it takes, against the cells worked out by hand (flip bits, priority, the other layer,
// flags and specials), each one step of the history that undoes to the bytes before and redoes
// to the edited ones, and no step at all when no byte changes.

#include "document/history/region_edits.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>

#include "document/operations/region_cells.h"
#include "fake_port.h"
#include "fixtures.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

constexpr uint8_t H = kFlipH, V = kFlipV, P = kPriority;

// A cell by its layers: Field B's tile and attribute byte, Field A's, the sprite; flags and
// specials carry the cell's own number so a write to them shows.
MapCell C(uint16_t b, uint8_t battr, uint16_t a, uint8_t aattr, uint16_t sprite = 0) {
    return {b, a, sprite, uint16_t(battr | (aattr << 8)), 0, 0};
}

// The map, row by row.
const std::vector<MapCell> kStart = {
    C(1, H, 2, 0, 1), C(2, V, 0, 0),     C(0, 0, 3, H | V | P, 2), C(3, P, 1, H),
    C(1, 0, 0, 0),    C(1, 0, 4, V),     C(2, H | P, 0, 0),        C(0, 0, 0, 0, 3),
    C(4, 0, 1, 0),    C(4, 0, 1, V),     C(1, V, 0, 0),            C(5, H, 2, P),
};
constexpr uint32_t kW = 4, kH = 3;

class RegionEditsTest : public ::testing::Test {
public:
    RegionEditsTest() {
        TileSetHeader tiles = Project::NewTileHeader();
        tiles.count = 6;
        tiles.width = tiles.height = 8;
        std::vector<uint8_t> pixels(6 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 64) * 16 + (i % 64) % 15 + 1);
        project.ReplaceTiles(tiles, pixels);
        std::vector<MapCell> cells = kStart;
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i].flags = 0xF0 + uint32_t(i);
            cells[i].specials = 0x50 + uint32_t(i);
        }
        project.ReplaceMap(Project::NewMapHeader(kW, kH), *MapGrid::FromCells(kW, kH, cells));
        original = project;
        // Cells (1,0), (2,0), (1,1), (2,1) and (3,2): not a rectangle.
        selection = CellSet(kW, kH);
        selection.SetRect({1, 0, 3, 2}, true);
        selection.Set(3, 2, true);
    }

    // The map as it started, with the cells given changed (flags and specials as they were).
    std::vector<MapCell> Expect(const std::vector<std::pair<Point, MapCell>>& changes) const {
        std::vector<MapCell> cells(original.mapData.begin(), original.mapData.end());
        for (const auto& [at, c] : changes) {
            MapCell& cell = cells[size_t(at.x) + size_t(at.y) * kW];
            const uint32_t flags = cell.flags, specials = cell.specials;
            cell = c;
            cell.flags = flags;
            cell.specials = specials;
        }
        return cells;
    }
    std::vector<MapCell> Cells() const { return {project.mapData.begin(), project.mapData.end()}; }

    Project project;
    Project original;
    History history{project};
    RegionEdits edits{project, history};
    CellSet selection;
    FakePort port;
};

struct VerbCase {
    const char* what;
    std::function<Rect(RegionEdits&, const CellSet&)> run;
    const char* step;
    std::vector<std::pair<Point, MapCell>> changes;
};

TEST_F(RegionEditsTest, EachVerbWritesTheCellsWorkedOutByHandAsOneStepThatUndoesAndRedoes) {
    const std::vector<VerbCase> cases = {
        {"erase Field B", [](RegionEdits& e, const CellSet& s) { return e.Erase(s, RegionLayer::FieldB, "Delete"); },
         "Delete",
         {{{1, 0}, C(0, 0, 0, 0)}, {{1, 1}, C(0, 0, 4, V)}, {{2, 1}, C(0, 0, 0, 0)}, {{3, 2}, C(0, 0, 2, P)}}},
        {"erase all layers", [](RegionEdits& e, const CellSet& s) { return e.Erase(s, RegionLayer::All, "Cut"); },
         "Cut",
         {{{1, 0}, C(0, 0, 0, 0)},
          {{2, 0}, C(0, 0, 0, 0)},
          {{1, 1}, C(0, 0, 0, 0)},
          {{2, 1}, C(0, 0, 0, 0)},
          {{3, 2}, C(0, 0, 0, 0)}}},
        {"erase sprites", [](RegionEdits& e, const CellSet& s) { return e.Erase(s, RegionLayer::Sprites, "Delete"); },
         "Delete", {{{2, 0}, C(0, 0, 3, H | V | P, 0)}}},
        {"fill Field A with a flipped tile of priority",
         [](RegionEdits& e, const CellSet& s) { return e.Fill(s, RegionLayer::FieldA, 5, H | P); }, "Fill",
         {{{1, 0}, C(2, V, 5, H | P)},
          {{2, 0}, C(0, 0, 5, H | P, 2)},
          {{1, 1}, C(1, 0, 5, H | P)},
          {{2, 1}, C(2, H | P, 5, H | P)},
          {{3, 2}, C(5, H, 5, H | P)}}},
        {"fill Field B with tile 0 drops the attribute bits",
         [](RegionEdits& e, const CellSet& s) { return e.Fill(s, RegionLayer::FieldB, 0, H | P); }, "Fill",
         {{{1, 0}, C(0, 0, 0, 0)}, {{1, 1}, C(0, 0, 4, V)}, {{2, 1}, C(0, 0, 0, 0)}, {{3, 2}, C(0, 0, 2, P)}}},
        {"fill sprites", [](RegionEdits& e, const CellSet& s) { return e.Fill(s, RegionLayer::Sprites, 4, 0); },
         "Fill",
         {{{1, 0}, C(2, V, 0, 0, 4)},
          {{2, 0}, C(0, 0, 3, H | V | P, 4)},
          {{1, 1}, C(1, 0, 4, V, 4)},
          {{2, 1}, C(2, H | P, 0, 0, 4)},
          {{3, 2}, C(5, H, 2, P, 4)}}},
        // Columns 0-2 of rows 0-1: the middle column stays and is toggled too; tile 0 is not.
        {"flip Field B left-right",
         [](RegionEdits& e, const CellSet&) { return e.Flip({0, 0, 3, 2}, RegionLayer::FieldB, true); }, "Flip",
         {{{0, 0}, C(0, 0, 2, 0, 1)},
          {{1, 0}, C(2, V | H, 0, 0)},
          {{2, 0}, C(1, 0, 3, H | V | P, 2)},
          {{0, 1}, C(2, P, 0, 0)},
          {{1, 1}, C(1, H, 4, V)},
          {{2, 1}, C(1, H, 0, 0)}}},
        // Columns 2-3 of all three rows, every layer moving, both bytes' bits toggled.
        {"flip all layers top-bottom",
         [](RegionEdits& e, const CellSet&) { return e.Flip({2, 0, 4, 3}, RegionLayer::All, false); }, "Flip",
         {{{2, 0}, C(1, 0, 0, 0)},
          {{3, 0}, C(5, H | V, 2, P | V)},
          {{2, 1}, C(2, H | V | P, 0, 0)},
          {{2, 2}, C(0, 0, 3, H | P, 2)},
          {{3, 2}, C(3, P | V, 1, H | V)}}},
        {"priority on Field B", [](RegionEdits& e, const CellSet& s) { return e.SetPriority(s, RegionLayer::FieldB, true); },
         "Priority", {{{1, 0}, C(2, V | P, 0, 0)}, {{1, 1}, C(1, P, 4, V)}, {{3, 2}, C(5, H | P, 2, P)}}},
        {"priority off Field A",
         [](RegionEdits& e, const CellSet& s) { return e.SetPriority(s, RegionLayer::FieldA, false); }, "Priority",
         {{{2, 0}, C(0, 0, 3, H | V, 2)}, {{3, 2}, C(5, H, 2, 0)}}},
        {"replace a tile everywhere, flips kept",
         [](RegionEdits& e, const CellSet&) { return e.ReplaceTile(nullptr, RegionLayer::FieldB, 1, 4); }, "Replace",
         {{{0, 0}, C(4, H, 2, 0, 1)}, {{0, 1}, C(4, 0, 0, 0)}, {{1, 1}, C(4, 0, 4, V)}, {{2, 2}, C(4, V, 0, 0)}}},
        {"replace a tile by 0 erases",
         [](RegionEdits& e, const CellSet&) { return e.ReplaceTile(nullptr, RegionLayer::FieldA, 1, 0); }, "Replace",
         {{{3, 0}, C(3, P, 0, 0)}, {{0, 2}, C(4, 0, 0, 0)}, {{1, 2}, C(4, 0, 0, 0)}}},
        {"replace a tile in the selection only",
         [](RegionEdits& e, const CellSet& s) { return e.ReplaceTile(&s, RegionLayer::FieldB, 2, 3); }, "Replace",
         {{{1, 0}, C(3, V, 0, 0)}, {{2, 1}, C(3, H | P, 0, 0)}}},
    };
    for (const VerbCase& c : cases) {
        project = original;
        history.Clear();
        const Rect changed = c.run(edits, selection);
        const std::vector<MapCell> expected = Expect(c.changes);
        EXPECT_EQ(Cells(), expected) << c.what;
        // The rectangle spans exactly the cells that changed.
        Rect span;
        for (const auto& [at, cell] : c.changes) span = Bounding(span, {at.x, at.y, at.x + 1, at.y + 1});
        EXPECT_EQ(changed, span) << c.what;
        ASSERT_EQ(history.Steps(), 1u) << c.what;
        EXPECT_EQ(history.UndoName(), c.step) << c.what;
        EXPECT_TRUE(history.Modified()) << c.what;
        ASSERT_TRUE(history.Undo()) << c.what;
        EXPECT_EQ(CompareStores(project, original), "") << c.what;
        ASSERT_TRUE(history.Redo()) << c.what;
        EXPECT_EQ(Cells(), expected) << c.what << " redone";
    }
}

TEST_F(RegionEditsTest, AVerbThatChangesNoByteIsNoStep) {
    CellSet empty(kW, kH);
    CellSet zeros(kW, kH);
    zeros.Set(2, 0, true);  // Field B empty there
    CellSet plain(kW, kH);
    plain.Set(0, 1, true);  // Field B tile 1, no bits
    const std::vector<std::pair<const char*, std::function<Rect()>>> cases = {
        {"erase cells already empty", [&] { return edits.Erase(zeros, RegionLayer::FieldB, "Delete"); }},
        {"erase nothing", [&] { return edits.Erase(empty, RegionLayer::All, "Cut"); }},
        {"fill with what is there", [&] { return edits.Fill(plain, RegionLayer::FieldB, 1, 0); }},
        {"priority off where there is none", [&] { return edits.SetPriority(plain, RegionLayer::FieldB, false); }},
        {"priority on an empty cell", [&] { return edits.SetPriority(zeros, RegionLayer::FieldB, true); }},
        {"replace a tile no cell holds", [&] { return edits.ReplaceTile(nullptr, RegionLayer::FieldB, 9, 2); }},
        {"flip one empty cell", [&] { return edits.Flip({2, 0, 3, 1}, RegionLayer::FieldB, true); }},
        {"flip off the map", [&] { return edits.Flip({7, 7, 9, 9}, RegionLayer::All, false); }},
        {"flip sprites", [&] { return edits.Flip({0, 0, 4, 3}, RegionLayer::Sprites, true); }},
    };
    int published = 0;
    project.changes.Listen([&](const Change&) { ++published; });
    for (const auto& [what, run] : cases) {
        EXPECT_TRUE(run().Empty()) << what;
        EXPECT_EQ(history.Steps(), 0u) << what;
        EXPECT_FALSE(history.Modified()) << what;
        EXPECT_EQ(CompareStores(project, original), "") << what;
    }
    EXPECT_EQ(published, 0);
}

TEST_F(RegionEditsTest, AFloodFillReachesTheFourConnectedCellsOfTheSameTileAndAttributeOnly) {
    // Field B holds 1 at (0,1) and (1,1) (no bits), 1 with H at (0,0), 1 with V at (2,2).
    const CellSet flood = FloodCells(project, {0, 1}, RegionLayer::FieldB, nullptr);
    CellSet expected(kW, kH);
    expected.SetRect({0, 1, 2, 2}, true);
    EXPECT_EQ(flood, expected);
    // Inside the selection only when it starts there.
    EXPECT_TRUE(FloodCells(project, {0, 1}, RegionLayer::FieldB, &selection).Empty());
    CellSet inside(kW, kH);
    inside.Set(1, 1, true);
    EXPECT_EQ(FloodCells(project, {1, 1}, RegionLayer::FieldB, &selection), inside);
    // The sprites compare the sprite alone: (3,0) holds none too, but objects 2 and 3 wall it in.
    const CellSet sprites = FloodCells(project, {1, 0}, RegionLayer::Sprites, nullptr);
    EXPECT_EQ(sprites.Count(), 8u);
    for (Point out : {Point{0, 0}, Point{2, 0}, Point{3, 1}, Point{3, 0}}) EXPECT_FALSE(sprites.Contains(out.x, out.y));
    EXPECT_TRUE(FloodCells(project, {4, 0}, RegionLayer::FieldB, nullptr).Empty());
}

// The flood works on words of 64 cells: on maps wider than a word, with one value mostly so
// regions are large and wind across word edges, it reaches what a plain cell-by-cell search reaches, inside a random
// selection or not, on each layer.
TEST(FloodCellsTest, MatchesACellByCellSearchAcrossWordEdges) {
    std::mt19937 random(2019);
    for (int round = 0; round < 80; ++round) {
        const uint32_t w = 60 + random() % 140, h = 1 + random() % 12;
        Project project;
        std::vector<MapCell> cells(size_t(w) * h);
        for (MapCell& c : cells)
            // Mostly one value, so the regions are large and wind; flags and specials vary.
            c = {uint16_t(random() % 6 == 0), uint16_t(random() % 6 == 0), uint16_t(random() % 6 == 0),
                 uint16_t(random() % 8 == 0 ? 0x0101 : 0), uint32_t(random()), uint32_t(random())};
        project.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::FromCells(w, h, cells));
        CellSet within(w, h);
        for (int i = 0; i < 6; ++i) {
            const int x = int(random() % w), y = int(random() % h);
            within.SetRect({x, y, x + int(random() % 90), y + int(random() % 8)}, true);
        }
        const RegionLayer layers[] = {RegionLayer::FieldB, RegionLayer::FieldA, RegionLayer::Sprites};
        const RegionLayer layer = layers[round % 3];
        const bool inside = round % 2 == 1;
        const Point from{int(random() % w), int(random() % h)};
        // The search: 4-neighbours holding the start's value and attribute byte.
        CellSet expected(w, h);
        const LayerValue start = ValueOf(project.Cell(uint32_t(from.x), uint32_t(from.y)), layer);
        if (!inside || within.Contains(from.x, from.y)) {
            std::vector<Point> todo{from};
            expected.Set(from.x, from.y, true);
            while (!todo.empty()) {
                const Point p = todo.back();
                todo.pop_back();
                for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                    const Point n{p.x + d.x, p.y + d.y};
                    if (n.x < 0 || n.y < 0 || n.x >= int(w) || n.y >= int(h) || expected.Contains(n.x, n.y)) continue;
                    if (inside && !within.Contains(n.x, n.y)) continue;
                    if (!(ValueOf(project.Cell(uint32_t(n.x), uint32_t(n.y)), layer) == start)) continue;
                    expected.Set(n.x, n.y, true);
                    todo.push_back(n);
                }
            }
        }
        EXPECT_EQ(FloodCells(project, from, layer, inside ? &within : nullptr), expected)
            << "round " << round << ", " << w << " x " << h << " from " << from;
    }
}

TEST_F(RegionEditsTest, CellsHoldingATileMatchTheFlipsOnlyWhenAskedAndContiguousFromTheCell) {
    CellSet all(kW, kH);
    for (Point p : {Point{0, 0}, Point{0, 1}, Point{1, 1}, Point{2, 2}}) all.Set(p.x, p.y, true);
    EXPECT_EQ(CellsHolding(project, RegionLayer::FieldB, 1, std::nullopt, std::nullopt), all);
    CellSet plain(kW, kH);
    plain.SetRect({0, 1, 2, 2}, true);
    EXPECT_EQ(CellsHolding(project, RegionLayer::FieldB, 1, uint8_t(0), std::nullopt), plain);
    // Contiguous from (0,0): (0,1) and (1,1) join it, (2,2) does not.
    CellSet joined = plain;
    joined.Set(0, 0, true);
    EXPECT_EQ(CellsHolding(project, RegionLayer::FieldB, 1, std::nullopt, Point{0, 0}), joined);
    // Flips compare bits 0 and 1 only: Field A holds 2 at (0,0) plain and at (3,2) with priority.
    CellSet a(kW, kH);
    a.Set(0, 0, true);
    a.Set(3, 2, true);
    EXPECT_EQ(CellsHolding(project, RegionLayer::FieldA, 2, uint8_t(0), std::nullopt), a);
}

// --- paste ---

class PasteTest : public RegionEditsTest {};

TEST_F(PasteTest, ACopyPastedElsewhereWritesTheSelectedCellsAsTheyWereTileZeroIncluded) {
    const std::optional<Region> region = CopyRegion(project, selection, RegionLayer::FieldB);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->kind, RegionKind::Tiles);
    EXPECT_EQ(region->width, 3u);
    EXPECT_EQ(region->height, 3u);
    // Its tiles are the ones the selected cells show (tile 0 carries no picture).
    std::vector<uint16_t> tiles;
    for (const RegionTile& t : region->tiles) tiles.push_back(t.index);
    EXPECT_EQ(tiles, (std::vector<uint16_t>{1, 2, 5}));
    // Pasted at (0,0): the region's cell (x, y) lands on (x, y); cells off the map are left out.
    const Pasted pasted = edits.Paste(*region, {0, 0}, RegionLayer::FieldA, port);
    EXPECT_FALSE(pasted.refused);
    EXPECT_EQ(pasted.tilesAdded, 0u);
    EXPECT_EQ(Cells(), Expect({{{0, 0}, C(1, H, 2, V, 1)},
                                {{1, 0}, C(2, V, 0, 0)},
                                {{0, 1}, C(1, 0, 1, 0)},
                                {{1, 1}, C(1, 0, 2, H | P)},
                                {{2, 2}, C(1, V, 5, H)}}));
    EXPECT_EQ(history.UndoName(), "Paste");
    EXPECT_EQ(history.Steps(), 1u);
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(CompareStores(project, original), "");
    // The same paste where it came from changes nothing: no step.
    history.Clear();
    EXPECT_TRUE(edits.Paste(*region, {1, 0}, RegionLayer::FieldB, port).cells.Empty());
    EXPECT_EQ(history.Steps(), 0u);
}

TEST_F(PasteTest, AllLayersMirroredMoveEveryFieldAndToggleBothBytes) {
    CellSet two(kW, kH);
    two.SetRect({2, 0, 4, 1}, true);
    const std::optional<Region> region = CopyRegion(project, two, RegionLayer::All);
    ASSERT_TRUE(region);
    EXPECT_EQ(region->kind, RegionKind::AllLayers);
    const Region mirrored = region->Mirrored(true, false);
    edits.Paste(mirrored, {0, 2}, RegionLayer::All, port);
    // (2,0) = C(0,0,3,HVP,2) and (3,0) = C(3,P,1,H) swap places, their H bits toggled where a
    // tile is; flags and specials of the cells written stay.
    EXPECT_EQ(Cells(), Expect({{{0, 2}, C(3, P | H, 1, 0)}, {{1, 2}, C(0, 0, 3, V | P, 2)}}));
    // Sprites alone from an all-layers region.
    project = original;
    edits.Paste(*region, {0, 1}, RegionLayer::Sprites, port);
    EXPECT_EQ(Cells(), Expect({{{0, 1}, C(1, 0, 0, 0, 2)}}));
}

// A region made ready while it floats is put down as the region itself would be: the same
// bytes, step and undo for each kind on each layer it fits, landing whole or partly off the map,
// mirrored, and where its tiles are renumbered (the ready bits don't know the target's tiles).
// Bits made of another region, or for another layer, are not used.
TEST_F(PasteTest, AReadyRegionIsPutDownAsTheRegionItselfWouldBe) {
    struct ReadyCase {
        const char* what;
        RegionLayer from;  // the layer copied
        RegionLayer to;    // the layer pasted into
        Point at;
        bool mirrored;
        bool renumbered;  // the target's tiles 1 and 2 swapped after the copy
    };
    const std::vector<ReadyCase> cases = {
        {"Field B to Field A, partly off the map", RegionLayer::FieldB, RegionLayer::FieldA, {2, 1}, false, false},
        {"Field A to Field B, off the top left", RegionLayer::FieldA, RegionLayer::FieldB, {-1, -1}, false, false},
        {"Field B mirrored", RegionLayer::FieldB, RegionLayer::FieldB, {0, 0}, true, false},
        {"all layers to all", RegionLayer::All, RegionLayer::All, {1, 1}, false, false},
        {"all layers to Field A", RegionLayer::All, RegionLayer::FieldA, {0, 1}, true, false},
        {"all layers to the sprites", RegionLayer::All, RegionLayer::Sprites, {0, 0}, false, false},
        {"sprites", RegionLayer::Sprites, RegionLayer::Sprites, {0, 1}, false, false},
        {"Field B renumbered", RegionLayer::FieldB, RegionLayer::FieldB, {1, 1}, false, true},
        {"all layers renumbered", RegionLayer::All, RegionLayer::All, {0, 0}, true, true},
    };
    for (const ReadyCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Region> copied = CopyRegion(original, selection, c.from);
        ASSERT_TRUE(copied);
        if (c.mirrored) copied = copied->Mirrored(true, true);
        const auto region = std::make_shared<const Region>(*copied);
        Project target = original;
        if (c.renumbered) {
            std::vector<uint8_t> pixels = target.tileData;
            std::swap_ranges(pixels.begin() + 64, pixels.begin() + 128, pixels.begin() + 128);
            target.ReplaceTiles(target.tileHeader, pixels);
        }
        Project plain = target, ready = target;
        History plainHistory(plain), readyHistory(ready);
        RegionEdits plainEdits(plain, plainHistory), readyEdits(ready, readyHistory);
        const std::shared_ptr<const ReadyPaste> bits = MakeReadyPaste(region, c.to);
        ASSERT_TRUE(bits);
        EXPECT_TRUE(bits->Of(*region, c.to));
        const Pasted expected = plainEdits.Paste(*region, c.at, c.to, port);
        const Pasted got = readyEdits.Paste(*region, c.at, c.to, port, bits.get());
        EXPECT_FALSE(expected.cells.Empty());
        EXPECT_EQ(got.cells, expected.cells);
        EXPECT_EQ(got.tilesAdded, expected.tilesAdded);
        EXPECT_EQ(CompareStores(ready, plain), "");
        EXPECT_EQ(readyHistory.Steps(), 1u);
        ASSERT_TRUE(readyHistory.Undo());
        EXPECT_EQ(CompareStores(ready, target), "");
        ASSERT_TRUE(readyHistory.Redo());
        EXPECT_EQ(CompareStores(ready, plain), "");
    }
    // Bits made of an equal region that is another object, or for another layer, are not used:
    // here they would write the mirrored cells, or Field B's bits on Field A.
    const std::optional<Region> copied = CopyRegion(original, selection, RegionLayer::FieldB);
    ASSERT_TRUE(copied);
    const auto region = std::make_shared<const Region>(*copied);
    const auto mirrored = std::make_shared<const Region>(copied->Mirrored(true, false));
    const auto other = std::make_shared<const Region>(*copied);
    for (const auto& [what, bits] :
         std::vector<std::pair<const char*, std::shared_ptr<const ReadyPaste>>>{
             {"another region", MakeReadyPaste(mirrored, RegionLayer::FieldA)},
             {"an equal region", MakeReadyPaste(other, RegionLayer::FieldA)},
             {"another layer", MakeReadyPaste(region, RegionLayer::FieldB)}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(bits);
        EXPECT_FALSE(bits->Of(*region, RegionLayer::FieldA));
        Project plain = original, given = original;
        History plainHistory(plain), givenHistory(given);
        RegionEdits plainEdits(plain, plainHistory), givenEdits(given, givenHistory);
        plainEdits.Paste(*region, {0, 0}, RegionLayer::FieldA, port);
        givenEdits.Paste(*region, {0, 0}, RegionLayer::FieldA, port, bits.get());
        EXPECT_EQ(CompareStores(given, plain), "");
    }
    // A region that doesn't fit the layer gets no bits to use.
    const std::optional<Region> sprites = CopyRegion(original, selection, RegionLayer::Sprites);
    ASSERT_TRUE(sprites);
    const auto spriteRegion = std::make_shared<const Region>(*sprites);
    EXPECT_FALSE(MakeReadyPaste(spriteRegion, RegionLayer::FieldB)->Of(*spriteRegion, RegionLayer::FieldB));
}

// On a larger map of random cells (tile 0 with attribute bits among them), random regions of
// every kind and width, with holes in their masks, pasted ready and from the region alone
// write the same bytes and keep the same history, whether every cell changes or only a few
// (the history then keeps just those: the changes were counted alike).
TEST_F(PasteTest, AReadyRegionOfRandomCellsWritesAndKeepsWhatTheRegionWould) {
    std::mt19937 random(1919);
    constexpr uint32_t w = 45, h = 21;
    std::vector<MapCell> cells(size_t(w) * h);
    for (MapCell& c : cells)
        c = {uint16_t(random() % 6), uint16_t(random() % 6), uint16_t(random() % 4), uint16_t(random()),
             uint32_t(random()), uint32_t(random())};
    Project start = original;
    start.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::FromCells(w, h, cells));
    const RegionLayer layers[] = {RegionLayer::FieldB, RegionLayer::FieldA, RegionLayer::Sprites, RegionLayer::All};
    for (int round = 0; round < 80; ++round) {
        const int x = int(random() % w), y = int(random() % h);
        const Rect box{x, y, x + 1 + int(random() % (w - x)), y + 1 + int(random() % (h - y))};
        CellSet chosen(w, h);
        chosen.SetRect(box, true);
        for (int hole = 0; hole < 4; ++hole)
            chosen.Set(box.left + int(random() % uint32_t(box.Width())), box.top + int(random() % uint32_t(box.Height())),
                       false);
        if (chosen.Empty()) continue;
        const RegionLayer from = layers[random() % 4];
        std::optional<Region> copied = CopyRegion(start, chosen, from);
        ASSERT_TRUE(copied);
        const bool mirrored = random() % 3 == 0;
        if (mirrored) copied = copied->Mirrored(random() % 2 == 0, random() % 2 == 0);
        const auto region = std::make_shared<const Region>(*copied);
        RegionLayer to = from;
        if (from == RegionLayer::FieldB || from == RegionLayer::FieldA)
            to = random() % 2 ? RegionLayer::FieldB : RegionLayer::FieldA;
        if (from == RegionLayer::All) to = layers[random() % 4];
        // Half the rounds put the region back where it came from over a few cells changed since,
        // the others anywhere, partly off the map.
        Project target = start;
        const bool back = round % 2 == 0 && !mirrored;
        const Point at = back ? Point{chosen.Bounds().left, chosen.Bounds().top}
                              : Point{int(random() % (w + 20)) - 10, int(random() % (h + 10)) - 5};
        if (back)
            for (int i = 0; i < 3; ++i) {
                MapCell& c = target.mapData[size_t(box.left + int(random() % uint32_t(box.Width()))) +
                                            size_t(box.top + int(random() % uint32_t(box.Height()))) * w];
                c.fieldB ^= 1, c.fieldA ^= 2, c.sprite ^= 1;
            }
        SCOPED_TRACE(testing::Message() << "round " << round << ", box " << box << " at " << at);
        Project plain = target, ready = target;
        History plainHistory(plain), readyHistory(ready);
        RegionEdits plainEdits(plain, plainHistory), readyEdits(ready, readyHistory);
        const std::shared_ptr<const ReadyPaste> bits = MakeReadyPaste(region, to);
        ASSERT_TRUE(bits && bits->Of(*region, to));
        const Pasted expected = plainEdits.Paste(*region, at, to, port);
        const Pasted got = readyEdits.Paste(*region, at, to, port, bits.get());
        EXPECT_EQ(got.cells, expected.cells);
        EXPECT_EQ(CompareStores(ready, plain), "");
        EXPECT_EQ(readyHistory.Steps(), plainHistory.Steps());
        EXPECT_EQ(readyHistory.Bytes(), plainHistory.Bytes());
        if (readyHistory.Steps() == 0) continue;
        ASSERT_TRUE(readyHistory.Undo());
        EXPECT_EQ(CompareStores(ready, target), "");
    }
}

TEST_F(PasteTest, ARegionOfTheWrongKindWritesNothing) {
    const std::optional<Region> tiles = CopyRegion(project, selection, RegionLayer::FieldB);
    const std::optional<Region> sprites = CopyRegion(project, selection, RegionLayer::Sprites);
    ASSERT_TRUE(tiles && sprites);
    EXPECT_TRUE(edits.Paste(*tiles, {0, 0}, RegionLayer::Sprites, port).cells.Empty());
    EXPECT_TRUE(edits.Paste(*tiles, {0, 0}, RegionLayer::All, port).cells.Empty());
    EXPECT_TRUE(edits.Paste(*sprites, {0, 0}, RegionLayer::FieldA, port).cells.Empty());
    EXPECT_EQ(history.Steps(), 0u);
    EXPECT_EQ(CompareStores(project, original), "");
}

}  // namespace
}  // namespace qnm::test
