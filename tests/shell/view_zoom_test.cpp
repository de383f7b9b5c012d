// The mouse wheel and the four zoom levels of the map view, and the tile pane's zoom.

#include <algorithm>

#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

// Palette entry i of the test tile files, and pixel (x, y) of test tile t.
uint32_t TileColour(int t, int x, int y) {
    const int i = (t * 16 + y * 8 + x) % 256;
    return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
}

// The keys held while the wheel turns.
enum WheelKeys : unsigned { kNoKeys = 0, kShiftKey = 1, kCtrlKey = 2 };

class ViewZoomTest : public ShellTest {
protected:
    Rect View() const { return RectOf(Part::MapView); }
    // The map cell under a main-window client pixel, as the map view shows it.
    Point CellAt(Point p) const {
        const CellHit hit = editor.mapView.CellAt(p);
        return hit.accepted ? Point{int(hit.column), int(hit.row)} : Point{-1, -1};
    }
    void Wheel(Point p, int delta, unsigned keys = kNoKeys, bool sideways = false) {
        input.Wheel(p, delta, sideways, (keys & kCtrlKey) != 0, (keys & kShiftKey) != 0);
    }
    // The whole view as the core paints it.
    const Surface& Screen() {
        screen_.Reset(View().Width(), View().Height());
        editor.mapView.PaintView(screen_, screen_.Bounds());
        return screen_;
    }
    Surface screen_;
};

TEST_F(ViewZoomTest, TheWheelScrollsThreeCellsANotchShiftOrASidewaysWheelAcross) {
    NewProject(200, 150);
    const Point p{View().left + 40, View().top + 40};
    Wheel(p, -120);
    EXPECT_EQ(editor.state().scroll.y, 3);
    Wheel(p, -240);
    EXPECT_EQ(editor.state().scroll.y, 9);
    Wheel(p, 120);
    EXPECT_EQ(editor.state().scroll.y, 6);
    Wheel(p, -120, kShiftKey);
    EXPECT_EQ(editor.state().scroll.x, 3);
    Wheel(p, -120, kNoKeys, true);
    EXPECT_EQ(editor.state().scroll.x, 6);
    EXPECT_EQ(editor.state().scroll.y, 6);
    // Half notches add up; nothing scrolls until a whole one.
    Wheel(p, -60);
    EXPECT_EQ(editor.state().scroll.y, 6);
    Wheel(p, -60);
    EXPECT_EQ(editor.state().scroll.y, 9);
    // The top stays the top; outside both views the wheel does nothing.
    for (int i = 0; i < 5; ++i) Wheel(p, 120);
    EXPECT_EQ(editor.state().scroll.y, 0);
    Wheel({View().left - 5, 5}, -120);
    EXPECT_EQ(editor.state().scroll.y, 0);
}

TEST_F(ViewZoomTest, CtrlWheelZoomsAboutThePointerThroughFourLevels) {
    NewProject(200, 150);
    const Point p{View().left + 84, View().top + 44};
    ASSERT_EQ(CellAt(p), (Point{10, 5}));
    for (int level = 2; level <= 4; ++level) {
        Wheel(p, 120, kCtrlKey);
        EXPECT_EQ(editor.mapView.Zoom(), level);
        EXPECT_EQ(CellAt(p), (Point{10, 5})) << level;
        EXPECT_TRUE(editor.CommandChecked(kCmdZoom));
    }
    Wheel(p, 120, kCtrlKey);
    EXPECT_EQ(editor.mapView.Zoom(), 4);
    // Levels 3 and 4 enlarge the zoom-2 picture, of which the view holds no more than it shows.
    EXPECT_EQ(int(editor.state().SurfaceZoom()), 2);
    EXPECT_EQ(editor.mapView.CellWidth(), 16);
    EXPECT_EQ(editor.mapView.ShownPixels().Width(), (View().Width() / 32 + 1) * 16);
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    for (int level = 3; level >= 1; --level) {
        Wheel(p, -120, kCtrlKey);
        EXPECT_EQ(editor.mapView.Zoom(), level);
        EXPECT_EQ(CellAt(p), (Point{10, 5})) << level;
    }
    EXPECT_FALSE(editor.CommandChecked(kCmdZoom));
    EXPECT_EQ(editor.mapView.CellWidth(), 8);
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    // Z goes to 2, and from any higher level back to 1.
    Wheel(p, 360, kCtrlKey);
    EXPECT_EQ(editor.mapView.Zoom(), 4);
    editor.Command(kCmdZoom);
    EXPECT_EQ(editor.mapView.Zoom(), 1);
    editor.Command(kCmdZoom);
    EXPECT_EQ(editor.mapView.Zoom(), 2);
}

