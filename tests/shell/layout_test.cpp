// Where resizing the window puts every pane, from the client size and the scroll-bar thickness S.

#include <algorithm>

#include "shell_fixture.h"

namespace qnm::test {
namespace {

struct LayoutCase {
    int w, h, s;
};
std::ostream& operator<<(std::ostream& os, const LayoutCase& c) {
    return os << c.w << "x" << c.h << " S=" << c.s;
}

class LayoutTest : public ShellTest, public ::testing::WithParamInterface<LayoutCase> {
protected:
    LayoutTest() : ShellTest(GetParam().s) {}
};

TEST_P(LayoutTest, EveryPaneFollowsTheClientArea) {
    const auto [w, h, s] = GetParam();
    NewProject(200, 200);
    Resize(w, h);
    // The template's edges that the layout keeps: the map strip's top and bottom (0, 24),
    // the tile strip's left and height (2, 25), the tile pane's left (0). The left column is
    // 220 pixels wide, the splitter's 5 follow it, then the map.
    const Rect tabMap{225, 0, w, 24};
    const int tileTop = h - 25 < 300 + 3 * s ? 300 + 3 * s : h - 25;
    const Rect tabTile{2, tileTop, 220, tileTop + 25};
    const Rect mapV{w - s, 24, w, h - s};
    const Rect mapH{225, h - s, w - s, h};
    const Rect tileBar{220 - s, 300, 220, tileTop};
    EXPECT_EQ(RectOf(Part::MapTabs), tabMap);
    EXPECT_EQ(RectOf(Part::PaneTabs), tabTile);
    EXPECT_EQ(RectOf(Part::MapScrollV), mapV);
    EXPECT_EQ(RectOf(Part::MapScrollH), mapH);
    EXPECT_EQ(RectOf(Part::PaneScroll), tileBar);
    EXPECT_EQ(RectOf(Part::MapView), (Rect{225, 24, w - s, h - s}));
    EXPECT_EQ(RectOf(Part::TilePane), (Rect{0, 300, 220 - s, tileTop}));
    EXPECT_EQ(RectOf(Part::Splitter), (Rect{220, 0, 225, h}));
    // The buttons and the pop-up stay where they are.
    EXPECT_EQ(RectOf(Part::InfoButton), (Rect{4, 260, 44, 286}));
    EXPECT_EQ(RectOf(Part::EditButton), (Rect{47, 260, 87, 286}));
    EXPECT_EQ(RectOf(Part::DeleteButton), (Rect{90, 260, 130, 286}));
    EXPECT_EQ(RectOf(Part::SelectButton), (Rect{133, 260, 173, 286}));
    EXPECT_EQ(RectOf(Part::FillButton), (Rect{176, 260, 216, 286}));
    EXPECT_EQ(RectOf(Part::Popup), (Rect{0, 0, 200, 250}));
}

INSTANTIATE_TEST_SUITE_P(ClientSizes, LayoutTest,
                         ::testing::Values(LayoutCase{782, 566, 17}, LayoutCase{1024, 700, 20},
                                           LayoutCase{400, 420, 15}));

class SmallLayoutTest : public ShellTest {
protected:
    SmallLayoutTest() : ShellTest(20) {}
};

TEST_F(SmallLayoutTest, ATooSmallClientKeepsTheMinimumPlaces) {
    const int s = 20;
    Resize(200, 250);  // narrower than 225 + 4 S, lower than 300 + 3 S + 25
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{225, 0, 782, 24}));  // narrower than its left edge: unchanged
    EXPECT_EQ(RectOf(Part::PaneTabs), (Rect{2, 300 + 3 * s, 220, 300 + 3 * s + 25}));
    EXPECT_EQ(RectOf(Part::MapScrollV), (Rect{225, 24, 225 + s, 250 - s}));
    EXPECT_EQ(RectOf(Part::MapScrollH), (Rect{225, 250 - s, 225 + 3 * s, 250}));
    EXPECT_EQ(RectOf(Part::PaneScroll), (Rect{220 - s, 300, 220, 300 + 3 * s}));
    Resize(255, 250);
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{225, 0, 255, 24}));
    EXPECT_EQ(RectOf(Part::MapScrollV), (Rect{235, 24, 255, 230}));
}

