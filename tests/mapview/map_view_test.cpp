#include <gtest/gtest.h>

#include "editor_rig.h"
#include "platform/ids.h"
#include "shell/window_layout.h"
#include "view_pixels.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

int Solid1(int, int) { return 1; }
int Solid2(int, int) { return 2; }

// A 4 x 3 map of 8 x 8 tiles; objects 0 (8 x 8), 1 (8 x 8, colour 1) and 2 (16 x 16, colour 2).
struct RenderRig : ViewRig {
    RenderRig() {
        MakeTiles(project, 6);
        MakeMap(project, 4, 3);
        MakeObjects(project, {Bmp4(8, 8, Solid1), Bmp4(8, 8, Solid1), Bmp4(16, 16, Solid2)});
    }
    MapCell& At(int x, int y) { return project.Cell(uint32_t(x), uint32_t(y)); }
    // Picture pixel (x, y) as the view shows it, unscrolled.
    uint32_t Px(int x, int y) const { return ViewPixels(view).GetPixel(x, y); }
    uint32_t Background() const { return project.tileHeader.Colour(0); }
};

// The pixels the view's blocks cover, each once, as one rectangle (empty when they do not make one).
Rect Covered(const MapView& view) {
    Rect all;
    int64_t pixels = 0;
    for (const Surface* b : view.Blocks()) {
        all = Bounding(all, b->Bounds());
        pixels += int64_t(b->Width()) * b->Height();
    }
    return pixels == int64_t(all.Width()) * all.Height() ? all : Rect{};
}

TEST(MapRendering, AMapSmallerThanTheViewIsHeldWholeAtTheZoom) {
    RenderRig rig;
    rig.Open();
    EXPECT_EQ(Covered(rig.view), (Rect{0, 0, 32, 24}));
    EXPECT_TRUE(ShowsWholePicture(rig.view, rig.state));
    rig.Zoom(2);  // Options > Zoom x2; the window shows it
    EXPECT_EQ(Covered(rig.view), (Rect{0, 0, 64, 48}));
    EXPECT_TRUE(ShowsWholePicture(rig.view, rig.state));
}

TEST(MapRendering, EmptyCellsShowPaletteEntryZero) {
    RenderRig rig;
    rig.At(1, 0).fieldB = 3;
    rig.Open();
    EXPECT_EQ(rig.Px(0, 0), rig.Background());
    EXPECT_EQ(rig.Px(31, 23), rig.Background());
    EXPECT_EQ(rig.Px(8 + 2, 5), TilePixel(rig.project, 3, 2, 5));
}

TEST(MapRendering, LayersByTab) {
    // Cell (0, 0): Field B tile 1, Field A tile 2 mirrored left-right; cell (1, 0): Field B tile 3
    // only; sprite 1 on cell (1, 0).
    auto prepare = [](RenderRig& r) {
        r.At(0, 0) = MapCell{1, 2, 0, uint16_t(kFlipH << 8), 0, 0};
        r.At(1, 0) = MapCell{3, 0, 1, 0, 0, 0};
    };
    struct Expect {
        int tab;
        uint32_t cell0;  // pixel (0, 0)
        uint32_t cell1;  // pixel (8, 0)
    };
    RenderRig base;
    const uint32_t b1 = TilePixel(base.project, 1, 0, 0), a2m = TilePixel(base.project, 2, 7, 0),
                   b3 = TilePixel(base.project, 3, 0, 0), sprite = Bmp4Colour(1), bg = base.Background();
    for (const Expect& e : {Expect{0, a2m, sprite}, Expect{1, b1, b3}, Expect{2, a2m, bg}, Expect{3, bg, sprite}}) {
        RenderRig rig;
        prepare(rig);
        rig.state.mapTab = MapTab(e.tab);
        rig.Open();
        EXPECT_EQ(rig.Px(0, 0), e.cell0) << "tab " << e.tab;
        EXPECT_EQ(rig.Px(8, 0), e.cell1) << "tab " << e.tab;
    }
}

