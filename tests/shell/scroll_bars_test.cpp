// The map scroll bars: every scroll code, the clamping against the program's own copy, the
// bars of a map that fits, and the repaint each action asks for.

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class MapScrollTest : public ShellTest {
protected:
    void SetUp() override { NewProject(200, 150); }
    const ScrollInfo& Bar(int id) const { return port.Control(id).scroll; }
};

TEST_F(MapScrollTest, ABigMapGetsEnabledBarsWithPageFour) {
    // The 545 x 525 view holds 68 x 65 whole cells of 8 pixels.
    EXPECT_EQ(Bar(kScrollMapH), (ScrollInfo{0, 200 - 68, 4, 0, true}));
    EXPECT_EQ(Bar(kScrollMapV), (ScrollInfo{0, 150 - 65, 4, 0, true}));
    EXPECT_EQ(editor.scrollBars.siMapH, Bar(kScrollMapH));
}

TEST_F(MapScrollTest, EveryCodeMovesTheHorizontalBarByItsStepWithinTheRange) {
    const int max = Bar(kScrollMapH).maximum;
    const struct {
        int start, code, position, expected;
    } cases[] = {
        {10, kSbLineLeft, 0, 9},           {10, kSbLineRight, 0, 11},     {10, kSbPageLeft, 0, 6},
        {10, kSbPageRight, 0, 14},         {10, kSbThumbPosition, 40, 40}, {10, kSbThumbTrack, 3, 3},
        {10, kSbLeft, 0, 10},              {10, kSbRight, 0, 10},         {10, kSbEndScroll, 0, 10},
        {0, kSbLineLeft, 0, 0},            {2, kSbPageLeft, 0, 0},        {max, kSbLineRight, 0, max},
        {max - 1, kSbPageRight, 0, max},   {5, kSbThumbTrack, max + 50, max}, {5, kSbThumbTrack, -3, 0},
    };
    for (const auto& c : cases) {
        editor.OnHScroll(kSbThumbPosition, c.start, kScrollMapH);
        ASSERT_EQ(editor.GetScrollMapH(), c.start);
        port.Clear();
        editor.OnHScroll(c.code, c.position, kScrollMapH);
        EXPECT_EQ(editor.GetScrollMapH(), c.expected) << "from " << c.start << " code " << c.code;
        EXPECT_EQ(Bar(kScrollMapH).position, c.expected);
        // The view's content moves by the cells scrolled (8 pixels a cell at zoom 1) and
        // nothing is repainted whole; a step that can't move moves and repaints nothing.
        using Move = FakePort::ViewMove;
        const std::vector<Move> moved =
            c.expected == c.start ? std::vector<Move>{} : std::vector<Move>{{kDrawMap, (c.start - c.expected) * 8, 0}};
        EXPECT_EQ(port.viewMoves, moved) << "from " << c.start << " code " << c.code;
        EXPECT_TRUE(port.invalidated.empty());
    }
}

TEST_F(MapScrollTest, EachBarActsOnlyOnItsOwnMessages) {
    editor.OnVScroll(kSbLineDown, 0, kScrollMapV);
    editor.OnVScroll(kSbLineDown, 0, kScrollMapV);
    EXPECT_EQ(editor.GetScrollMapV(), 2);
    EXPECT_EQ(editor.GetScrollMapH(), 0);
    port.Clear();
    editor.OnHScroll(kSbLineRight, 0, kScrollMapV);
    editor.OnVScroll(kSbLineDown, 0, kScrollMapH);
    EXPECT_EQ(editor.GetScrollMapH(), 0);
    EXPECT_EQ(editor.GetScrollMapV(), 2);
    EXPECT_TRUE(port.invalidated.empty());
    EXPECT_TRUE(port.viewMoves.empty());
    editor.OnVScroll(kSbPageUp, 0, kScrollMapV);
    EXPECT_EQ(editor.GetScrollMapV(), 0);
}

TEST_F(MapScrollTest, GrowingTheWindowUntilTheMapFitsDisablesTheBarsAtZero) {
    editor.OnHScroll(kSbThumbTrack, 30, kScrollMapH);
    editor.OnVScroll(kSbThumbTrack, 20, kScrollMapV);
    Resize(782 + 8 * 40, 566);  // 108 columns fit: the position 30 is still in range
    EXPECT_EQ(Bar(kScrollMapH).maximum, 200 - 108);
    EXPECT_EQ(editor.GetScrollMapH(), 30);
    Resize(220 + 200 * 8 + 17, 24 + 150 * 8 + 17);
    EXPECT_EQ(Bar(kScrollMapH), ScrollInfo{});
    EXPECT_EQ(Bar(kScrollMapV), ScrollInfo{});
    EXPECT_EQ(editor.GetScrollMapH(), 0);
    editor.OnHScroll(kSbLineRight, 0, kScrollMapH);  // a bar without range does nothing
    EXPECT_EQ(editor.GetScrollMapH(), 0);
}

TEST_F(ShellTest, TheTilePaneBarKeepsItsPositionAcrossAResize) {
    NewProject(10, 10, 1000);
    editor.OnVScroll(kSbLineDown, 0, kScrollTile);
    editor.OnVScroll(kSbLineDown, 0, kScrollTile);
    ASSERT_EQ(editor.GetScrollTile(), 50);
    Resize(782, 566 + 40);  // 35 rows shown: the range shrinks, the position still fits
    EXPECT_EQ(port.Control(kScrollTile).scroll, (ScrollInfo{0, 125, 25, 50, true}));
    Resize(782, 566 + 80);  // all 40 rows shown: no range, back at 0
    EXPECT_EQ(port.Control(kScrollTile).scroll, ScrollInfo{});
    EXPECT_EQ(editor.GetScrollTile(), 0);
}

}  // namespace
}  // namespace qnm::test
