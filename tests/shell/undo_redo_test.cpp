// Undo and Redo through the Editor, as the window drives them: gestures from button down to
// button up, the Edit menu's texts and grey states, the saved files, the title's marker, and
// the panes following what a step changed.

#include <random>

#include "document/map_resize.h"
#include "project_compare.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class UndoRedoTest : public ShellTest {
public:
    // Main-window client pixel inside cell (x, y) of the shown extent, unscrolled.
    Point Cell(int x, int y) const {
        const int cw = editor.mapView.CellWidth(), ch = editor.mapView.CellHeight();
        return {RectOf(kDrawMap).left + x * cw + cw / 2, RectOf(kDrawMap).top + y * ch + ch / 2};
    }
    // One gesture through the given cells: button down on the first, moves, button up.
    void Drag(const std::vector<Point>& cells, unsigned keys = 0) {
        const Point first = Cell(cells[0].x, cells[0].y);
        editor.OnLButtonDown(kMkLButton | keys, first.x, first.y);
        for (size_t i = 1; i < cells.size(); ++i) {
            const Point p = Cell(cells[i].x, cells[i].y);
            editor.OnMouseMove(kMkLButton | keys, p.x, p.y);
        }
        const Point last = Cell(cells.back().x, cells.back().y);
        editor.OnLButtonUp(keys, last.x, last.y);
    }
    // Field B on the map, tile `tile` current in mode "Edit".
    void ReadyToPaint(int tile, int mapTab = kMapTabFieldB) {
        ClickTab(kTabTile, 0);
        ClickTab(kTabMap, mapTab);
        editor.OnCommand(kButtonEdit);
        editor.InitDrawTilesEdit(tile);
    }
    bool SaveAs(const std::string& stem) {
        port.fileAnswers.push_back(dir / (stem + ".qnm"));
        editor.OnCommand(kCmdSaveAs);
        return !editor.project.modified.IsModified();
    }
    std::vector<Bytes> Files(const std::string& stem) {
        std::vector<Bytes> all;
        for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) all.push_back(ReadFile(dir / (stem + ext)));
        return all;
    }
    // The work surface an undo or redo left equals a full redraw of the same tab.
    void ExpectViewAsFullRedraw(const char* what) {
        const Surface incremental = editor.mapView.hdcScreenCompat;
        editor.mapView.RedrawMap(0);
        EXPECT_TRUE(incremental == editor.mapView.hdcScreenCompat) << what;
    }
    std::string UndoText() const { return port.MenuItemText(kCmdUndo); }
    std::string RedoText() const { return port.MenuItemText(kCmdRedo); }
    bool UndoEnabled() const { return port.MenuItemEnabled(kCmdUndo); }
    bool RedoEnabled() const { return port.MenuItemEnabled(kCmdRedo); }
};

TEST_F(UndoRedoTest, PutUndoneThenSavedGivesTheOriginalFiles) {
    NewProject(8, 6, 5);
    ASSERT_TRUE(SaveAs("a"));
    const std::vector<Bytes> original = Files("a");
    ReadyToPaint(3);
    Drag({{2, 2}});
    editor.OnCommand(kCmdUndo);
    ASSERT_TRUE(SaveAs("b"));
    EXPECT_EQ(Files("b"), original);

    // Undo then redo saves exactly what a save right after the edit saves.
    ReadyToPaint(4);
    Drag({{1, 1}, {2, 1}});
    ASSERT_TRUE(SaveAs("c"));
    editor.OnCommand(kCmdUndo);
    editor.OnCommand(kCmdRedo);
    ASSERT_TRUE(SaveAs("d"));
    EXPECT_EQ(Files("d"), Files("c"));
}

