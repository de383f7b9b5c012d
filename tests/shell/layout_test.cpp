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
    // the tile strip's left and height (2, 25), the tile pane's left (0).
    const Rect tabMap{220, 0, w, 24};
    const int tileTop = h - 25 < 300 + 3 * s ? 300 + 3 * s : h - 25;
    const Rect tabTile{2, tileTop, 220, tileTop + 25};
    const Rect mapV{w - s, 24, w, h - s};
    const Rect mapH{220, h - s, w - s, h};
    const Rect tileBar{220 - s, 300, 220, tileTop};
    EXPECT_EQ(RectOf(Part::MapTabs), tabMap);
    EXPECT_EQ(RectOf(Part::PaneTabs), tabTile);
    EXPECT_EQ(RectOf(Part::MapScrollV), mapV);
    EXPECT_EQ(RectOf(Part::MapScrollH), mapH);
    EXPECT_EQ(RectOf(Part::PaneScroll), tileBar);
    EXPECT_EQ(RectOf(Part::MapView), (Rect{220, 24, w - s, h - s}));
    EXPECT_EQ(RectOf(Part::TilePane), (Rect{0, 300, 220 - s, tileTop}));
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
    Resize(200, 250);  // narrower than 220 + 4 S, lower than 300 + 3 S + 25
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{220, 0, 782, 24}));  // narrower than its left edge: unchanged
    EXPECT_EQ(RectOf(Part::PaneTabs), (Rect{2, 300 + 3 * s, 220, 300 + 3 * s + 25}));
    EXPECT_EQ(RectOf(Part::MapScrollV), (Rect{220, 24, 220 + s, 250 - s}));
    EXPECT_EQ(RectOf(Part::MapScrollH), (Rect{220, 250 - s, 220 + 3 * s, 250}));
    EXPECT_EQ(RectOf(Part::PaneScroll), (Rect{220 - s, 300, 220, 300 + 3 * s}));
    Resize(250, 250);
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{220, 0, 250, 24}));
    EXPECT_EQ(RectOf(Part::MapScrollV), (Rect{230, 24, 250, 230}));
}

TEST_F(ShellTest, StartLaysThePanesOutForTheFirstClientSize) {
    EXPECT_EQ(RectOf(Part::MapTabs), (Rect{220, 0, 782, 24}));
    EXPECT_EQ(RectOf(Part::TilePane), (Rect{0, 300, 203, 541}));
    EXPECT_EQ(RectOf(Part::MapView), (Rect{220, 24, 765, 549}));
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
