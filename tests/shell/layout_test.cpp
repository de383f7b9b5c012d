// Where OnSize puts every pane, from the client size and the scroll-bar thickness S.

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
    EXPECT_EQ(RectOf(kTabMap), tabMap);
    EXPECT_EQ(RectOf(kTabTile), tabTile);
    EXPECT_EQ(RectOf(kScrollMapV), mapV);
    EXPECT_EQ(RectOf(kScrollMapH), mapH);
    EXPECT_EQ(RectOf(kScrollTile), tileBar);
    EXPECT_EQ(RectOf(kDrawMap), (Rect{220, 24, w - s, h - s}));
    EXPECT_EQ(RectOf(kDrawTiles), (Rect{0, 300, 220 - s, tileTop}));
    // The buttons and the pop-up stay where they are.
    EXPECT_EQ(RectOf(kButtonInfo), (Rect{5, 260, 50, 286}));
    EXPECT_EQ(RectOf(2304), (Rect{0, 0, 200, 250}));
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
    EXPECT_EQ(RectOf(kTabMap), (Rect{220, 0, 782, 24}));  // narrower than its left edge: unchanged
    EXPECT_EQ(RectOf(kTabTile), (Rect{2, 300 + 3 * s, 220, 300 + 3 * s + 25}));
    EXPECT_EQ(RectOf(kScrollMapV), (Rect{220, 24, 220 + s, 250 - s}));
    EXPECT_EQ(RectOf(kScrollMapH), (Rect{220, 250 - s, 220 + 3 * s, 250}));
    EXPECT_EQ(RectOf(kScrollTile), (Rect{220 - s, 300, 220, 300 + 3 * s}));
    Resize(250, 250);
    EXPECT_EQ(RectOf(kTabMap), (Rect{220, 0, 250, 24}));
    EXPECT_EQ(RectOf(kScrollMapV), (Rect{230, 24, 250, 230}));
}

TEST_F(ShellTest, StartLaysThePanesOutForTheFirstClientSize) {
    EXPECT_EQ(RectOf(kTabMap), (Rect{220, 0, 782, 24}));
    EXPECT_EQ(RectOf(kDrawTiles), (Rect{0, 300, 203, 541}));
    EXPECT_EQ(RectOf(kDrawMap), (Rect{220, 24, 765, 549}));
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
    for (const auto& c : cases) {
        Rect r = c.proposed;
        EXPECT_EQ(editor.OnSizing(current, r), c.changed) << c.proposed;
        EXPECT_EQ(r, c.expected);
    }
}

}  // namespace
}  // namespace qnm::test
