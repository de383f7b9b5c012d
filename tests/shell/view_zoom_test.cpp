// The mouse wheel and the four zoom levels of the map view, and the tile pane's zoom.

#include <algorithm>

#include "shell_fixture.h"

namespace qnm::test {
namespace {

// Palette entry i of the test tile files, and pixel (x, y) of test tile t.
uint32_t TileColour(int t, int x, int y) {
    const int i = (t * 16 + y * 8 + x) % 256;
    return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
}

class ViewZoomTest : public ShellTest {
protected:
    Rect View() const { return RectOf(kDrawMap); }
    // The map cell under a main-window client pixel, as the map view shows it.
    Point CellAt(Point p) const {
        const MapEditor::CellHit hit = editor.mapEditor.CellUnder(p.x, p.y);
        return hit.accepted ? Point{int(hit.column), int(hit.row)} : Point{-1, -1};
    }
    void Wheel(Point p, int delta, unsigned keys = 0, bool horizontal = false) {
        editor.OnMouseWheel(keys, p.x, p.y, delta, horizontal);
    }
    // The whole view as the core paints it.
    const Surface& Screen() {
        screen_.Reset(View().Width(), View().Height());
        editor.mapView.RefreshMap(screen_, screen_.Bounds());
        return screen_;
    }
    Surface screen_;
};

TEST_F(ViewZoomTest, TheWheelScrollsThreeCellsANotchShiftOrASidewaysWheelAcross) {
    NewProject(200, 150);
    const Point p{View().left + 40, View().top + 40};
    Wheel(p, -120);
    EXPECT_EQ(editor.GetScrollMapV(), 3);
    Wheel(p, -240);
    EXPECT_EQ(editor.GetScrollMapV(), 9);
    Wheel(p, 120);
    EXPECT_EQ(editor.GetScrollMapV(), 6);
    Wheel(p, -120, kMkShift);
    EXPECT_EQ(editor.GetScrollMapH(), 3);
    Wheel(p, -120, 0, true);
    EXPECT_EQ(editor.GetScrollMapH(), 6);
    EXPECT_EQ(editor.GetScrollMapV(), 6);
    // Half notches add up; nothing scrolls until a whole one.
    Wheel(p, -60);
    EXPECT_EQ(editor.GetScrollMapV(), 6);
    Wheel(p, -60);
    EXPECT_EQ(editor.GetScrollMapV(), 9);
    // The top stays the top; outside both views the wheel does nothing.
    for (int i = 0; i < 5; ++i) Wheel(p, 120);
    EXPECT_EQ(editor.GetScrollMapV(), 0);
    Wheel({View().left - 5, 5}, -120);
    EXPECT_EQ(editor.GetScrollMapV(), 0);
}

TEST_F(ViewZoomTest, CtrlWheelZoomsAboutThePointerThroughFourLevels) {
    NewProject(200, 150);
    const Point p{View().left + 84, View().top + 44};
    ASSERT_EQ(CellAt(p), (Point{10, 5}));
    for (int level = 2; level <= 4; ++level) {
        Wheel(p, 120, kMkControl);
        EXPECT_EQ(editor.mapView.Zoom(), level);
        EXPECT_EQ(CellAt(p), (Point{10, 5})) << level;
        EXPECT_TRUE(port.MenuItemChecked(kCmdZoom));
    }
    Wheel(p, 120, kMkControl);
    EXPECT_EQ(editor.mapView.Zoom(), 4);
    // Levels 3 and 4 enlarge the zoom-2 surface: it is no larger.
    EXPECT_EQ(editor.mapView.zoomFactor, 2);
    EXPECT_EQ(editor.mapView.hdcScreenCompat.Width(), 200 * 16);
    for (int level = 3; level >= 1; --level) {
        Wheel(p, -120, kMkControl);
        EXPECT_EQ(editor.mapView.Zoom(), level);
        EXPECT_EQ(CellAt(p), (Point{10, 5})) << level;
    }
    EXPECT_FALSE(port.MenuItemChecked(kCmdZoom));
    EXPECT_EQ(editor.mapView.hdcScreenCompat.Width(), 200 * 8);
    // Z goes to 2, and from any higher level back to 1.
    Wheel(p, 360, kMkControl);
    EXPECT_EQ(editor.mapView.Zoom(), 4);
    editor.OnCommand(kCmdZoom);
    EXPECT_EQ(editor.mapView.Zoom(), 1);
    editor.OnCommand(kCmdZoom);
    EXPECT_EQ(editor.mapView.Zoom(), 2);
}

TEST_F(ViewZoomTest, LevelsThreeAndFourShowEveryTilePixelAsAWholeBlock) {
    NewProject(30, 40, 6);
    editor.project.Cell(1, 0).fieldB = 5;
    editor.project.Cell(0, 1).fieldB = 3;
    ClickTab(kTabMap, 1);
    for (int level : {3, 4}) {
        editor.mapEditor.SetZoomLevel(level);
        editor.mapView.UpdateWorkSurface();  // the window shows it
        const Surface& s = Screen();
        const int side = 8 * level;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                for (int dy = 0; dy < level; ++dy)
                    for (int dx = 0; dx < level; ++dx) {
                        ASSERT_EQ(s.GetPixel(side + x * level + dx, y * level + dy), TileColour(5, x, y))
                            << level << ": " << x << "," << y;
                        ASSERT_EQ(s.GetPixel(x * level + dx, side + y * level + dy), TileColour(3, x, y));
                    }
        // As many whole cells as fit are scrolled past, no more.
        EXPECT_EQ(port.Control(kScrollMapH).scroll.maximum, std::max(0, 30 - View().Width() / side));
        EXPECT_EQ(port.Control(kScrollMapV).scroll.maximum, std::max(0, 40 - View().Height() / side));
    }
}

TEST_F(ViewZoomTest, AClickPaintsTheCellShownUnderItAtEveryLevel) {
    NewProject(60, 40);
    ClickTab(kTabMap, 1);
    editor.tilePane.SetEditMode(kModeEdit);
    editor.InitDrawTilesEdit(2);
    for (int level = 1; level <= 4; ++level) {
        editor.mapEditor.SetZoomLevel(level);
        const int side = 8 * level;
        const Point p{View().left + 3 * side + side - 1, View().top + level * side + 1};
        editor.OnLButtonDown(kMkLButton, p.x, p.y);
        EXPECT_EQ(editor.project.Cell(3, uint32_t(level)).fieldB, 2) << level;
        EXPECT_EQ(editor.project.Cell(4, uint32_t(level)).fieldB, 0) << level;
    }
}

TEST_F(ViewZoomTest, TheTilePaneZoomEnlargesTheGridAndPicksWhatItShows) {
    NewProject(10, 10, 300);
    const Rect pane = RectOf(kDrawTiles);
    const Point inside{pane.left + 2, pane.top + 2};
    for (int zoom = 2; zoom <= 4; ++zoom) {
        Wheel(inside, 120, kMkControl);
        ASSERT_EQ(editor.tilePane.Zoom(), zoom);
        EXPECT_EQ(editor.settings.tileZoom, zoom);
        const int side = 8 * zoom, columns = pane.Width() / side;
        EXPECT_EQ(port.Control(kScrollTile).scroll.page, columns);
        editor.OnDrawItem(kDrawTiles);
        const Surface& s = editor.tilePane.hDrawTiles;
        // Tile columns + 1 is in the second row's second cell, each of its pixels a block.
        EXPECT_EQ(s.GetPixel(side + 4 * zoom + 1, side + 5 * zoom + 1), TileColour(columns + 1, 4, 5)) << zoom;
        editor.OnLButtonDown(kMkLButton, pane.left + side + side - 1, pane.top + side + 1);
        EXPECT_EQ(editor.GetCurTile(), columns + 1) << zoom;
    }
    Wheel(inside, 120, kMkControl);
    EXPECT_EQ(editor.tilePane.Zoom(), 4);
    // A plain turn scrolls the pane by a row of tiles.
    Wheel(inside, -120);
    EXPECT_EQ(editor.GetScrollTile(), pane.Width() / 32);
    for (int i = 0; i < 4; ++i) Wheel(inside, -120, kMkControl);
    EXPECT_EQ(editor.tilePane.Zoom(), 1);
}

TEST(TilePaneZoom, AFreshEditorShowsTilesTwiceTheirSize) {
    FakePort port;
    FailingFiles files;
    Editor editor(port, files);
    editor.Start();
    EXPECT_EQ(editor.tilePane.Zoom(), 2);
    EXPECT_EQ(editor.settings.tileZoom, 2);
}

}  // namespace
}  // namespace qnm::test