TEST_F(UndoRedoTest, ADragIsOneStepAndAnEmptyDragNone) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    Drag({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    EXPECT_EQ(editor.history.Steps(), 1u);
    // A drag over the tile pane, or painting what the cells hold, leaves no step.
    Drag({{0, 1}, {1, 1}});
    const Point pane = {RectOf(kDrawTiles).left + 3, RectOf(kDrawTiles).top + 3};
    editor.OnLButtonDown(kMkLButton, pane.x, pane.y);
    editor.OnLButtonUp(0, pane.x, pane.y);
    EXPECT_EQ(editor.history.Steps(), 1u);
    editor.OnCommand(kCmdUndo);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(editor.project.Cell(uint32_t(x), 1).fieldB, 0) << x;
    EXPECT_FALSE(editor.history.CanUndo());
}

TEST_F(UndoRedoTest, CtrlZDuringADragDoesNothing) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    Drag({{0, 0}});
    const Point a = Cell(3, 3), b = Cell(4, 3);
    editor.OnLButtonDown(kMkLButton, a.x, a.y);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(editor.OnAccelerator(kCmdUndo));
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(editor.project.Cell(0, 0).fieldB, 2);
    editor.OnMouseMove(kMkLButton, b.x, b.y);
    editor.OnLButtonUp(0, b.x, b.y);
    EXPECT_TRUE(editor.OnAccelerator(kCmdUndo));
    EXPECT_EQ(editor.project.Cell(3, 3).fieldB, 0);
    EXPECT_EQ(editor.project.Cell(4, 3).fieldB, 0);
    EXPECT_EQ(editor.project.Cell(0, 0).fieldB, 2);
}

TEST_F(UndoRedoTest, AMoveWithTheButtonUpEndsAGestureWhoseReleaseWasLost) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    const Point a = Cell(1, 1);
    editor.OnLButtonDown(kMkLButton, a.x, a.y);
    editor.OnMouseMove(0, a.x + 20, a.y);
    EXPECT_TRUE(UndoEnabled());
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(editor.project.Cell(1, 1).fieldB, 0);
}

TEST_F(UndoRedoTest, TheEditMenuNamesTheStepAndGreysWhenThereIsNone) {
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(RedoEnabled());
    EXPECT_EQ(UndoText(), "&Undo\tCtrl+Z");
    EXPECT_EQ(RedoText(), "&Redo\tCtrl+Y");
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    Drag({{0, 0}});
    EXPECT_EQ(UndoText(), "&Undo Paint\tCtrl+Z");
    EXPECT_TRUE(UndoEnabled());
    EXPECT_FALSE(RedoEnabled());
    editor.OnCommand(kButtonDelete);
    Drag({{0, 0}});
    EXPECT_EQ(UndoText(), "&Undo Erase\tCtrl+Z");
    port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Click(kDialogOk)});
    editor.OnCommand(kCmdResizeMap);
    EXPECT_EQ(UndoText(), "&Undo Resize\tCtrl+Z");
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(UndoText(), "&Undo Erase\tCtrl+Z");
    EXPECT_EQ(RedoText(), "&Redo Resize\tCtrl+Y");
    EXPECT_TRUE(RedoEnabled());
    editor.OnCommand(kCmdUndo);
    editor.OnCommand(kCmdUndo);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_EQ(UndoText(), "&Undo\tCtrl+Z");
    EXPECT_EQ(RedoText(), "&Redo Paint\tCtrl+Y");
}

TEST_F(UndoRedoTest, EditSaveUndoRedoIsModifiedCleanModifiedCleanInTheTitle) {
    NewProject(10, 6, 5);
    ASSERT_TRUE(SaveAs("proj"));
    EXPECT_EQ(port.WindowTitle(), "QNM - proj");
    ReadyToPaint(2);
    Drag({{5, 5}});
    EXPECT_EQ(port.WindowTitle(), "QNM - proj *");
    editor.OnCommand(kCmdSave);
    EXPECT_EQ(port.WindowTitle(), "QNM - proj");
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(port.WindowTitle(), "QNM - proj *");
    EXPECT_TRUE(editor.project.modified.IsModified());
    editor.OnCommand(kCmdRedo);
    EXPECT_EQ(port.WindowTitle(), "QNM - proj");
    EXPECT_FALSE(editor.project.modified.IsModified());
}

