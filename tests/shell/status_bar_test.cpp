// The status bar: what lies under the pointer, the map's size and the zoom, each part sent to
// the window only when its text changes.

#include <cstring>

#include "document/map_resize.h"

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class StatusBarTest : public ShellTest {
protected:
    // Main-window client pixel inside map cell (x, y) as shown, unscrolled.
    Point MapCell(int x, int y) const {
        const int side = 8 * editor.mapView.Zoom();
        return {RectOf(kDrawMap).left + x * side + side / 2, RectOf(kDrawMap).top + y * side + side / 2};
    }
    void MoveTo(Point p) { editor.OnMouseMove(0, p.x, p.y); }
    // Tile `tile` in Edit mode on "Field B", and the button pressed on cell (x, y).
    Point PressToPaint(int tile, int x, int y) {
        ClickTab(kTabMap, 1);
        editor.tilePane.SetEditMode(kModeEdit);
        editor.InitDrawTilesEdit(tile);
        const Point p = MapCell(x, y);
        editor.OnLButtonDown(kMkLButton, p.x, p.y);
        return p;
    }
    std::vector<std::string> Parts() const {
        std::vector<std::string> parts;
        for (int i = 0; i < kStatusParts; ++i) parts.push_back(port.StatusText(i));
        return parts;
    }
};

TEST_F(StatusBarTest, NothingToSayWithoutAProject) {
    MoveTo({400, 200});
    EXPECT_EQ(Parts(), std::vector<std::string>(kStatusParts, ""));
}

TEST_F(StatusBarTest, TheCellUnderThePointerWithItsTilesFlipsAndSprite) {
    NewProject(10, 8, 5);
    editor.project.Cell(3, 2) = qnm::MapCell{3, 4, 2, 0x0301, 0, 0};
    MoveTo(MapCell(3, 2));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"3, 2", "Field B: 3 H", "Field A: 4 HV", "Sprite: 2", "Map: 10 x 8",
                                                  "Zoom: 1"}));
    editor.project.Cell(0, 7) = qnm::MapCell{0, 1, 0, 0x0200, 0, 0};
    MoveTo(MapCell(0, 7));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"0, 7", "Field B: 0", "Field A: 1 V", "Sprite: 0", "Map: 10 x 8",
                                                  "Zoom: 1"}));
    editor.project.Cell(1, 7) = qnm::MapCell{5, 2, 0, uint16_t((kPriority << 8) | kPriority | kFlipV), 0, 0};
    MoveTo(MapCell(1, 7));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"1, 7", "Field B: 5 V P", "Field A: 2 P", "Sprite: 0", "Map: 10 x 8",
                                                  "Zoom: 1"}));
    // Beyond the map's last column the view shows no cell: the tile count instead.
    MoveTo(MapCell(12, 2));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"5 tiles", "", "", "", "Map: 10 x 8", "Zoom: 1"}));
    MoveTo(MapCell(1, 1));
    editor.OnMouseLeave();
    EXPECT_EQ(port.StatusText(kStatusPlace), "5 tiles");
    EXPECT_EQ(port.StatusText(kStatusFieldB), "");
}

TEST_F(StatusBarTest, FollowsEditsScrollingAndZoomUnderAStillPointer) {
    NewProject(200, 150, 5);
    const Point p = PressToPaint(4, 2, 1);
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 4");
    // The wheel scrolls three rows under the pointer.
    editor.OnMouseWheel(0, p.x, p.y, -120, false);
    EXPECT_EQ(port.StatusText(kStatusPlace), "2, 4");
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 0");
    editor.OnVScroll(kSbLineUp, 0, kScrollMapV);
    EXPECT_EQ(port.StatusText(kStatusPlace), "2, 3");
    editor.OnCommand(kCmdZoom);
    EXPECT_EQ(port.StatusText(kStatusZoom), "Zoom: 2");
    EXPECT_EQ(port.StatusText(kStatusPlace), "1, 2");  // cells are twice as large now
}

