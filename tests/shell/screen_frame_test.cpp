// Options > Screen Frame: a rectangle of a console screen's size over the map, centred on the
// cell under the pointer (whole cells, inside the map), drawn over the view in the grid
// colour and named in the status bar; Pin (F8) keeps it where it is until unpinned.

#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

class ScreenFrameTest : public ShellTest {
protected:
    // Main-window client pixel inside map cell (x, y) as shown.
    Point MapCell(int x, int y) const {
        const int side = editor.mapView.ScreenCellWidth();
        const Rect v = RectOf(Part::MapView);
        return {v.left + (x - editor.state().scroll.x) * side + side / 2,
                v.top + (y - editor.state().scroll.y) * side + side / 2};
    }
    void MoveTo(int x, int y) { input.Move(MapCell(x, y), false); }
    Point Frame() const { return editor.state().frameCell; }
};

TEST_F(ScreenFrameTest, EachSizeIsCentredOnThePointersCellAndKeptInsideTheMap) {
    NewProject(120, 90, 8);
    Resize(1400, 1000);
    const struct {
        int command;
        Point cells;
    } sizes[] = {{kCmdFrameH40, {40, 28}}, {kCmdFrameH32, {32, 28}}, {kCmdFramePlane, {64, 32}}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.command);
        editor.Command(s.command);
        EXPECT_TRUE(editor.CommandChecked(s.command));
        EXPECT_FALSE(editor.CommandChecked(kCmdFrameNone));
        EXPECT_EQ(editor.mapView.FrameCells(), s.cells);
        MoveTo(70, 50);
        EXPECT_EQ(Frame(), (Point{70 - s.cells.x / 2, 50 - s.cells.y / 2}));
        EXPECT_EQ(editor.statusBar.Text(kStatusFrame),
                  "Frame: " + std::to_string(70 - s.cells.x / 2) + ", " + std::to_string(50 - s.cells.y / 2));
        MoveTo(3, 2);  // near the top-left corner: clamped inside the map
        EXPECT_EQ(Frame(), (Point{0, 0}));
        MoveTo(119, 89);
        EXPECT_EQ(Frame(), (Point{120 - s.cells.x, 90 - s.cells.y}));
        // Its rectangle in the view: the frame's size in screen pixels at zoom 1.
        const Rect r = editor.mapView.FrameRect();
        EXPECT_EQ(r.Width(), s.cells.x * 8);
        EXPECT_EQ(r.Height(), s.cells.y * 8);
    }
    editor.Command(kCmdFrameNone);
    EXPECT_TRUE(editor.mapView.FrameRect().Empty());
    EXPECT_EQ(editor.statusBar.Text(kStatusFrame), "");
    EXPECT_FALSE(editor.CommandEnabled(kCmdFramePin));
}

TEST_F(ScreenFrameTest, TheOutlineIsDrawnOverTheViewInTheGridColour) {
    NewProject(120, 90, 8);
    editor.SelectMapTab(1);
    editor.Command(kCmdFrameH32);
    MoveTo(30, 20);
    const Rect r = editor.mapView.FrameRect();
    ASSERT_EQ(r.left, (30 - 16) * 8);
    const Surface shown = ViewPixels(editor.mapView);
    const uint32_t colour = FromBgr(editor.settings.configuration.color);
    for (int y = r.top; y < std::min(r.bottom, shown.Height()); y += 7) {
        EXPECT_EQ(shown.GetPixel(r.left, y), colour) << y;
        EXPECT_EQ(shown.GetPixel(r.left + 1, y), colour) << y;
    }
    for (int x = r.left; x < std::min(r.right, shown.Width()); x += 5) EXPECT_EQ(shown.GetPixel(x, r.top), colour) << x;
    // Inside and outside it, the map as without a frame.
    editor.Command(kCmdFrameNone);
    const Surface plain = ViewPixels(editor.mapView);
    EXPECT_EQ(shown.GetPixel(r.left + 5, r.top + 5), plain.GetPixel(r.left + 5, r.top + 5));
    EXPECT_EQ(shown.GetPixel(r.left - 3, r.top + 5), plain.GetPixel(r.left - 3, r.top + 5));
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    // Moving asks the window to repaint where the outline was and where it goes.
    editor.Command(kCmdFrameH32);
    port.invalidatedParts.clear();
    MoveTo(31, 20);
    const Rect moved = editor.mapView.FrameRect();
    ASSERT_EQ(moved.left, r.left + 8);
    bool oldSide = false, newSide = false;
    for (const auto& [id, part] : port.invalidatedParts) {
        if (id != kMapShown) continue;
        oldSide = oldSide || part.Contains(r.left, r.top + 10);
        newSide = newSide || part.Contains(moved.left, moved.top + 10);
        // Only the outline's sides, never the whole frame.
        EXPECT_LE(std::min(part.Width(), part.Height()), MapView::kFrameLine);
    }
    EXPECT_TRUE(oldSide);
    EXPECT_TRUE(newSide);
}

TEST_F(ScreenFrameTest, PinKeepsItWhereItIsUntilUnpinned) {
    NewProject(120, 90, 8);
    Resize(1400, 1000);
    editor.Command(kCmdFrameH40);
    MoveTo(60, 40);
    const Point at = Frame();
    ASSERT_TRUE(editor.CommandEnabled(kCmdFramePin));
    ASSERT_TRUE(editor.CommandByKey(kCmdFramePin));  // F8
    EXPECT_TRUE(editor.CommandChecked(kCmdFramePin));
    MoveTo(25, 17);
    EXPECT_EQ(Frame(), at);
    // Another size keeps the pinned place.
    editor.Command(kCmdFramePlane);
    EXPECT_EQ(Frame(), at);
    editor.CommandByKey(kCmdFramePin);
    EXPECT_FALSE(editor.CommandChecked(kCmdFramePin));
    // Back at the pointer's cell (25, 17): 32 cells to its left would leave the map.
    EXPECT_EQ(Frame(), (Point{0, 17 - 16}));
    MoveTo(80, 60);
    EXPECT_EQ(Frame(), (Point{80 - 32, 60 - 16}));
}

}  // namespace
}  // namespace qnm::test