TEST(MapRendering, SpritesReachRightAndDownAndLaterCellsLieOnTop) {
    RenderRig rig;
    rig.At(1, 0).sprite = 2;  // 16 x 16 from (8, 0)
    rig.At(2, 1).sprite = 1;  // 8 x 8 at (16, 8), over the big one's lower right quarter
    rig.At(2, 0).fieldA = 4;
    rig.state.mapTab = MapTab::Combined;
    rig.Open();
    EXPECT_EQ(rig.Px(8, 0), Bmp4Colour(2));
    EXPECT_EQ(rig.Px(23, 7), Bmp4Colour(2));   // covers Field A of cell (2, 0)
    EXPECT_EQ(rig.Px(15, 15), Bmp4Colour(2));
    EXPECT_EQ(rig.Px(16, 8), Bmp4Colour(1));
    EXPECT_EQ(rig.Px(24, 0), rig.Background());
    EXPECT_EQ(rig.Px(8, 16), rig.Background());
}

TEST(MapRendering, ObjectZeroAndObjectsOutsideTheStoreAreNotDrawn) {
    RenderRig rig;
    rig.At(0, 0).sprite = 0;
    rig.At(1, 0).sprite = 3;
    rig.At(2, 0).sprite = 999;
    rig.state.mapTab = MapTab::Sprites;
    rig.Open();
    for (int x : {0, 8, 16}) EXPECT_EQ(rig.Px(x + 3, 3), rig.Background());
}

TEST(MapRendering, TileIndicesAtOrAboveTheCountShowTheBackground) {
    RenderRig rig;
    rig.At(0, 0).fieldB = 6;
    rig.At(1, 0).fieldB = 0xFFFF;
    rig.state.mapTab = MapTab::FieldB;
    rig.Open();
    EXPECT_EQ(rig.Px(2, 2), rig.Background());
    EXPECT_EQ(rig.Px(10, 2), rig.Background());
}

TEST(MapRendering, GridLinesOnInnerBordersOnlyAtBothZooms) {
    for (int zoom : {1, 2}) {
        RenderRig rig;
        rig.config.color = 0x00FF8040;  // 0x00BBGGRR: red 0x40, green 0x80, blue 0xFF
        rig.At(1, 1).sprite = 2;
        rig.state.mapTab = MapTab::Combined;
        rig.Open();
        if (zoom == 2) rig.Zoom(2);  // the window shows it
        rig.Toggle(&EditingState::grid);
        const uint32_t grid = Rgb(0x40, 0x80, 0xFF);
        const int c = 8 * zoom;
        for (int i = 1; i < 4; ++i) EXPECT_EQ(rig.Px(i * c, 1), grid) << zoom;
        for (int i = 1; i < 3; ++i) EXPECT_EQ(rig.Px(1, i * c), grid) << zoom;
        EXPECT_NE(rig.Px(c + 1, 1), grid);  // 1 pixel wide
        EXPECT_NE(rig.Px(0, 1), grid);      // no outer edges
        EXPECT_NE(rig.Px(1, 0), grid);
        EXPECT_NE(rig.Px(4 * c - 1, 1), grid);
        EXPECT_NE(rig.Px(1, 3 * c - 1), grid);
        EXPECT_EQ(rig.Px(2 * c, c + 3), grid);  // over the sprite
        // The menu ticks the item after the same toggles.
        const OptionsMenu menu = zoom == 2 ? OptionsMenu({kCmdZoom, kCmdShowGrid}) : OptionsMenu({kCmdShowGrid});
        EXPECT_TRUE(menu.Ticked(kCmdShowGrid));
    }
}