TEST_F(ShellTest, StartLaysThePanesOutForTheFirstClientSize) {
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{225, 0, 782, 24}));
    EXPECT_EQ(RectOf(Part::TilePane), (Rect{0, 300, 203, 541}));
    EXPECT_EQ(RectOf(Part::MapView), (Rect{225, 24, 765, 549}));
}

// The splitter widens the left column: the tile pane, its bar and its tab strip follow, the
// map gives way, and the pane lays out as many tiles a row as fit.
TEST_F(ShellTest, TheSplitterWidensTheTilePaneAndItsRows) {
    NewProject(40, 30, 200);
    const int s = 17;
    ASSERT_EQ(editor.tilePane.Columns(), (220 - s) / 8);
    const struct {
        int asked, column;
    } cases[] = {
        {400, 400},
        {100, 220},              // never narrower than at first
        {2000, 782 - 5 - 120},   // the map keeps 120 pixels
        {333, 333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        editor.MoveSplitter(c.asked);
        EXPECT_EQ(editor.state().leftColumn, c.column);
        EXPECT_EQ(RectOf(Part::Splitter), (Rect{c.column, 0, c.column + 5, 566}));
        EXPECT_EQ(RectOf(Part::TilePane), (Rect{0, 300, c.column - s, 541}));
        EXPECT_EQ(RectOf(Part::PaneScroll), (Rect{c.column - s, 300, c.column, 541}));
        EXPECT_EQ(RectOf(Part::PaneTabs).right, c.column);
        EXPECT_EQ(RectOf(Part::MapView), (Rect{c.column + 5, 24, 765, 549}));
        EXPECT_EQ(RectOf(Part::MapTabs).left, c.column + 5);
        EXPECT_EQ(editor.tilePane.Columns(), (c.column - s) / 8);
        // The grid's cell k of the first row shows tile k, as far right as the pane reaches.
        const int last = editor.tilePane.Columns() - 1;
        EXPECT_EQ(editor.tilePane.TileAt({last * 8 + 4, 304}), last);
        EXPECT_EQ(editor.tilePane.TileAt({(last + 1) * 8 + 4, 304}), -1);
    }
    // A narrower window keeps what it can of the column; widened again, it gets it back.
    Resize(400, 566);
    EXPECT_EQ(RectOf(Part::Splitter).left, 400 - 5 - 120);
    Resize(782, 566);
    EXPECT_EQ(RectOf(Part::Splitter).left, 333);
}

// The pane's first tile always starts a row, and the row shown first stays in view when the
// number of tiles a row changes.
TEST_F(ShellTest, ThePaneScrollStartsARowWhateverItsWidth) {
    NewProject(40, 30, 2000);
    editor.ScrollPane(10);
    const int columns = editor.tilePane.Columns();
    ASSERT_EQ(editor.state().paneFirst, 10 * columns);
    const int firstShown = editor.state().paneFirst;
    editor.MoveSplitter(300);
    const int wider = editor.tilePane.Columns();
    ASSERT_GT(wider, columns);
    EXPECT_EQ(editor.state().paneFirst % wider, 0);
    EXPECT_LE(editor.state().paneFirst, firstShown);
    EXPECT_GT(editor.state().paneFirst + wider, firstShown);
}

TEST_F(ShellTest, DraggingAnEdgeKeepsTheWindowAtLeast220By300) {
    const Rect current{100, 50, 900, 700};
    const struct {
        Rect proposed;
        Rect expected;
        bool changed;
    } cases[] = {
        {{100, 50, 800, 600}, {100, 50, 800, 600}, false},
        {{100, 50, 300, 600}, {100, 50, 320, 600}, true},
        {{100, 50, 800, 200}, {100, 50, 800, 350}, true},
        {{100, 50, 120, 60}, {100, 50, 320, 350}, true},
    };
    // The window keeps its smallest outer size itself (the Qt window sets it as its minimum):
    // an edge dragged closer than that stops there, measured from the window's present corner.
    const Point smallest = WindowLayout::kSmallestWindow;
    for (const auto& c : cases) {
        Rect r = c.proposed;
        r.right = std::max(r.right, current.left + smallest.x);
        r.bottom = std::max(r.bottom, current.top + smallest.y);
        EXPECT_EQ(r != c.proposed, c.changed) << c.proposed;
        EXPECT_EQ(r, c.expected);
    }
}

}  // namespace
}  // namespace qnm::test