TEST_F(UndoRedoTest, LoadNewAndImportClearTheSteps) {
    NewProject(10, 6, 5);
    ASSERT_TRUE(SaveAs("proj"));
    ReadyToPaint(2);
    Drag({{1, 1}});
    editor.OnCommand(kCmdSave);
    port.fileAnswers.push_back(dir / "proj.qnm");
    editor.OnCommand(kCmdLoad);
    EXPECT_FALSE(UndoEnabled());
    ReadyToPaint(2);
    Drag({{2, 1}});
    WriteFile(dir / "k.map", KorvelMapFile(4, 3, "k.tle"));
    WriteFile(dir / "k.tle", TleFile(3));
    port.answers.push_back(Answer::Yes);
    port.fileAnswers = {dir / "k.map", dir / "k.tle"};
    editor.OnCommand(kCmdImportKorvel);
    ASSERT_EQ(editor.project.mapHeader.width, 4u);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_EQ(port.WindowTitle(), "QNM - noname *");
}

TEST_F(UndoRedoTest, UndoingNewGroupOnItsGroupEditGoesBackToTabZero) {
    NewProject(10, 6, 5);
    AddGroup(2, 2);
    ASSERT_EQ(MapTab(), kMapTabGroupEdit);
    ASSERT_EQ(editor.Get_EditGroup(), 0);
    editor.OnCommand(kButtonEdit);
    editor.InitDrawTilesEdit(3);
    Drag({{1, 1}});
    ASSERT_EQ(editor.project.groupSubData[3].tile, 3);
    EXPECT_EQ(UndoText(), "&Undo Edit Group\tCtrl+Z");
    // Undoing the painted cell keeps the edit; undoing the group itself ends it.
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(MapTab(), kMapTabGroupEdit);
    EXPECT_EQ(editor.project.groupSubData[3].tile, 0);
    ExpectViewAsFullRedraw("group cell undone");
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(editor.project.groupHeader.count, 0);
    EXPECT_EQ(MapTab(), kMapTabAll);
    EXPECT_EQ(MapTabs().size(), 4u);
    EXPECT_EQ(editor.Get_EditGroup(), -1);
    EXPECT_EQ(editor.tilePane.curGroup, -1);
    // Redone, the group is back; the tile pane shows none of it until it is chosen again.
    editor.OnCommand(kCmdRedo);
    EXPECT_EQ(editor.project.groupHeader.count, 1);
    ClickTab(kTabTile, 2);
    EXPECT_EQ(editor.GetCurTile(), 0);
}

TEST_F(UndoRedoTest, GroupEditFollowsItsGroupAsOthersComeAndGo) {
    NewProject(10, 6, 5);
    for (int g = 0; g < 3; ++g) {
        AddGroup(g + 1, 1);
        editor.OnCommand(kButtonEdit);
        editor.InitDrawTilesEdit(g + 1);
        Drag({{0, 0}});
    }
    ClickTab(kTabTile, 2);
    editor.InitDrawTilesEdit(0);
    editor.OnCommand(kCmdDeleteGroup);
    // Edit the group now numbered 1 (it was 2, three cells wide, tile 3 first).
    editor.InitDrawTilesEdit(1);
    editor.OnCommand(kCmdEditGroup);
    ASSERT_EQ(editor.Get_EditGroup(), 1);
    ASSERT_EQ(editor.mapView.Extent(), (Point{3, 1}));
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(MapTab(), kMapTabGroupEdit);
    EXPECT_EQ(editor.Get_EditGroup(), 2);
    EXPECT_EQ(editor.mapView.Extent(), (Point{3, 1}));
    ExpectViewAsFullRedraw("group back before the edited one");
    editor.OnCommand(kCmdRedo);
    EXPECT_EQ(editor.Get_EditGroup(), 1);
    ExpectViewAsFullRedraw("group gone before the edited one");
    // Undoing back to before the edited group's creation ends the edit.
    editor.OnCommand(kCmdUndo);
    for (int i = 0; i < 2; ++i) editor.OnCommand(kCmdUndo);
    EXPECT_EQ(editor.project.groupHeader.count, 2);
    EXPECT_EQ(MapTab(), kMapTabAll);
    EXPECT_EQ(editor.Get_EditGroup(), -1);
}