TEST(MapRendering, ShowPriorityMarksTheHighPriorityCellsOfTheShownLayers) {
    // Cell (0, 0): Field A of high priority; (1, 0): Field B; (2, 0): both; (3, 0): the bit on
    // an empty Field A, which marks nothing.
    const auto prepare = [](RenderRig& r) {
        r.At(0, 0) = MapCell{1, 2, 0, uint16_t(kPriority << 8), 0, 0};
        r.At(1, 0) = MapCell{3, 0, 0, kPriority, 0, 0};
        r.At(2, 0) = MapCell{1, 2, 0, uint16_t((kPriority << 8) | kPriority), 0, 0};
        r.At(3, 0) = MapCell{1, 0, 0, uint16_t(kPriority << 8), 0, 0};
    };
    struct Expect {
        int tab;
        bool a[4];  // a top-left mark on cell i
        bool b[4];  // a bottom-right mark on cell i
    };
    for (int zoom : {1, 2}) {
        for (const Expect& e : {Expect{0, {true, false, true, false}, {false, true, true, false}},
                                Expect{1, {false, false, false, false}, {false, true, true, false}},
                                Expect{2, {true, false, true, false}, {false, false, false, false}}}) {
            SCOPED_TRACE(::testing::Message() << "tab " << e.tab << " zoom " << zoom);
            RenderRig rig;
            rig.config.color = 0x00FF8040;
            prepare(rig);
            rig.state.mapTab = MapTab(e.tab);
            rig.Open();
            if (zoom == 2) rig.Zoom(2);  // the window shows it
            const Surface plain = ViewPixels(rig.view);
            rig.Toggle(&EditingState::showPriority);
            EXPECT_TRUE(OptionsMenu({kCmdShowPriority}).Ticked(kCmdShowPriority));  // as the menu shows it
            const uint32_t mark = Rgb(0x40, 0x80, 0xFF);
            const int c = 8 * zoom, side = 4 * zoom;
            for (int i = 0; i < 4; ++i) {
                const int x = i * c;
                // The triangle: its corner, its far ends along both edges, and just beyond them.
                EXPECT_EQ(rig.Px(x, 0) == mark, e.a[i]) << i;
                EXPECT_EQ(rig.Px(x + side - 1, 0) == mark, e.a[i]) << i;
                EXPECT_EQ(rig.Px(x, side - 1) == mark, e.a[i]) << i;
                EXPECT_EQ(rig.Px(x + side, 0), plain.GetPixel(x + side, 0)) << i;
                EXPECT_EQ(rig.Px(x + 1, side - 1), plain.GetPixel(x + 1, side - 1)) << i;
                EXPECT_EQ(rig.Px(x + c - 1, c - 1) == mark, e.b[i]) << i;
                EXPECT_EQ(rig.Px(x + c - side, c - 1) == mark, e.b[i]) << i;
                EXPECT_EQ(rig.Px(x + c - 1, c - side) == mark, e.b[i]) << i;
                EXPECT_EQ(rig.Px(x + c - side - 1, c - 1), plain.GetPixel(x + c - side - 1, c - 1)) << i;
                EXPECT_EQ(rig.Px(x + c / 2, c / 2), plain.GetPixel(x + c / 2, c / 2)) << i;  // the middle
            }
            rig.Toggle(&EditingState::showPriority);
            EXPECT_FALSE(OptionsMenu({kCmdShowPriority, kCmdShowPriority}).Ticked(kCmdShowPriority));
            EXPECT_TRUE(ViewPixels(rig.view) == plain);
        }
    }
}

TEST(MapRendering, ShowPriorityMarksGroupCellsOnGroupEdit) {
    RenderRig rig;
    MakeGroups(rig.project, {{2, 1, 0}}, {{5, kPriority, 0}, {1, 0, 0}});
    rig.state.mapTab = MapTab::GroupEdit;
    rig.state.editedGroup = 0;
    rig.Open();
    rig.Toggle(&EditingState::showPriority);
    const uint32_t mark = FromBgr(rig.config.color);
    EXPECT_EQ(rig.Px(0, 0), mark);
    EXPECT_EQ(rig.Px(3, 0), mark);
    EXPECT_NE(rig.Px(8, 0), mark);
    EXPECT_NE(rig.Px(7, 7), mark);  // no Field B corner on a group
}

