// What the view draws over the map: the selection's tint and dashed edge, and the floating
// paste half see-through, at the pixels worked out here; and after every change of the
// selection, every move or mirror of the float and every edit, the blocks the view kept up
// cell by cell, and what it shows, are what a full redraw makes.

#include <gtest/gtest.h>

#include <random>

#include "document/operations/region_cells.h"
#include "mapview/value_painter.h"
#include "settings/ini_file.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Stripes(int x, int y) { return (x / 3 + y) % 16; }

uint32_t Tinted(uint32_t p, uint32_t c) {
    uint32_t out = 0xFF000000u;
    for (int s = 0; s <= 16; s += 8) {
        const int a = int((p >> s) & 0xFF), b = int((c >> s) & 0xFF);
        out |= uint32_t(a + (b - a) / 4) << s;
    }
    return out;
}

// On every tab of the map's cells, the value tabs too, where the cell below shows its value.
TEST(Overlays, TheSelectionIsTintedAndEdgedInDashesOfTheGridColour) {
    for (MapTab tab : {MapTab::FieldB, MapTab::Flags, MapTab::Specials}) {
        SCOPED_TRACE(int(tab));
        ViewRig rig;
        MakeTiles(rig.project, 4);
        MakeMap(rig.project, 6, 5);
        rig.project.Cell(2, 1).fieldB = 1;
        rig.project.Cell(2, 1).flags = 5;
        rig.project.Cell(2, 1).specials = 9;
        rig.state.mapTab = tab;
        rig.Open();
        const Surface plain = ShownExtent(rig.view);
        rig.state.selection = CellSet(6, 5);
        rig.state.selection.SetRect({1, 1, 3, 2}, true);  // cells (1,1) and (2,1)
        rig.Changed(kStateSelection);
        const Surface s = ShownExtent(rig.view);
        const uint32_t mark = FromBgr(rig.config.color);
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x) {
                const int cx = x / 8, cy = y / 8;
                const bool selected = cy == 1 && (cx == 1 || cx == 2);
                uint32_t want = plain.GetPixel(x, y);
                if (selected) {
                    want = Tinted(want, mark);
                    // The outer edge of the two cells: their top and bottom rows, the left column
                    // of (1,1) and the right column of (2,1), every other run of four pixels.
                    const bool edge = y == 8 || y == 15 || x == 8 || x == 23;
                    if (edge && ((x + y) / 4) % 2 == 0) want = mark;
                }
                ASSERT_EQ(s.GetPixel(x, y), want) << x << " " << y;
            }
        EXPECT_TRUE(BlocksMatchPicture(rig.view));
        // Cleared, the map is as before.
        rig.state.selection.Clear();
        rig.Changed(kStateSelection);
        EXPECT_TRUE(ShownExtent(rig.view) == plain);
    }
}

// Half of each colour, channel by channel, rounded down (opaque).
uint32_t HalfWay(uint32_t a, uint32_t b) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) out |= (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2 << shift;
    return out;
}

TEST(Overlays, TheFloatShowsItsTilesHalfSeeThroughAndCellsOffTheMapAreNotDrawn) {
    ViewRig rig;
    MakeTiles(rig.project, 4);
    MakeMap(rig.project, 5, 4);
    for (MapCell& c : rig.project.mapData) c.fieldB = 2;
    rig.state.mapTab = MapTab::FieldB;
    rig.Open();
    const Surface plain = ShownExtent(rig.view);
    CellSet two(5, 4);
    two.SetRect({0, 0, 2, 1}, true);
    rig.project.Cell(1, 0).fieldB = 3;
    rig.project.Cell(1, 0).prop = kFlipH;
    auto region = std::make_shared<Region>(*CopyRegion(rig.project, two, RegionLayer::FieldB));
    rig.project.Cell(1, 0).fieldB = 2;
    rig.project.Cell(1, 0).prop = 0;
    rig.state.floating = FloatingPaste{region, {4, 2}};  // its second cell lies off the map
    rig.Changed(kStateFloat);
    const Surface s = ShownExtent(rig.view);
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x) {
            uint32_t want = plain.GetPixel(x, y);
            if (x / 8 == 4 && y / 8 == 2) {
                // The region's first cell is tile 2 (it was copied before the change).
                const uint32_t f = TilePixel(rig.project, 2, x % 8, y % 8);
                want = HalfWay(want, f);
            }
            ASSERT_EQ(s.GetPixel(x, y), want) << x << " " << y;
        }
    // Moved onto the map whole: its mirrored tile 3 shows at (2, 1).
    rig.state.floating->at = {1, 1};
    rig.Changed(kStateFloat);
    const uint32_t f = TilePixel(rig.project, 3, 7, 0);
    const uint32_t under = plain.GetPixel(16, 8);
    const Surface moved = ShownExtent(rig.view);
    EXPECT_EQ(moved.GetPixel(16, 8), HalfWay(under, f));
    EXPECT_EQ(moved.GetPixel(32, 16), plain.GetPixel(32, 16));  // where it was
    rig.state.floating.reset();
    rig.Changed(kStateFloat);
    EXPECT_TRUE(ShownExtent(rig.view) == plain);
}

