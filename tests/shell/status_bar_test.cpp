// The status bar: what lies under the pointer, the map's size and the zoom, each part changed
// only when what it says changes.

#include "document/operations/map_resize.h"

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class StatusBarTest : public ShellTest {
protected:
    // Main-window client pixel inside map cell (x, y) as shown, unscrolled.
    Point MapCell(int x, int y) const {
        const int side = 8 * editor.mapView.Zoom();
        return {RectOf(Part::MapView).left + x * side + side / 2, RectOf(Part::MapView).top + y * side + side / 2};
    }
    void MoveTo(Point p) { input.Move(p, false); }
    // Tile `tile` in Edit mode on "Field B", and the button pressed on cell (x, y).
    Point PressToPaint(int tile, int x, int y) {
        editor.SelectMapTab(1);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(tile);
        const Point p = MapCell(x, y);
        input.Press(p);
        return p;
    }
    // The parts of what lies under the pointer, the map's size and the zoom (the budget's
    // parts have tests of their own).
    std::vector<std::string> Parts() const {
        std::vector<std::string> parts;
        for (int i = 0; i <= kStatusZoom; ++i) parts.push_back(editor.statusBar.Text(i));
        return parts;
    }
};

// A painting click on the combined tab changes nothing, and says so; the message stays while it
// is true and goes once a tab or the mode changes or another press begins.
TEST_F(StatusBarTest, APaintingClickOnTheCombinedTabSaysWhichTabPaints) {
    NewProject(10, 8, 5);
    const std::string kChoose = "Choose Field B, Field A or Sprites to paint";
    const struct {
        PaneTab pane;
        EditMode mode;
        bool said;
    } cases[] = {
        {PaneTab::Tiles, EditMode::Edit, true},      {PaneTab::Tiles, EditMode::Delete, true},
        {PaneTab::Tiles, EditMode::Info, false},     {PaneTab::Sprites, EditMode::Edit, true},
        {PaneTab::Sprites, EditMode::Delete, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.pane) * 10 + int(c.mode));
        editor.SelectPaneTab(c.pane);
        editor.SelectMapTab(int(MapTab::Combined));
        editor.SetMode(c.mode);
        const Project before = editor.project;
        input.Press(MapCell(2, 3));
        input.Move(MapCell(4, 3), true);
        input.Release();
        EXPECT_EQ(editor.statusBar.Message(), c.said ? kChoose : "");
        EXPECT_EQ(editor.history.Steps(), 0u);
        EXPECT_EQ(editor.project.Cell(2, 3), before.Cell(2, 3));
        editor.SelectMapTab(int(MapTab::FieldB));
        EXPECT_EQ(editor.statusBar.Message(), "");
    }
    // Beyond the map's cells the click is not on the map: nothing to say.
    editor.SelectPaneTab(PaneTab::Tiles);
    editor.SelectMapTab(int(MapTab::Combined));
    editor.SetMode(EditMode::Edit);
    input.Click(MapCell(12, 2));
    EXPECT_EQ(editor.statusBar.Message(), "");
    // Said, it goes with the next press elsewhere and with a change of mode.
    input.Click(MapCell(1, 1));
    ASSERT_EQ(editor.statusBar.Message(), kChoose);
    input.Press(MapCell(12, 2));
    EXPECT_EQ(editor.statusBar.Message(), "");
    input.Release();
    input.Click(MapCell(1, 1));
    editor.SetMode(EditMode::Delete);
    EXPECT_EQ(editor.statusBar.Message(), "");
}

TEST_F(StatusBarTest, NothingToSayWithoutAProject) {
    MoveTo({400, 200});
    EXPECT_EQ(Parts(), std::vector<std::string>(kStatusZoom + 1, ""));
    EXPECT_EQ(editor.statusBar.Text(kStatusVram), "");
    EXPECT_EQ(editor.statusBar.Text(kStatusColours), "");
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
    input.Leave();
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "5 tiles");
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "");
}

TEST_F(StatusBarTest, FollowsEditsScrollingAndZoomUnderAStillPointer) {
    NewProject(200, 150, 5);
    const Point p = PressToPaint(4, 2, 1);
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 4");
    // The wheel scrolls three rows under the pointer.
    input.Wheel(p, -120);
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "2, 4");
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 0");
    editor.ScrollMap(0, -1);
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "2, 3");
    editor.Command(kCmdZoom);
    EXPECT_EQ(editor.statusBar.Text(kStatusZoom), "Zoom: 2");
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "1, 2");  // cells are twice as large now
}

TEST_F(StatusBarTest, FollowsUndoRedoAndMenuCommandsUnderAStillPointer) {
    NewProject(10, 8, 5);
    PressToPaint(4, 2, 1);
    input.Release();
    ASSERT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 4");
    // Neither the keys nor the menu move the pointer; the bar still shows the cell as it is.
    ASSERT_TRUE(editor.CommandByKey(kCmdUndo));
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 0");
    ASSERT_TRUE(editor.CommandByKey(kCmdRedo));
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 4");
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 0");
    editor.Command(kCmdRedo);
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "Field B: 4");
    // A resize through its dialog changes the size part at once.
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Text(kResizeNewHeight, "9"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdResizeMap);
    EXPECT_EQ(editor.statusBar.Text(kStatusMapSize), "Map: 12 x 9");
    ASSERT_TRUE(editor.CommandByKey(kCmdUndo));
    EXPECT_EQ(editor.statusBar.Text(kStatusMapSize), "Map: 10 x 8");
}