TEST(MapRendering, GroupEditShowsTheGroupClippedToItsSize) {
    RenderRig rig;
    MakeGroups(rig.project, {{1, 1, 0}, {2, 2, 0}},
               {{5, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {2, kFlipV, 0}});
    rig.At(0, 0).fieldB = 3;
    rig.state.mapTab = MapTab::GroupEdit;
    rig.state.editedGroup = 1;
    rig.Open();
    rig.Toggle(&EditingState::grid);
    ASSERT_EQ(Covered(rig.view), (Rect{0, 0, 16, 16}));
    EXPECT_EQ(rig.Px(1, 1), TilePixel(rig.project, 1, 1, 1));
    EXPECT_EQ(rig.Px(9, 1), rig.Background());
    EXPECT_EQ(rig.Px(9, 9), TilePixel(rig.project, 2, 1, 6));
    const uint32_t red = Rgb(255, 0, 0);
    EXPECT_EQ(rig.Px(8, 3), red);
    EXPECT_EQ(rig.Px(3, 8), red);
    EXPECT_NE(rig.Px(15, 3), red);
    // The scroll ranges come from the group's size.
    EXPECT_EQ(rig.view.ScrollLimit().x, 2 - 320 / 8);
}

TEST(MapRendering, NoProjectDrawsNothing) {
    ViewRig rig;
    rig.Open();  // the window shows it
    rig.Toggle(&EditingState::grid);
    EXPECT_TRUE(rig.view.Blocks().empty());
    EXPECT_EQ(rig.view.ScrollLimit().x, 0);
    EXPECT_EQ(rig.view.ScrollLimit().y, 0);
    Surface target(10, 10);
    const Surface before = target;
    rig.view.PaintView(target, {0, 0, 10, 10});
    EXPECT_EQ(target, before);
    EXPECT_TRUE(rig.port.invalidated.empty());
}

TEST(MapRendering, ViewIsPlacedAndScrollRangesFollowTheMap) {
    ViewRig rig;
    MakeTiles(rig.project, 2);
    MakeMap(rig.project, 50, 20);
    rig.Open();
    // The window puts the view below the map's tab strip and left of its vertical bar.
    WindowLayout layout;
    layout.Place({782, 566}, 17);
    EXPECT_EQ(layout[Part::MapView], (Rect{225, 24, 765, 549}));
    EXPECT_EQ(rig.view.ScrollLimit().x, 50 - 40);
    EXPECT_EQ(rig.view.ScrollLimit().y, 20 - 30);
    rig.ScrollTo(8, 0);
    rig.Zoom(2);  // the window shows it
    EXPECT_EQ(rig.view.ScrollLimit().x, 50 - 20);
    EXPECT_EQ(rig.state.scroll.x, 8);  // kept in cells
}

TEST(MapRendering, RefreshCopiesTheScrolledWindowAndFillsBeyondTheMap) {
    RenderRig rig;  // 32 x 24 pixels, smaller than the 320 x 240 view
    rig.At(3, 2).fieldB = 5;
    rig.state.mapTab = MapTab::FieldB;
    rig.Open();
    rig.state.scroll = {2, 1};  // beyond the range: the view shows what lies past the map
    rig.Changed(kStateScroll);
    Surface target(320, 240);
    rig.view.PaintView(target, {0, 0, 320, 240});
    EXPECT_EQ(target.GetPixel(8, 8), TilePixel(rig.project, 5, 0, 0));
    EXPECT_EQ(target.GetPixel(0, 0), rig.Background());
    EXPECT_EQ(target.GetPixel(16, 0), kScrollBarColour);
    EXPECT_EQ(target.GetPixel(0, 16), kScrollBarColour);
    EXPECT_EQ(rig.port.invalidated.back(), kMapShown);
}

TEST(MapRendering, AMapOfAnySizeIsShownFromBlocksAsLargeAsTheView) {
    // 255 x 255-pixel tiles on a 1000 x 1000 map: a picture of 255,000 pixels a side.
    ViewRig rig;
    MakeTiles(rig.project, 3, 255, 255);
    MakeMap(rig.project, 1000, 1000);
    rig.project.Cell(999, 999).fieldB = 2;
    rig.Open();
    EXPECT_TRUE(rig.port.messages.empty());
    rig.ScrollTo(999, 999);
    ASSERT_EQ(rig.state.scroll, (Point{999, 999}));
    EXPECT_EQ(ViewPixels(rig.view).GetPixel(7, 9), TilePixel(rig.project, 2, 7, 9));
    EXPECT_EQ(ViewPixels(rig.view).GetPixel(255, 9), kScrollBarColour);
    // What the view holds follows its size: at most its limit of blocks of one cell each.
    EXPECT_LE(rig.view.Blocks().size(), rig.view.BlockLimit());
    EXPECT_LE(rig.view.PixelBytes(), rig.view.BlockLimit() * 255 * 255 * 4);
}

TEST(MapRendering, AnEmptyMapHoldsNoBlock) {
    ViewRig rig;
    MakeTiles(rig.project, 2);
    MakeMap(rig.project, 0, 0);
    rig.Open();
    EXPECT_TRUE(rig.view.Blocks().empty());
    EXPECT_TRUE(rig.port.messages.empty());
}

}  // namespace
}  // namespace qnm::test