// A copy of values floats over either value tab as the tab draws values (the colour over the
// background, the digits from zoom 2), half see-through; a cell of value 0 shows the background
// mixed in; kept up cell by cell the view stays a full redraw as the float moves.
TEST(Overlays, AFloatOfValuesShowsEachValueHalfSeeThroughOnBothValueTabs) {
    for (MapTab tab : {MapTab::Flags, MapTab::Specials}) {
        for (int zoom : {1, 2}) {
            SCOPED_TRACE("tab " + std::to_string(int(tab)) + " zoom " + std::to_string(zoom));
            ViewRig rig;
            MakeTiles(rig.project, 4);
            MakeMap(rig.project, 6, 5);
            for (MapCell& c : rig.project.mapData) c = MapCell{2, 0, 0, 0, 3, 0x21};
            rig.config.values = ValueNames(IniFile("[Values]\n7=Seven,#00ff00\n"));
            rig.state.mapTab = tab;
            rig.state.zoom = zoom;
            rig.Open();
            const Surface plain = ShownExtent(rig.view);
            // Copied from the tab's own word: 7 and 0 side by side, 0x1A3 below the 7.
            const ValueWord word = tab == MapTab::Flags ? ValueWord::Flags : ValueWord::Specials;
            PutValue(rig.project.Cell(0, 0), word, 7);
            PutValue(rig.project.Cell(1, 0), word, 0);
            PutValue(rig.project.Cell(0, 1), word, 0x1A3);
            CellSet three(6, 5);
            three.SetRect({0, 0, 2, 1}, true);
            three.SetRect({0, 1, 1, 2}, true);
            std::optional<Region> copied = CopyValues(rig.project, three, word);
            ASSERT_TRUE(copied);
            // The map back as the view drew it: only the copy holds the new values.
            for (MapCell& c : rig.project.mapData) c = MapCell{2, 0, 0, 0, 3, 0x21};
            auto region = std::make_shared<Region>(*copied);
            rig.state.floating = FloatingPaste{region, {3, 2}};
            rig.Changed(kStateFloat);
            const Surface s = ShownExtent(rig.view);
            const int side = 8 * zoom;
            const uint32_t bg = rig.project.tileHeader.Colour(0);
            // The float's own cell: the value as the tab draws it over the background.
            const auto own = [&](uint32_t value) {
                Surface cell;
                cell.Reset(side, side, bg);
                if (value == 0) return cell;
                const uint32_t colour = rig.config.values.ColourOf(value);
                const Rect r{0, 0, side, side};
                FillValue(cell, r, r, colour);
                DrawValueDigits(cell, r, r, uint8_t(value), DigitScale(side, side, zoom), DigitColour(colour));
                return cell;
            };
            const Surface seven = own(7), zero = own(0), big = own(0x1A3);
            const auto mix = [](uint32_t a, uint32_t b) { return HalfWay(a, b); };
            for (int y = 0; y < s.Height(); ++y)
                for (int x = 0; x < s.Width(); ++x) {
                    const int cx = x / side, cy = y / side;
                    uint32_t want = plain.GetPixel(x, y);
                    if (cx == 3 && cy == 2) want = mix(want, seven.GetPixel(x % side, y % side));
                    if (cx == 4 && cy == 2) want = mix(want, zero.GetPixel(x % side, y % side));
                    if (cx == 3 && cy == 3) want = mix(want, big.GetPixel(x % side, y % side));
                    ASSERT_EQ(s.GetPixel(x, y), want) << x << " " << y;
                }
            // The named 7 is green in its cell, somewhere away from the digits.
            EXPECT_EQ(s.GetPixel(3 * side, 2 * side), mix(plain.GetPixel(3 * side, 2 * side), ValueOverColour(bg, 0xFF00FF00u)));
            // Moved about, the blocks stay what a full redraw gives; put away, the map is as before.
            for (Point at : {Point{4, 4}, Point{-1, 0}, Point{5, 3}, Point{2, 2}}) {
                rig.state.floating->at = at;
                rig.Changed(kStateFloat);
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << at;
                ASSERT_TRUE(ShowsWholePicture(rig.view, rig.state)) << at;
            }
            rig.state.floating.reset();
            rig.Changed(kStateFloat);
            EXPECT_TRUE(ShownExtent(rig.view) == plain);
        }
    }
}