TEST_F(StatusBarTest, FollowsTheLayoutWhenTheWindowChangesSizeUnderAStillPointer) {
    NewProject(200, 150, 5);
    const Rect view = RectOf(Part::MapView);
    const Point p{view.right - 4, view.bottom - 4};
    MoveTo(p);
    ASSERT_NE(editor.statusBar.Text(kStatusFieldB), "");
    // The window shrinks until the view ends left of and above the pointer.
    Resize(p.x - 40, p.y - 40);
    ASSERT_LT(RectOf(Part::MapView).right, p.x);
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "5 tiles");
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "");
}

TEST_F(StatusBarTest, TheTileUnderThePointerInTheTilePane) {
    NewProject(10, 8, 60);
    const Rect pane = RectOf(Part::TilePane);
    const int columns = pane.Width() / 8;
    MoveTo({pane.left + 3 * 8 + 2, pane.top + 8 + 2});
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "Tile " + std::to_string(columns + 3));
    EXPECT_EQ(editor.statusBar.Text(kStatusFieldB), "");
    editor.ZoomPane(3);
    MoveTo({pane.left + 24 + 2, pane.top + 2});
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "Tile 1");
    // Past the last tile of the set.
    MoveTo({pane.left + 2, pane.bottom - 2});
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "60 tiles");
}

TEST_F(StatusBarTest, OnGroupEditTheGroupCellAndItsFlips) {
    NewProject(10, 8, 5);
    AddGroup(3, 2);
    ASSERT_EQ(MapTab(), int(MapTab::GroupEdit));
    editor.project.groupSubData[1 + 3] = GroupCell{2, 2, 0};
    MoveTo(MapCell(1, 1));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"1, 1", "Tile: 2 V", "", "", "Map: 10 x 8", "Zoom: 1"}));
    MoveTo(MapCell(3, 1));  // outside the group
    EXPECT_EQ(editor.statusBar.Text(kStatusPlace), "5 tiles");
}

// On the value tabs the sprite's part names the cell's whole value of the tab, and follows a
// paint under the pointer.
TEST_F(StatusBarTest, OnTheValueTabsTheCellsValueInPlaceOfItsSprite) {
    NewProject(10, 8, 5);
    editor.project.Cell(2, 1) = qnm::MapCell{3, 0, 1, 0, 0xFFFFFFFFu, 7};
    editor.SelectMapTab(int(MapTab::Flags));
    MoveTo(MapCell(2, 1));
    EXPECT_EQ(Parts(), (std::vector<std::string>{"2, 1", "Field B: 3", "Field A: 0", "Flags: 4294967295", "Map: 10 x 8",
                                                 "Zoom: 1"}));
    editor.SelectMapTab(int(MapTab::Specials));
    EXPECT_EQ(editor.statusBar.Text(kStatusSprite), "Specials: 7");
    editor.SetValue(123456);
    editor.SetMode(EditMode::Edit);
    input.Press(MapCell(2, 1));
    input.Release();
    EXPECT_EQ(editor.statusBar.Text(kStatusSprite), "Specials: 123456");
    editor.SelectMapTab(int(MapTab::Sprites));
    EXPECT_EQ(editor.statusBar.Text(kStatusSprite), "Sprite: 1");
}

// The texts of the status bar's parts and the window's title, as the window would show them
// after each input: the window repaints a part, or retitles itself, where these differ.
class ShownTexts {
public:
    explicit ShownTexts(const Editor& editor) : editor_(editor) { Take(); }
    // Takes the texts now; the number of parts whose text changed since the last take.
    int ChangedParts() {
        const std::vector<std::string> before = parts_;
        Take();
        int changed = 0;
        for (int i = 0; i < kStatusParts; ++i) changed += before[size_t(i)] != parts_[size_t(i)] ? 1 : 0;
        return changed;
    }
    // Whether the title changed since the last take.
    bool TitleChanged() {
        const std::string before = title_;
        title_ = editor_.Title();
        return before != title_;
    }

private:
    void Take() {
        parts_.clear();
        for (int i = 0; i < kStatusParts; ++i) parts_.push_back(editor_.statusBar.Text(i));
        title_ = editor_.Title();
    }
    const Editor& editor_;
    std::vector<std::string> parts_;
    std::string title_;
};

TEST(StatusBarChanges, APartAndTheTitleReachTheWindowOnlyWhenTheirTextChanges) {
    TempDir dir;
    FakePort port;
    FailingFiles files;
    Editor editor(port, files);
    WindowInput input(editor);
    editor.Start();
    WriteFile(dir / "t.qnt", QntFile(3));
    ASSERT_TRUE(editor.newMap.CreateMap(20, 20, dir / "t.qnt"));
    const Rect view = editor.layout[Part::MapView];
    input.Move({view.left + 2, view.top + 2}, false);
    ShownTexts shown(editor);
    // Moving within the same cell says nothing new.
    for (int i = 3; i < 7; ++i) {
        input.Move({view.left + i, view.top + i}, false);
        EXPECT_EQ(shown.ChangedParts(), 0) << i;
    }
    // The next cell changes one part only.
    input.Move({view.left + 10, view.top + 2}, false);
    EXPECT_EQ(shown.ChangedParts(), 1);
    EXPECT_FALSE(shown.TitleChanged());
    // Nothing under the still pointer changed: the title stays as it was.
    editor.PointerAt(Point{view.left + 10, view.top + 2});
    EXPECT_FALSE(shown.TitleChanged());
    EXPECT_EQ(shown.ChangedParts(), 0);
}

}  // namespace
}  // namespace qnm::test
