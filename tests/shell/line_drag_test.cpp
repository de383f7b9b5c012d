// Dragging paints (and in Delete mode erases) every cell on the straight line between two
// successive pointer positions, through the same door as a click; stamps and picks stay at the
// pointer's cell.

#include <cmath>
#include <set>
#include <sstream>

#include "project_compare.h"
#include "shell/script_runner.h"
#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

using Cells = std::set<std::pair<int, int>>;

class LineDragTest : public ShellTest {
public:
    Point At(int x, int y) const {
        const int cw = editor.mapView.ScreenCellWidth(), ch = editor.mapView.ScreenCellHeight();
        return {RectOf(Part::MapView).left + x * cw + cw / 2, RectOf(Part::MapView).top + y * ch + ch / 2};
    }
    // Button down on the first cell, one move to each of the others, button up.
    void Drag(const std::vector<Point>& cells) {
        input.Press(At(cells[0].x, cells[0].y));
        for (size_t i = 1; i < cells.size(); ++i) input.Move(At(cells[i].x, cells[i].y), true);
        input.Release();
    }
    void Ready(PaneTab pane, qnm::MapTab mapTab, EditMode mode, int item) {
        editor.SelectPaneTab(pane);
        editor.SelectMapTab(int(mapTab));
        editor.SetMode(mode);
        editor.SelectItem(item);
    }
    // The map cells whose Field B holds tile.
    Cells WithFieldB(int tile) const {
        Cells cells;
        const Project& p = editor.project;
        for (uint32_t y = 0; y < p.mapHeader().height; ++y)
            for (uint32_t x = 0; x < p.mapHeader().width; ++x)
                if (p.Cell(x, y).fieldB == tile) cells.insert({int(x), int(y)});
        return cells;
    }
    // The view shows the whole picture, drawn afresh in one piece.
    void ExpectViewAsFullRedraw() {
        EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
        EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    }
};

// What a line of cells between a and b must be: both ends, one cell for each step along the
// longer axis, each touching the one before, none further than half a cell's diagonal from
// the true line.
void ExpectLine(const Cells& cells, Point a, Point b) {
    SCOPED_TRACE(testing::Message() << a << " to " << b);
    EXPECT_TRUE(cells.count({a.x, a.y}));
    EXPECT_TRUE(cells.count({b.x, b.y}));
    const int dx = b.x - a.x, dy = b.y - a.y;
    EXPECT_EQ(cells.size(), size_t(std::max(std::abs(dx), std::abs(dy)) + 1));
    const double length = std::hypot(dx, dy);
    for (const auto& [x, y] : cells) {
        const double off = std::abs(double(dx) * (y - a.y) - double(dy) * (x - a.x)) / length;
        EXPECT_LE(off, 0.7072) << x << "," << y;
        bool touches = cells.size() == 1;
        for (int ny = y - 1; ny <= y + 1; ++ny)
            for (int nx = x - 1; nx <= x + 1; ++nx)
                if ((nx != x || ny != y) && cells.count({nx, ny})) touches = true;
        EXPECT_TRUE(touches) << x << "," << y;
    }
}

TEST_F(LineDragTest, AFastDragPaintsEveryCellOnItsLineInEveryDirection) {
    const struct {
        Point a, b;
    } lines[] = {
        {{0, 0}, {39, 0}}, {{39, 5}, {0, 5}}, {{3, 0}, {3, 29}}, {{0, 0}, {39, 29}},
        {{2, 28}, {30, 1}}, {{20, 3}, {17, 29}}, {{38, 20}, {1, 7}}, {{5, 5}, {6, 6}},
    };
    for (const auto& line : lines) {
        NewProject(40, 30, 5);
        Ready(PaneTab::Tiles, qnm::MapTab::FieldB, EditMode::Edit, 3);
        Drag({line.a, line.b});
        ExpectLine(WithFieldB(3), line.a, line.b);
        EXPECT_EQ(editor.history.Steps(), 1u);
        ExpectViewAsFullRedraw();
        // One step, undone whole.
        editor.Command(kCmdUndo);
        EXPECT_TRUE(WithFieldB(3).empty());
    }
}

TEST_F(LineDragTest, EachMoveDrawsFromTheLastPositionAndDeleteErases) {
    NewProject(30, 20, 5);
    Ready(PaneTab::Tiles, qnm::MapTab::FieldA, EditMode::Edit, 2);
    for (MapCell& c : editor.project.mapData) c.fieldB = 4;
    Drag({{0, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 10}});
    Cells painted;
    for (uint32_t y = 0; y < 20; ++y)
        for (uint32_t x = 0; x < 30; ++x)
            if (editor.project.Cell(x, y).fieldA == 2) painted.insert({int(x), int(y)});
    Cells expected;
    for (int i = 0; i <= 10; ++i) expected.insert({{i, 0}, {10, i}, {i, 10}});
    EXPECT_EQ(painted, expected);
    // Delete erases along a line the same way, on the tab's own layer.
    editor.SetMode(EditMode::Delete);
    Drag({{0, 0}, {10, 10}});
    for (int i = 0; i <= 10; ++i) {
        EXPECT_EQ(editor.project.Cell(uint32_t(i), uint32_t(i)).fieldA, 0) << i;
        EXPECT_EQ(editor.project.Cell(uint32_t(i), uint32_t(i)).fieldB, 4) << i;
    }
    EXPECT_EQ(editor.project.Cell(10, 0).fieldA, 2);
    EXPECT_EQ(editor.CommandText(kCmdUndo), "&Undo Erase\tCtrl+Z");
}