TEST_F(UndoRedoTest, UndoingADeletedSpriteKeepsTheTabAndTheCurrentObject) {
    NewProject(10, 6, 5);
    ClickTab(kTabTile, 1);
    ClickTab(kTabMap, kMapTabSprites);
    editor.OnCommand(kButtonEdit);
    editor.InitDrawTilesEdit(2);
    Drag({{1, 1}, {2, 1}});
    editor.OnCommand(kCmdDeleteSprite);
    ASSERT_EQ(editor.project.objectHeader.count, 2);
    // The last object went: object 0 is current, the up-down counts two.
    EXPECT_EQ(editor.tilePane.curSpr, 0);
    EXPECT_EQ(port.Control(36865).rangeMax, 1);
    EXPECT_EQ(editor.project.Cell(1, 1).sprite, 0);
    EXPECT_EQ(UndoText(), "&Undo Delete Sprite\tCtrl+Z");
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(editor.project.objectHeader.count, 3);
    EXPECT_EQ(editor.project.Cell(2, 1).sprite, 2);
    EXPECT_EQ(editor.CurrentTabTile(), 1);
    EXPECT_EQ(MapTab(), kMapTabSprites);
    EXPECT_EQ(editor.tilePane.curSpr, 0);
    EXPECT_EQ(port.Control(36865).rangeMax, 2);
    ExpectViewAsFullRedraw("sprite back");
    // Redone with object 2 current: the current item past the end becomes the last one.
    editor.InitDrawTilesEdit(2);
    editor.OnCommand(kCmdRedo);
    EXPECT_EQ(editor.tilePane.curSpr, 1);
    ExpectViewAsFullRedraw("sprite gone");
}

TEST_F(UndoRedoTest, ShrinkGrowUndoUndoRestoresTheCroppedCells) {
    NewProject(10, 6, 5);
    ReadyToPaint(4);
    Drag({{9, 5}, {8, 5}, {8, 4}});
    const Project painted = editor.project;
    port.answers.push_back(Answer::Yes);
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "5"), DialogStep::Text(kResizeNewHeight, "3"), DialogStep::Click(kDialogOk)});
    editor.OnCommand(kCmdResizeMap);
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Text(kResizeNewHeight, "9"), DialogStep::Click(kDialogOk)});
    editor.OnCommand(kCmdResizeMap);
    ASSERT_EQ(editor.project.Cell(9, 5).fieldB, 0);
    editor.OnCommand(kCmdUndo);
    editor.OnCommand(kCmdUndo);
    EXPECT_EQ(CompareStores(editor.project, painted), "");
    ExpectViewAsFullRedraw("resize undone");
}