TEST(Overlays, KeptUpCellByCellTheViewIsAFullRedrawAfterEverySelectionFloatAndEdit) {
    std::mt19937 random(1919);
    for (int zoom : {1, 2}) {
        for (MapTab tab : {MapTab::Combined, MapTab::FieldB, MapTab::FieldA, MapTab::Sprites}) {
            ViewRig rig;
            MakeTiles(rig.project, 9);
            MakeMap(rig.project, 70, 11);  // wider than one word of the selection's bits
            MakeObjects(rig.project, {Bmp4(8, 8, Stripes), Bmp4(16, 16, Stripes), Bmp4(24, 8, Stripes)});
            for (MapCell& c : rig.project.mapData)
                c = MapCell{uint16_t(random() % 9), uint16_t(random() % 3 == 0 ? random() % 9 : 0),
                            uint16_t(random() % 5 == 0 ? random() % 3 : 0), uint16_t(random() % 0x10000), 0, 0};
            rig.state.mapTab = tab;
            rig.Open();
            if (zoom == 2) rig.Zoom(2);
            rig.Toggle(&EditingState::grid);
            rig.state.selection = CellSet(70, 11);
            const RegionLayer layer = tab == MapTab::Combined ? RegionLayer::All
                                      : tab == MapTab::FieldB ? RegionLayer::FieldB
                                      : tab == MapTab::FieldA ? RegionLayer::FieldA
                                                              : RegionLayer::Sprites;
            for (int step = 0; step < 150; ++step) {
                const int x = int(random() % 74) - 2, y = int(random() % 14) - 2;
                const Rect r{x, y, x + int(random() % 12), y + int(random() % 6)};
                switch (random() % 6) {
                    case 0: rig.state.selection.SetRect(r, true); break;
                    case 1: rig.state.selection.SetRect(r, false); break;
                    case 2: rig.state.selection.Invert(); break;
                    case 3: {
                        CellSet from(70, 11);
                        from.SetRect(r, true);
                        if (std::optional<Region> region = CopyRegion(rig.project, from, layer))
                            rig.state.floating = FloatingPaste{std::make_shared<Region>(region->Mirrored(random() % 2, random() % 2)), {x, y}};
                        rig.Changed(kStateFloat);
                        break;
                    }
                    case 4:
                        if (rig.state.floating) rig.state.floating->at = {x, y};
                        else rig.state.floating.reset();
                        rig.Changed(kStateFloat);
                        break;
                    case 5: {
                        // An edit under the overlays.
                        const uint32_t cx = random() % 70, cy = random() % 11;
                        rig.project.Cell(cx, cy).fieldB = uint16_t(random() % 9);
                        rig.project.Cell(cx, cy).sprite = uint16_t(random() % 3);
                        Change c;
                        c.cells = {int(cx), int(cy), int(cx) + 1, int(cy) + 1};
                        c.layers = kAllLayers;
                        rig.project.changes.Publish(c);
                        break;
                    }
                }
                rig.Changed(kStateSelection);
                ASSERT_TRUE(BlocksMatchPicture(rig.view)) << "tab " << int(tab) << " zoom " << zoom << " step " << step;
                ASSERT_TRUE(ShowsWholePicture(rig.view, rig.state)) << "tab " << int(tab) << " zoom " << zoom << " step " << step;
                const Surface incremental = ViewPixels(rig.view);
                rig.view.RedrawMap(false);
                ASSERT_TRUE(incremental == ViewPixels(rig.view)) << "tab " << int(tab) << " zoom " << zoom << " step " << step;
            }
        }
    }
}

}  // namespace
}  // namespace qnm::test