TEST_F(ViewZoomTest, LevelsThreeAndFourShowEveryTilePixelAsAWholeBlock) {
    NewProject(30, 40, 6);
    editor.project.Cell(1, 0).fieldB = 5;
    editor.project.Cell(0, 1).fieldB = 3;
    editor.SelectMapTab(1);
    for (int level : {3, 4}) {
        editor.Zoom(level);
        editor.mapView.UpdateShown();  // the window shows it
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
        EXPECT_EQ(editor.MapScrollBar(true).maximum, std::max(0, 30 - View().Width() / side));
        EXPECT_EQ(editor.MapScrollBar(false).maximum, std::max(0, 40 - View().Height() / side));
    }
}

TEST_F(ViewZoomTest, AClickPaintsTheCellShownUnderItAtEveryLevel) {
    NewProject(60, 40);
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(2);
    for (int level = 1; level <= 4; ++level) {
        editor.Zoom(level);
        const int side = 8 * level;
        const Point p{View().left + 3 * side + side - 1, View().top + level * side + 1};
        input.Press(p);
        EXPECT_EQ(editor.project.Cell(3, uint32_t(level)).fieldB, 2) << level;
        EXPECT_EQ(editor.project.Cell(4, uint32_t(level)).fieldB, 0) << level;
    }
}

TEST_F(ViewZoomTest, TheTilePaneZoomEnlargesTheGridAndPicksWhatItShows) {
    NewProject(10, 10, 300);
    const Rect pane = RectOf(Part::TilePane);
    const Point inside{pane.left + 2, pane.top + 2};
    for (int zoom = 2; zoom <= 4; ++zoom) {
        Wheel(inside, 120, kCtrlKey);
        ASSERT_EQ(editor.state().paneZoom, zoom);
        EXPECT_EQ(editor.settings.tileZoom, zoom);
        const int side = 8 * zoom, columns = pane.Width() / side;
        EXPECT_EQ(editor.PaneScrollBar().page, columns);
        editor.tilePane.Paint();
        const Surface& s = editor.tilePane.surface;
        // Tile columns + 1 is in the second row's second cell, each of its pixels a block.
        EXPECT_EQ(s.GetPixel(side + 4 * zoom + 1, side + 5 * zoom + 1), TileColour(columns + 1, 4, 5)) << zoom;
        input.Press({pane.left + side + side - 1, pane.top + side + 1});
        EXPECT_EQ(editor.state().CurrentItem(), columns + 1) << zoom;
    }
    Wheel(inside, 120, kCtrlKey);
    EXPECT_EQ(editor.state().paneZoom, 4);
    // A plain turn scrolls the pane by a row of tiles.
    Wheel(inside, -120);
    EXPECT_EQ(editor.state().paneFirst, pane.Width() / 32);
    for (int i = 0; i < 4; ++i) Wheel(inside, -120, kCtrlKey);
    EXPECT_EQ(editor.state().paneZoom, 1);
}

TEST(TilePaneZoom, AFreshEditorShowsTilesTwiceTheirSize) {
    FakePort port;
    FailingFiles files;
    Editor editor(port, files);
    editor.Start();
    EXPECT_EQ(editor.state().paneZoom, 2);
    EXPECT_EQ(editor.settings.tileZoom, 2);
}

}  // namespace
}  // namespace qnm::test