TEST_F(StatusBarTest, FollowsUndoRedoAndMenuCommandsUnderAStillPointer) {
    NewProject(10, 8, 5);
    const Point p = PressToPaint(4, 2, 1);
    editor.OnLButtonUp(0, p.x, p.y);
    ASSERT_EQ(port.StatusText(kStatusFieldB), "Field B: 4");
    // Neither the keys nor the menu move the pointer; the bar still shows the cell as it is.
    ASSERT_TRUE(editor.OnAccelerator(kCmdUndo));
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 0");
    ASSERT_TRUE(editor.OnAccelerator(kCmdRedo));
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 4");
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 0");
    editor.OnCommand(kCmdRedo);
    EXPECT_EQ(port.StatusText(kStatusFieldB), "Field B: 4");
    // A resize through its dialog changes the size part at once.
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Text(kResizeNewHeight, "9"), DialogStep::Click(kDialogOk)});
    editor.OnCommand(kCmdResizeMap);
    EXPECT_EQ(port.StatusText(kStatusMapSize), "Map: 12 x 9");
    ASSERT_TRUE(editor.OnAccelerator(kCmdUndo));
    EXPECT_EQ(port.StatusText(kStatusMapSize), "Map: 10 x 8");
}

TEST_F(StatusBarTest, FollowsTheLayoutWhenTheWindowChangesSizeUnderAStillPointer) {
    NewProject(200, 150, 5);
    const Rect view = RectOf(kDrawMap);
    const Point p{view.right - 4, view.bottom - 4};
    MoveTo(p);
    ASSERT_NE(port.StatusText(kStatusFieldB), "");
    // The window shrinks until the view ends left of and above the pointer.
    Resize(p.x - 40, p.y - 40);
    ASSERT_LT(RectOf(kDrawMap).right, p.x);
    EXPECT_EQ(port.StatusText(kStatusPlace), "5 tiles");
    EXPECT_EQ(port.StatusText(kStatusFieldB), "");
}

TEST_F(StatusBarTest, TheTileUnderThePointerInTheTilePane) {
    NewProject(10, 8, 60);
    const Rect pane = RectOf(kDrawTiles);
    const int columns = pane.Width() / 8;
    MoveTo({pane.left + 3 * 8 + 2, pane.top + 8 + 2});
    EXPECT_EQ(port.StatusText(kStatusPlace), "Tile " + std::to_string(columns + 3));
    EXPECT_EQ(port.StatusText(kStatusFieldB), "");
    editor.tilePane.SetZoom(3);
    MoveTo({pane.left + 24 + 2, pane.top + 2});
    EXPECT_EQ(port.StatusText(kStatusPlace), "Tile 1");
    // Past the last tile of the set.
    MoveTo({pane.left + 2, pane.bottom - 2});
    EXPECT_EQ(port.StatusText(kStatusPlace), "60 tiles");
}

TEST_F(StatusBarTest, OnGroupEditTheGroupCellAndItsFlips) {
    NewProject(10, 8, 5);
    AddGroup(3, 2);
    ASSERT_EQ(MapTab(), 4);
    editor.project.groupSubData[1 + 3] = GroupCell{2, 2, 0};
    MoveTo(MapCell(1, 1));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"1, 1", "Tile: 2 V", "", "", "Map: 10 x 8", "Zoom: 1"}));
    MoveTo(MapCell(3, 1));  // outside the group
    EXPECT_EQ(port.StatusText(kStatusPlace), "5 tiles");
}

// Counts what reaches the window.
class CountingPort : public FakePort {
public:
    int status = 0, title = 0;

protected:
    void Changed(const char* what, int) override {
        if (std::strcmp(what, "status") == 0) ++status;
        if (std::strcmp(what, "title") == 0) ++title;
    }
};

TEST(StatusBarChanges, APartAndTheTitleReachTheWindowOnlyWhenTheirTextChanges) {
    TempDir dir;
    CountingPort port;
    FailingFiles files;
    Editor editor(port, files);
    editor.Start();
    WriteFile(dir / "t.qnt", QntFile(3));
    ASSERT_TRUE(editor.newMap.CreateNew_Map(20, 20, dir / "t.qnt"));
    const Rect view = port.Control(kDrawMap).rect;
    editor.OnMouseMove(0, view.left + 2, view.top + 2);
    const int status = port.status, title = port.title;
    // Moving within the same cell says nothing new.
    for (int i = 3; i < 7; ++i) editor.OnMouseMove(0, view.left + i, view.top + i);
    EXPECT_EQ(port.status, status);
    // The next cell changes one part only.
    editor.OnMouseMove(0, view.left + 10, view.top + 2);
    EXPECT_EQ(port.status, status + 1);
    EXPECT_EQ(port.title, title);
    port.SetWindowTitle(port.WindowTitle());
    EXPECT_EQ(port.title, title);
}

}  // namespace
}  // namespace qnm::test
