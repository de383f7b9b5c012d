// The Flags and Specials tabs: the combined picture dimmed, each cell's value as its colour over
// it (the settings' colour for a named value), its low byte in hex digits from zoom 2; drawn
// cell by cell after changes and scrolls it stays what a full redraw gives, and a change of a
// field the tab does not show draws nothing.
#include <gtest/gtest.h>

#include <random>

#include "document/history/map_edits.h"
#include "document/history/value_edits.h"
#include "mapview/value_painter.h"
#include "settings/ini_file.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Solid1(int, int) { return 1; }
int Stripes(int x, int y) { return 2 + (x + y) % 5; }

// A 6 x 4 map of 8 x 8 tiles: Field B, Field A and sprites overlapping, and flags and specials
// that differ from each other (0 in some cells, values past a byte in others).
struct ValuesRig : ViewRig {
    ValuesRig() {
        MakeTiles(project, 6);
        MakeMap(project, 6, 4);
        MakeObjects(project, {Bmp4(8, 8, Solid1), Bmp4(8, 8, Solid1), Bmp4(16, 16, Stripes)});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                MapCell& c = project.Cell(uint32_t(x), uint32_t(y));
                c.fieldB = uint16_t((x + y) % 3 == 0 ? 0 : 1 + (x + 2 * y) % 5);
                c.fieldA = uint16_t((x * y) % 4 == 1 ? 1 + (x + y) % 5 : 0);
                c.flags = uint32_t((x + y) % 4 == 0 ? 0 : (x + 4 * y) % 7);
                c.specials = uint32_t(x == y ? 0 : 0x100 * uint32_t(x) + uint32_t(y) + 0xA0);
            }
        project.Cell(1, 1).sprite = 2;  // 16 x 16 from (8, 8)
        project.Cell(4, 3).sprite = 1;
        config.values = ValueNames(IniFile("[Values]\n1=Solid,#ff0000\n0x3=Water,#0000ff\n0x1a3=Door,#ffff00\n"));
    }
    uint32_t ValueOf(MapTab tab, int x, int y) const {
        const MapCell& c = project.Cell(uint32_t(x), uint32_t(y));
        return tab == MapTab::Flags ? c.flags : c.specials;
    }
};

// What a values tab must show: the combined tab's own picture at the zoom, each pixel half-way
// to the background, then over each cell of a value other than 0 its colour (the named one
// where the settings name it), and at zoom 2 its low byte.
Surface Reference(MapTab tab, int zoom) {
    ValuesRig combined;
    combined.state.mapTab = MapTab::Combined;
    combined.state.zoom = zoom;
    combined.Open();
    Surface out = ShownExtent(combined.view);
    const uint32_t bg = combined.project.tileHeader.Colour(0);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.SetPixel(x, y, DimmedColour(out.GetPixel(x, y), bg));
    const int side = 8 * zoom;
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 6; ++cx) {
            const uint32_t v = combined.ValueOf(tab, cx, cy);
            if (v == 0) continue;
            const uint32_t colour = combined.config.values.ColourOf(v);
            const Rect cell{cx * side, cy * side, (cx + 1) * side, (cy + 1) * side};
            FillValue(out, cell, cell, colour);
            if (zoom == 2) DrawValueDigits(out, cell, cell, uint8_t(v), 1, DigitColour(colour));
        }
    return out;
}

TEST(ValueTabs, EachShowsTheCombinedPictureDimmedWithItsOwnValuesOver) {
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        for (int zoom : {1, 2}) {
            SCOPED_TRACE("tab " + std::to_string(int(tab)) + " zoom " + std::to_string(zoom));
            ValuesRig rig;
            rig.state.mapTab = tab;
            rig.state.zoom = zoom;
            rig.Open();
            EXPECT_EQ(ShownExtent(rig.view), Reference(tab, zoom));
        }
    }
    // The two tabs show different words of the cells.
    EXPECT_NE(Reference(MapTab::Flags, 1), Reference(MapTab::Specials, 1));
}

