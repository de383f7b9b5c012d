// The map scroll bars: every scroll action, the clamping against the program's own copy, the
// bars of a map that fits, and the repaint each action asks for.

#include <functional>

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class MapScrollTest : public ShellTest {
protected:
    void SetUp() override { NewProject(200, 150); }
    ScrollBarState Bar(bool horizontal) const { return editor.MapScrollBar(horizontal); }
};

TEST_F(MapScrollTest, ABigMapGetsEnabledBarsWithPageFour) {
    // The 540 x 525 view holds 67 x 65 whole cells of 8 pixels.
    EXPECT_EQ(Bar(true), (ScrollBarState{200 - 67, 4, 0, true}));
    EXPECT_EQ(Bar(false), (ScrollBarState{150 - 65, 4, 0, true}));
    // The bars show the program's own scroll position.
    editor.ScrollMapTo(7, 5);
    EXPECT_EQ(Bar(true).position, editor.state().scroll.x);
    EXPECT_EQ(Bar(false).position, editor.state().scroll.y);
    EXPECT_EQ(editor.state().scroll, (Point{7, 5}));
}

TEST_F(MapScrollTest, EveryCodeMovesTheHorizontalBarByItsStepWithinTheRange) {
    const int max = Bar(true).maximum;
    const int page = Bar(true).page;
    // The actions of the horizontal bar: its arrows, its page areas, its thumb.
    const auto lineLeft = [&](int) { editor.ScrollMap(-1, 0); };
    const auto lineRight = [&](int) { editor.ScrollMap(1, 0); };
    const auto pageLeft = [&](int) { editor.ScrollMap(-page, 0); };
    const auto pageRight = [&](int) { editor.ScrollMap(page, 0); };
    const auto thumb = [&](int position) { editor.ScrollMapTo(position, std::nullopt); };
    // Scrolls that name no move: by nothing, to no position, to the column already shown.
    const auto byNothing = [&](int) { editor.ScrollMap(0, 0); };
    const auto toNoPosition = [&](int) { editor.ScrollMapTo(std::nullopt, std::nullopt); };
    const struct {
        int start;
        const char* action;
        std::function<void(int)> act;
        int position, expected;
    } cases[] = {
        {10, "line left", lineLeft, 0, 9},
        {10, "line right", lineRight, 0, 11},
        {10, "page left", pageLeft, 0, 6},
        {10, "page right", pageRight, 0, 14},
        {10, "thumb position", thumb, 40, 40},
        {10, "thumb track", thumb, 3, 3},
        {10, "by nothing", byNothing, 0, 10},
        {10, "to no position", toNoPosition, 0, 10},
        {10, "thumb where it is", thumb, 10, 10},
        {0, "line left", lineLeft, 0, 0},
        {2, "page left", pageLeft, 0, 0},
        {max, "line right", lineRight, 0, max},
        {max - 1, "page right", pageRight, 0, max},
        {5, "thumb track", thumb, max + 50, max},
        {5, "thumb track", thumb, -3, 0},
    };
    for (const auto& c : cases) {
        editor.ScrollMapTo(c.start, std::nullopt);
        ASSERT_EQ(editor.state().scroll.x, c.start);
        port.Clear();
        c.act(c.position);
        EXPECT_EQ(editor.state().scroll.x, c.expected) << "from " << c.start << " " << c.action;
        EXPECT_EQ(Bar(true).position, c.expected);
        // The view's content moves by the cells scrolled (8 pixels a cell at zoom 1) and
        // nothing is repainted whole; a step that can't move moves and repaints nothing.
        using Move = FakePort::ViewMove;
        const std::vector<Move> moved =
            c.expected == c.start ? std::vector<Move>{} : std::vector<Move>{{kMapShown, (c.start - c.expected) * 8, 0}};
        EXPECT_EQ(port.viewMoves, moved) << "from " << c.start << " " << c.action;
        EXPECT_TRUE(port.invalidated.empty());
    }
}

TEST_F(MapScrollTest, EachBarActsOnlyOnItsOwnMessages) {
    editor.ScrollMap(0, 1);
    editor.ScrollMap(0, 1);
    EXPECT_EQ(editor.state().scroll.y, 2);
    EXPECT_EQ(editor.state().scroll.x, 0);
    port.Clear();
    // Each bar put at its own position again: neither moves the other.
    editor.ScrollMapTo(std::nullopt, 2);
    editor.ScrollMapTo(0, std::nullopt);
    EXPECT_EQ(editor.state().scroll.x, 0);
    EXPECT_EQ(editor.state().scroll.y, 2);
    EXPECT_TRUE(port.invalidated.empty());
    EXPECT_TRUE(port.viewMoves.empty());
    editor.ScrollMap(0, -Bar(false).page);
    EXPECT_EQ(editor.state().scroll.y, 0);
}

TEST_F(MapScrollTest, GrowingTheWindowUntilTheMapFitsDisablesTheBarsAtZero) {
    editor.ScrollMapTo(30, std::nullopt);
    editor.ScrollMapTo(std::nullopt, 20);
    Resize(782 + 8 * 40, 566);  // 107 columns fit: the position 30 is still in range
    EXPECT_EQ(Bar(true).maximum, 200 - 107);
    EXPECT_EQ(editor.state().scroll.x, 30);
    Resize(225 + 200 * 8 + 17, 24 + 150 * 8 + 17);
    EXPECT_EQ(Bar(true), ScrollBarState{});
    EXPECT_EQ(Bar(false), ScrollBarState{});
    EXPECT_EQ(editor.state().scroll.x, 0);
    editor.ScrollMap(1, 0);  // a bar without range does nothing
    EXPECT_EQ(editor.state().scroll.x, 0);
}

TEST_F(ShellTest, TheTilePaneBarKeepsItsPositionAcrossAResize) {
    NewProject(10, 10, 1000);
    editor.ScrollPane(1);
    editor.ScrollPane(1);
    ASSERT_EQ(editor.state().paneFirst, 50);
    Resize(782, 566 + 40);  // 35 rows shown: the range shrinks, the position still fits
    EXPECT_EQ(editor.PaneScrollBar(), (ScrollBarState{125, 25, 50, true}));
    Resize(782, 566 + 80);  // all 40 rows shown: no range, back at 0
    EXPECT_EQ(editor.PaneScrollBar(), ScrollBarState{});
    EXPECT_EQ(editor.state().paneFirst, 0);
}

}  // namespace
}  // namespace qnm::test