// Random edits of every kind through the Editor, then every step undone and redone with the
// project compared to its state after that step and the view to a full redraw.
TEST_F(UndoRedoTest, SeededRandomEditsUndoAndRedoThroughEveryState) {
    std::mt19937 random(7031);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    NewProject(12, 10, 9);
    WriteFile(dir / "s.bmp", Bmp4File(16, 8, [](int x, int y) { return (x + y) & 15; }));
    WriteFile(dir / "t.bmp", Bmp4File(8, 24, [](int x, int y) { return (x * y) & 15; }));
    std::vector<Project> states{editor.project};
    for (int i = 0; i < 500; ++i) {
        const Project& p = editor.project;
        const int kind = pick(13);
        if (kind < 6) {
            // A click or a drag on a map tab (or on "Group Edit" while it is open).
            const int pane = pick(3);
            if (editor.CurrentTabTile() != pane) ClickTab(kTabTile, pane);
            if (!(MapTab() == kMapTabGroupEdit && pane == 0 && pick(2))) ClickTab(kTabMap, pick(4));
            editor.OnCommand(pick(4) ? kButtonEdit : kButtonDelete);
            const int count = pane == 0 ? p.tileHeader.count : pane == 1 ? p.objectHeader.count : p.groupHeader.count;
            if (count > 0) editor.InitDrawTilesEdit(pick(count));
            if (pick(6) == 0) editor.OnCommand(kCmdHorizontalFlip);
            const Point extent = editor.mapView.Extent();
            std::vector<Point> path;
            for (int n = 1 + pick(4); n > 0; --n) path.push_back({pick(extent.x + 1), pick(extent.y + 1)});
            Drag(path);
        } else if (kind == 6) {
            ClickTab(kTabTile, 2);
            port.dialogScripts.push_back({DialogStep::Text(24576, std::to_string(1 + pick(4))),
                                          DialogStep::Text(24577, std::to_string(1 + pick(4))),
                                          DialogStep::Click(kDialogOk)});
            editor.OnCommand(kCmdAddGroup);
        } else if (kind == 7 && p.groupHeader.count > 0) {
            ClickTab(kTabTile, 2);
            editor.InitDrawTilesEdit(pick(p.groupHeader.count));
            editor.OnCommand(kCmdEditGroup);
        } else if (kind == 8 && p.objectHeader.count < 9) {
            ClickTab(kTabTile, 1);
            port.fileAnswers.push_back(dir / (pick(2) ? "s.bmp" : "t.bmp"));
            editor.OnCommand(kCmdAddSprite);
        } else if (kind == 9 && p.objectHeader.count > 2) {
            ClickTab(kTabTile, 1);
            editor.InitDrawTilesEdit(1 + pick(p.objectHeader.count - 1));
            editor.OnCommand(kCmdDeleteSprite);
        } else if (kind == 10) {
            const unsigned w = 6 + unsigned(pick(10)), h = 6 + unsigned(pick(8));
            if (w < p.mapHeader.width || h < p.mapHeader.height) port.answers.push_back(Answer::Yes);
            port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, std::to_string(w)),
                                          DialogStep::Text(kResizeNewHeight, std::to_string(h)),
                                          DialogStep::Click(kDialogOk)});
            editor.OnCommand(kCmdResizeMap);
        } else if (kind == 11) {
            editor.OnCommand(kCmdZoom);
        } else if (kind == 12 && p.groupHeader.count > 1) {
            ClickTab(kTabTile, 2);
            editor.InitDrawTilesEdit(pick(p.groupHeader.count));
            editor.OnCommand(kCmdDeleteGroup);
        }
        for (const Message& m : port.messages) ASSERT_EQ(m.text, "Current map will be crop\nContinue ?") << i;
        port.messages.clear();
        if (editor.history.Steps() == states.size()) states.push_back(editor.project);
        ASSERT_EQ(editor.history.Steps() + 1, states.size()) << i;
    }
    ASSERT_GT(states.size(), 150u);
    std::vector<std::string> names = editor.history.UndoNames();
    for (const char* kind : {"Paint", "Erase", "Stamp", "Edit Group", "New Group", "Delete Group", "Add Sprite",
                             "Delete Sprite", "Resize"})
        EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;

    auto onSomeTab = [&] {
        // Any tab but "Group Edit", which a tab change would close.
        if (MapTab() != kMapTabGroupEdit && pick(3) == 0) ClickTab(kTabMap, pick(4));
    };
    for (size_t at = states.size() - 1; at > 0; --at) {
        onSomeTab();
        editor.OnCommand(kCmdUndo);
        ASSERT_EQ(CompareStores(editor.project, states[at - 1]), "") << "undo to " << at - 1;
        ExpectViewAsFullRedraw("undo");
    }
    EXPECT_FALSE(UndoEnabled());
    for (size_t at = 1; at < states.size(); ++at) {
        onSomeTab();
        editor.OnCommand(kCmdRedo);
        ASSERT_EQ(CompareStores(editor.project, states[at]), "") << "redo to " << at;
        ExpectViewAsFullRedraw("redo");
    }
    EXPECT_FALSE(RedoEnabled());
}

}  // namespace
}  // namespace qnm::test