TEST_F(LineDragTest, SpritesAndGroupCellsArePaintedAlongTheLineToo) {
    NewProject(30, 20, 5);
    Ready(PaneTab::Sprites, qnm::MapTab::Sprites, EditMode::Edit, 2);
    Drag({{1, 1}, {6, 3}});
    int sprites = 0;
    for (const MapCell& c : editor.project.mapData) sprites += c.sprite == 2;
    EXPECT_EQ(sprites, 6);
    ExpectViewAsFullRedraw();
    AddGroup(8, 4);
    ASSERT_EQ(MapTab(), int(qnm::MapTab::GroupEdit));
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(1);
    Drag({{0, 3}, {7, 0}});
    int cells = 0;
    for (const GroupCell& c : editor.project.groupSubData) cells += c.tile == 1;
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(editor.project.groupSubData[0 + 3 * 8].tile, 1);
    EXPECT_EQ(editor.project.groupSubData[7].tile, 1);
    ExpectViewAsFullRedraw();
}

TEST_F(LineDragTest, StampsAndPicksStayAtThePointersCell) {
    NewProject(30, 20, 5);
    AddGroup(1, 1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(3);
    Drag({{0, 0}});
    // A stamping drag stamps where the pointer was, not between.
    Ready(PaneTab::Groups, qnm::MapTab::FieldB, EditMode::Edit, 0);
    Drag({{0, 0}, {8, 0}, {8, 6}});
    EXPECT_EQ(WithFieldB(3), (Cells{{0, 0}, {8, 0}, {8, 6}}));
    // A pick takes the tile under the last position and paints nothing.
    Ready(PaneTab::Tiles, qnm::MapTab::FieldB, EditMode::Info, 1);
    Drag({{8, 6}, {0, 0}, {4, 0}});
    EXPECT_EQ(editor.state().CurrentItem(), 0);
    EXPECT_EQ(WithFieldB(3).size(), 3u);
    // So does a Ctrl+drag, and the painting after it starts afresh at the pointer.
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(2);
    input.Press(At(0, 10));
    input.Move(At(8, 0), true, true);
    EXPECT_EQ(editor.state().CurrentItem(), 3);
    input.Move(At(8, 4), true);
    input.Release();
    EXPECT_EQ(WithFieldB(3).size(), 4u);
    EXPECT_EQ(WithFieldB(2), (Cells{{0, 10}}));
}

TEST_F(LineDragTest, ALeftAndReenteredViewStartsAFreshLine) {
    NewProject(30, 20, 5);
    Ready(PaneTab::Tiles, qnm::MapTab::FieldB, EditMode::Edit, 3);
    input.Press(At(0, 2));
    // Out over the map's scroll bar, where a drag does nothing, and back.
    const Rect bar = RectOf(Part::MapScrollV);
    input.Move({bar.left + 2, bar.top + 20}, true);
    input.Move(At(9, 2), true);
    input.Release();
    EXPECT_EQ(WithFieldB(3), (Cells{{0, 2}, {9, 2}}));
}

TEST_F(LineDragTest, AScriptedDragFollowsTheSameRule) {
    NewProject(120, 90, 5);
    std::ostringstream out;
    ScriptRunner runner(editor, port, out);
    // The map is larger than the view: the view scrolls between the two cells of each drag.
    ASSERT_EQ(runner.Parse("pane tiles\ntab fieldB\nmode edit\nitem 3\ndrag 0 0 119 89\n"
                           "zoom 2\ntab fieldA\nitem 4\ndrag 119 0 0 89"),
              std::nullopt);
    ASSERT_EQ(runner.Run(), std::nullopt);
    ExpectLine(WithFieldB(3), {0, 0}, {119, 89});
    Cells fieldA;
    for (uint32_t y = 0; y < 90; ++y)
        for (uint32_t x = 0; x < 120; ++x)
            if (editor.project.Cell(x, y).fieldA == 4) fieldA.insert({int(x), int(y)});
    ExpectLine(fieldA, {119, 0}, {0, 89});
    EXPECT_GT(editor.state().scroll.y, 0);
    EXPECT_EQ(editor.history.Steps(), 2u);
}

}  // namespace
}  // namespace qnm::test