TEST(ValueTabs, ANamedValueShowsInTheSettingsColourAndOthersInTheirOwn) {
    ValuesRig rig;
    // Empty cells (the background beneath) on both tabs, so each pixel is the colour over it.
    for (MapCell& c : rig.project.mapData) c = MapCell{};
    const struct {
        int x;
        uint32_t value;
        uint32_t colour;
    } cells[] = {
        {0, 1, 0xFFFF0000u},                 // "Solid,#ff0000"
        {1, 3, 0xFF0000FFu},                 // "0x3=Water,#0000ff"
        {2, 0x1A3, 0xFFFFFF00u},             // a value past a byte, named in hex
        {3, 2, DerivedValueColour(2)},       // not named
        {4, 0xA3, DerivedValueColour(0xA3)}, // the low byte of a named value is another value
    };
    for (const auto& c : cells) {
        rig.project.Cell(uint32_t(c.x), 0).flags = c.value;
        rig.project.Cell(uint32_t(c.x), 2).specials = c.value;
    }
    const uint32_t bg = rig.project.tileHeader.Colour(0);
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        rig.state.mapTab = tab;
        rig.Open();
        const Surface shown = ShownExtent(rig.view);
        const int row = tab == MapTab::Flags ? 0 : 2;
        for (const auto& c : cells) {
            SCOPED_TRACE("tab " + std::to_string(int(tab)) + " value " + std::to_string(c.value));
            for (int y = row * 8; y < row * 8 + 8; ++y)
                for (int x = c.x * 8; x < c.x * 8 + 8; ++x)
                    ASSERT_EQ(shown.GetPixel(x, y), ValueOverColour(bg, c.colour)) << x << ", " << y;
        }
        // A cell of value 0 and the other tab's values stay clear: the background dimmed with itself.
        EXPECT_EQ(shown.GetPixel(5 * 8 + 3, row * 8 + 3), bg);
        EXPECT_EQ(shown.GetPixel(3, (2 - row) * 8 + 3), bg);
    }
    // At zoom 2 the named red cell shows "01" in white over the red.
    rig.state.mapTab = MapTab::Flags;
    rig.state.zoom = 2;
    rig.Open();
    const Surface big = ShownExtent(rig.view);
    const uint32_t red = ValueOverColour(bg, 0xFFFF0000u);
    // The digits' block is 7 x 5 from (4, 5) of the 16 x 16 cell: "0" then "1".
    const char* want[5] = {"###..#.", "#.#.##.", "#.#..#.", "#.#..#.", "###.###"};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool ink = y >= 5 && y < 10 && x >= 4 && x < 11 && want[y - 5][x - 4] == '#';
            EXPECT_EQ(big.GetPixel(x, y), ink ? 0xFFFFFFFFu : red) << x << ", " << y;
        }
}

// The value layer published changed, as a door of change reports it.
void Publish(ViewRig& rig, const Rect& cells, uint8_t layers) {
    Change c;
    c.cells = cells;
    c.layers = layers;
    rig.project.changes.Publish(c);
}

TEST(ValueTabs, CellsRedrawnAfterChangesAndScrollsEqualAFullRedraw) {
    std::mt19937 random(22);
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        for (int zoom : {1, 2, 3}) {
            SCOPED_TRACE("tab " + std::to_string(int(tab)) + " zoom " + std::to_string(zoom));
            // 40 x 30 cells: several blocks across and down, more than the view shows.
            ViewRig rig;
            MakeTiles(rig.project, 9);
            MakeMap(rig.project, 40, 30);
            MakeObjects(rig.project, {Bmp4(8, 8, Solid1), Bmp4(16, 16, Stripes)});
            for (MapCell& c : rig.project.mapData)
                c = MapCell{uint16_t(random() % 10), uint16_t(random() % 3 == 0 ? random() % 10 : 0),
                            uint16_t(random() % 9 == 0 ? 1 + random() % 2 : 0), uint16_t(random() % 0x10000),
                            uint32_t(random() % 4 == 0 ? random() : 0), uint32_t(random() % 5)};
            rig.config.values = ValueNames(IniFile("[Values]\n1=One,#123456\n2=Two,#fedcba\n"));
            rig.state.mapTab = tab;
            rig.Open();
            rig.Zoom(zoom);
            rig.Toggle(&EditingState::grid);
            for (int step = 0; step < 200; ++step) {
                const int x = int(random() % 40), y = int(random() % 30);
                const int w = 1 + int(random() % 3), h = 1 + int(random() % 3);
                const Rect cells = Rect{x, y, x + w, y + h}.Intersect({0, 0, 40, 30});
                const int kind = int(random() % 5);
                uint8_t layers = 0;
                for (int cy = cells.top; cy < cells.bottom; ++cy)
                    for (int cx = cells.left; cx < cells.right; ++cx) {
                        MapCell& c = rig.project.Cell(uint32_t(cx), uint32_t(cy));
                        switch (kind) {
                            case 0: c.flags = random() % 2 ? 0 : uint32_t(random() % 300); layers = kLayerFlags; break;
                            case 1: c.specials = random() % 2 ? 0 : uint32_t(random() % 300); layers = kLayerSpecials; break;
                            case 2: c.fieldB = uint16_t(random() % 10); layers = kLayerFieldB; break;
                            case 3: c.sprite = uint16_t(random() % 3); layers = kLayerSprite; break;
                            default: c.flags = c.specials = uint32_t(random() % 3); layers = kLayerFlags | kLayerSpecials; break;
                        }
                    }
                Publish(rig, cells, layers);
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "step " << step;
                if (step % 7 == 0) {
                    rig.ScrollTo(int(random() % 40), int(random() % 30));
                    ASSERT_TRUE(ShowsWholePicture(rig.view, rig.state)) << "step " << step;
                }
            }
        }
    }
}

