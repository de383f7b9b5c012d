// A drag held past the map view's edge: the map scrolls toward the pointer, faster the farther
// it is, and the drag paints every cell it passes; the tile pane beside the map takes no click
// from it, and the scroll stops with the release or when the pointer comes back.
#include <gtest/gtest.h>

#include "editor_rig.h"

namespace qnm::test {
namespace {

struct ScrollRig : EditorRig {
    ScrollRig() : EditorRig(200, 120) {
        editor.SelectMapTab(1);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(3);
        port.Clear();
    }
    const Rect& View() const { return editor.mapView.Bounds(); }
    // The columns and rows the view shows, the last one perhaps in part.
    int Columns() const {
        const int cw = editor.mapView.ScreenCellWidth();
        return (View().Width() + cw - 1) / cw;
    }
    int Rows() const {
        const int ch = editor.mapView.ScreenCellHeight();
        return (View().Height() + ch - 1) / ch;
    }
    // The first column of row from `from` on that does not hold tile 3.
    uint32_t PaintedTo(uint32_t row, uint32_t from) const {
        uint32_t x = from;
        while (x < editor.project.mapData.Width() && editor.project.Cell(x, row).fieldB == 3) ++x;
        return x;
    }
};

TEST(AutoScroll, ADragPastTheRightEdgeScrollsAndPaintsEveryCellItPasses) {
    ScrollRig rig;
    const int y = rig.Cell(0, 4).y;
    rig.input.Press(rig.Cell(2, 4));
    // Just past the edge: the drag reaches the last shown column, and a column a step comes.
    rig.input.Move({rig.View().right + 2, y}, true);
    const uint32_t last = uint32_t(rig.Columns() - 1);
    EXPECT_TRUE(rig.editor.AutoScrolling());
    EXPECT_EQ(rig.PaintedTo(4, 2), last + 1);
    for (int step = 1; step <= 3; ++step) {
        rig.editor.AutoScrollStep();
        EXPECT_EQ(rig.editor.state().scroll.x, step);
        EXPECT_EQ(rig.PaintedTo(4, 2), last + 1 + uint32_t(step)) << step;
    }
    // Farther out, faster: 1 + 100 / 16 columns a step.
    rig.input.Move({rig.View().right + 100, y}, true);
    rig.editor.AutoScrollStep();
    EXPECT_EQ(rig.editor.state().scroll.x, 3 + 7);
    EXPECT_EQ(rig.PaintedTo(4, 2), last + 1 + 10);
    EXPECT_EQ(rig.editor.project.Cell(1, 4).fieldB, 0);
    EXPECT_EQ(rig.editor.project.Cell(2, 3).fieldB, 0);
    EXPECT_EQ(rig.editor.project.Cell(2, 5).fieldB, 0);
    // The release stops it; the whole drag is one step of the history.
    rig.input.Release();
    EXPECT_FALSE(rig.editor.AutoScrolling());
    rig.editor.AutoScrollStep();
    EXPECT_EQ(rig.editor.state().scroll.x, 10);
    ASSERT_TRUE(rig.editor.history.Undo());
    EXPECT_EQ(rig.PaintedTo(4, 2), 2u);
}

TEST(AutoScroll, ItStopsAtTheMapsEndAndWhenThePointerComesBack) {
    ScrollRig rig;
    rig.editor.ScrollMapTo(std::nullopt, rig.editor.mapView.ScrollLimit().y - 1);
    const int rows = rig.Rows();
    const int top = rig.editor.state().scroll.y;
    rig.input.Press(rig.Cell(5, rows - 2));
    // Below the bottom edge and past the right one: down and across at once, diagonally.
    rig.input.Move({rig.View().right + 40, rig.View().bottom + 40}, true);
    rig.editor.AutoScrollStep();
    EXPECT_EQ(rig.editor.state().scroll.y, rig.editor.mapView.ScrollLimit().y);  // only one row was left
    EXPECT_EQ(rig.editor.state().scroll.x, 3);
    rig.editor.AutoScrollStep();
    EXPECT_EQ(rig.editor.state().scroll.y, rig.editor.mapView.ScrollLimit().y);
    EXPECT_EQ(rig.editor.state().scroll.x, 6);
    // The bottom-right shown cell of the map holds the brush: the drag went on along the edges.
    const uint32_t row = std::min(uint32_t(rig.editor.state().scroll.y + rows - 1), rig.editor.project.mapData.Height() - 1);
    EXPECT_EQ(rig.editor.project.Cell(uint32_t(6 + rig.Columns() - 1), row).fieldB, 3);
    EXPECT_GT(int(row), top + rows - 2);
    // Back on the map: no more scrolling.
    rig.input.Move(rig.Cell(3, 2), true);
    EXPECT_FALSE(rig.editor.AutoScrolling());
    rig.editor.AutoScrollStep();
    EXPECT_EQ(rig.editor.state().scroll.x, 6);
}

TEST(AutoScroll, PastTheLeftEdgeTheTilePaneTakesNoClickAndADragFromOffTheMapScrollsNothing) {
    ScrollRig rig;
    rig.editor.ScrollMapTo(20, std::nullopt);
    rig.input.Press(rig.Cell(3, 2));
    const int current = rig.editor.state().currentTile;
    // Over the tile pane, left of the map.
    const Rect pane = rig.editor.layout[Part::TilePane];
    rig.input.Move({pane.left + 20, rig.Cell(0, 2).y}, true);
    EXPECT_EQ(rig.editor.state().currentTile, current);
    EXPECT_TRUE(rig.editor.AutoScrolling());
    rig.editor.AutoScrollStep();
    EXPECT_LT(rig.editor.state().scroll.x, 20);
    EXPECT_EQ(rig.editor.project.Cell(uint32_t(rig.editor.state().scroll.x), 2).fieldB, 3);
    rig.input.Release();
    // A press on the pane and a drag onward past the map's edge: no map drag, no scroll.
    rig.input.Press({pane.left + 20, pane.top + 20});
    rig.input.Move({rig.View().right + 50, rig.Cell(0, 2).y}, true);
    EXPECT_FALSE(rig.editor.AutoScrolling());
    rig.input.Release();
}

}  // namespace
}  // namespace qnm::test