// Through the doors a person's edits take: painted cells, fills of a selection on both words,
// tiles under them, and every step undone and redone; after each the blocks are what a full
// redraw gives, and undo brings back the very picture there was.
TEST(ValueTabs, EditsUndoAndRedoOnBothTabsEqualAFullRedraw) {
    std::mt19937 random(2222);
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        for (int zoom : {1, 2}) {
            SCOPED_TRACE("tab " + std::to_string(int(tab)) + " zoom " + std::to_string(zoom));
            ViewRig rig;
            MakeTiles(rig.project, 6);
            MakeMap(rig.project, 30, 20);
            for (MapCell& c : rig.project.mapData) c.fieldB = uint16_t(random() % 6);
            rig.config.values = ValueNames(IniFile("[Values]\n1=Solid,#ff0000\n"));
            rig.state.mapTab = tab;
            rig.Open();
            rig.Zoom(zoom);
            MapEdits edits(rig.project, rig.history);
            ValueEdits values(rig.project, rig.history);
            std::vector<Surface> before;  // the picture before each step
            for (int step = 0; step < 40; ++step) {
                before.push_back(WholePicture(rig.view));
                const int x = int(random() % 30), y = int(random() % 20);
                const ValueWord word = random() % 2 ? ValueWord::Flags : ValueWord::Specials;
                Rect changed;
                switch (random() % 3) {
                    case 0:
                        rig.history.BeginGesture();
                        for (int i = 0; i < 4; ++i) changed = Bounding(changed, edits.PutValue(x + i, y, word, 1 + random() % 3));
                        rig.history.EndGesture();
                        break;
                    case 1: {
                        CellSet cells(30, 20);
                        cells.SetRect({x, y, x + 5, y + 3}, true);
                        changed = values.Fill(cells, word, random() % 2 ? 0 : uint32_t(random()));
                        break;
                    }
                    default: changed = edits.PutTile(x, y, Layer::FieldB, uint16_t(random() % 6), 0); break;
                }
                if (changed.Empty()) {
                    before.pop_back();
                    continue;
                }
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "step " << step;
            }
            ASSERT_GT(before.size(), 20u);
            // Undone step by step: each time the picture the step began with.
            for (size_t i = before.size(); i-- > 0;) {
                ASSERT_TRUE(rig.history.Undo());
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "undo " << i;
                ASSERT_TRUE(WholePicture(rig.view) == before[i]) << "undo " << i;
            }
            for (size_t i = 0; i < before.size(); ++i) {
                ASSERT_TRUE(rig.history.Redo());
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "redo " << i;
            }
            ASSERT_TRUE(ShowsWholePicture(rig.view, rig.state));
        }
    }
}

TEST(ValueTabs, AChangeOfAFieldTheTabDoesNotShowDrawsNothing) {
    const struct {
        MapTab tab;
        uint8_t layers;
        bool repainted;
    } cases[] = {
        {MapTab::Flags, kLayerFlags, true},
        {MapTab::Flags, kLayerSpecials, false},
        {MapTab::Flags, kLayerFieldA, true},  // the dimmed picture shows every layer
        {MapTab::Specials, kLayerSpecials, true},
        {MapTab::Specials, kLayerFlags, false},
        {MapTab::FieldB, kLayerFlags | kLayerSpecials, false},
        {MapTab::Combined, kLayerSpecials, false},
        {MapTab::Combined, kLayerSprite, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(int(c.tab)) + " layers " + std::to_string(c.layers));
        ValuesRig rig;
        rig.state.mapTab = c.tab;
        rig.Open();
        rig.port.invalidated.clear();
        rig.port.invalidatedParts.clear();
        // Only the fields named change, so a view that skipped a change it shows would differ.
        MapCell& cell = rig.project.Cell(2, 1);
        if (c.layers & kLayerFlags) cell.flags = 5;
        if (c.layers & kLayerSpecials) cell.specials = 6;
        if (c.layers & kLayerFieldA) cell.fieldA = 3;
        if (c.layers & kLayerSprite) cell.sprite = 1;
        Publish(rig, {2, 1, 3, 2}, c.layers);
        EXPECT_TRUE(rig.port.invalidated.empty());
        if (c.repainted) {
            ASSERT_EQ(rig.port.invalidatedParts.size(), 1u);
            // Just that cell where no sprite reaches further (view pixels from the view's corner).
            if (!(c.layers & kLayerSprite)) {
                EXPECT_EQ(rig.port.invalidatedParts[0].second, (Rect{16, 8, 24, 16}));
            }
        } else {
            EXPECT_TRUE(rig.port.invalidatedParts.empty());
        }
        EXPECT_TRUE(BlocksMatchPicture(rig.view));
    }
}

}  // namespace
}  // namespace qnm::test
