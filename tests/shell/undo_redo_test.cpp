// Undo and Redo through the Editor, as the window drives them: gestures from button down to
// button up, the Edit menu's texts and grey states, the saved files, the title's marker, and
// the panes following what a step changed.

#include <random>

#include "document/operations/map_resize.h"
#include "project_compare.h"
#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

// Paints, resizes and edits groups and sprites through pointer input and menu commands, then
// undoes and redoes and checks project, saved files, title and view. A test first picks pane, map
// tab, mode and item, because a gesture works with whatever is selected, and each gesture becomes
// at most one step of the editor's history. Answers to questions, file dialogs and dialog boxes
// are queued on the port before the command that asks for them runs. Expected states are copies of
// the project or bytes of saved files, so a step that restores too little shows up as a
// difference.
class UndoRedoTest : public ShellTest {
public:
    // Main-window client pixel inside cell (x, y) of the shown extent, unscrolled.
    Point Cell(int x, int y) const {
        // The size comes from the view, so the point follows zoom and tab. Half a cell is added to
        // land in the middle: with cells 8 pixels wide, cell 2 lies 2 * 8 + 4 = 20 pixels right of
        // the view's left edge.
        const int cw = editor.mapView.CellWidth(), ch = editor.mapView.CellHeight();
        return {RectOf(Part::MapView).left + x * cw + cw / 2, RectOf(Part::MapView).top + y * ch + ch / 2};
    }
    // One gesture through the given cells: button down on the first, moves, button up.
    void Drag(const std::vector<Point>& cells, bool ctrl = false) {
        // The points are cell numbers, not pixels, and at least one is needed because the first is
        // read unconditionally. With a single cell the loop does not run and the gesture is a
        // plain click.
        input.Press(Cell(cells[0].x, cells[0].y), ctrl);
        for (size_t i = 1; i < cells.size(); ++i) input.Move(Cell(cells[i].x, cells[i].y), true, ctrl);
        input.Release();
    }
    // Field B on the map, tile `tile` current in mode "Edit".
    void ReadyToPaint(int tile, int mapTab = int(MapTab::FieldB)) {
        // The pane tab goes first: changing it can move the map to another tab, and the item
        // selected last is counted in the list that the pane shows.
        editor.SelectPaneTab(PaneTab::Tiles);
        editor.SelectMapTab(mapTab);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(tile);
    }
    bool SaveAs(const std::string& stem) {
        // The file name must be waiting before the command runs, since the command asks for it on
        // the way. Success is read from the project's modified mark afterwards.
        port.fileAnswers.push_back(dir / (stem + ".qnm"));
        editor.Command(kCmdSaveAs);
        return !editor.project.modified.IsModified();
    }
    std::vector<Bytes> Files(const std::string& stem) {
        // The order of the extensions is fixed, so two results compare file by file and byte by
        // byte.
        std::vector<Bytes> all;
        for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) all.push_back(ReadFile(dir / (stem + ext)));
        return all;
    }
    // The view an undo or redo left shows the whole picture of the same tab, drawn afresh.
    void ExpectViewAsFullRedraw(const char* what) {
        // Both checks are expectations, so a failure in one still lets the other report and the
        // test go on. The text names the step that left the view wrong.
        EXPECT_TRUE(BlocksMatchPicture(editor.mapView)) << what;
        EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state())) << what;
    }
    std::string UndoText() const { return editor.CommandText(kCmdUndo); }
    std::string RedoText() const { return editor.CommandText(kCmdRedo); }
    bool UndoEnabled() const { return editor.CommandEnabled(kCmdUndo); }
    bool RedoEnabled() const { return editor.CommandEnabled(kCmdRedo); }
};

TEST_F(UndoRedoTest, PutUndoneThenSavedGivesTheOriginalFiles) {
    NewProject(8, 6, 5);
    ASSERT_TRUE(SaveAs("a"));
    const std::vector<Bytes> original = Files("a");
    ReadyToPaint(3);
    Drag({{2, 2}});
    editor.Command(kCmdUndo);
    // A second name keeps the first set of files on disk, untouched by this save.
    ASSERT_TRUE(SaveAs("b"));
    EXPECT_EQ(Files("b"), original);

    // Undo then redo saves exactly what a save right after the edit saves.
    ReadyToPaint(4);
    Drag({{1, 1}, {2, 1}});
    ASSERT_TRUE(SaveAs("c"));
    // Saving leaves the steps in place: this undo goes back behind the state saved as "c" and the
    // redo returns to it before "d" is written.
    editor.Command(kCmdUndo);
    editor.Command(kCmdRedo);
    ASSERT_TRUE(SaveAs("d"));
    EXPECT_EQ(Files("d"), Files("c"));
}

TEST_F(UndoRedoTest, ADragIsOneStepAndAnEmptyDragNone) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    // Five cells are painted between one press and one release, so the history counts one step,
    // and the single undo below must clear all five.
    Drag({{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    EXPECT_EQ(editor.history.Steps(), 1u);
    // A drag over the tile pane, or painting what the cells hold, leaves no step.
    Drag({{0, 1}, {1, 1}});
    const Point pane = {RectOf(Part::TilePane).left + 3, RectOf(Part::TilePane).top + 3};
    input.Press(pane);
    input.Release();
    EXPECT_EQ(editor.history.Steps(), 1u);
    editor.Command(kCmdUndo);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(editor.project.Cell(uint32_t(x), 1).fieldB, 0) << x;
    EXPECT_FALSE(editor.history.CanUndo());
}

TEST_F(UndoRedoTest, CtrlZDuringADragDoesNothing) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    // A finished step is in the history before the next press, so Undo being grey below comes from
    // the open gesture and not from an empty history.
    Drag({{0, 0}});
    const Point a = Cell(3, 3), b = Cell(4, 3);
    input.Press(a);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_FALSE(editor.CommandByKey(kCmdUndo));
    // Sent directly, past the grey menu item, the command must still leave the earlier step alone:
    // cell (0, 0) keeps tile 2.
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.project.Cell(0, 0).fieldB, 2);
    input.Move(b, true);
    input.Release();
    // With the button up the key works again. It takes back both cells of the second gesture as
    // one step and leaves the first gesture's cell painted.
    EXPECT_TRUE(editor.CommandByKey(kCmdUndo));
    EXPECT_EQ(editor.project.Cell(3, 3).fieldB, 0);
    EXPECT_EQ(editor.project.Cell(4, 3).fieldB, 0);
    EXPECT_EQ(editor.project.Cell(0, 0).fieldB, 2);
}

TEST_F(UndoRedoTest, AMoveWithTheButtonUpEndsAGestureWhoseReleaseWasLost) {
    NewProject(10, 6, 5);
    ReadyToPaint(2);
    const Point a = Cell(1, 1);
    input.Press(a);
    // No release is sent. A move that reports the button as up closes the gesture instead, which
    // makes it a step that can be undone.
    input.Move({a.x + 20, a.y}, false);
    EXPECT_TRUE(UndoEnabled());
    editor.Command(kCmdUndo);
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
    editor.SetMode(EditMode::Delete);
    Drag({{0, 0}});
    EXPECT_EQ(UndoText(), "&Undo Erase\tCtrl+Z");
    // The map grows from 10 to 12 columns, so no cells are cropped and no answer to the crop
    // question has to be queued.
    port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdResizeMap);
    EXPECT_EQ(UndoText(), "&Undo Resize\tCtrl+Z");
    editor.Command(kCmdUndo);
    EXPECT_EQ(UndoText(), "&Undo Erase\tCtrl+Z");
    EXPECT_EQ(RedoText(), "&Redo Resize\tCtrl+Y");
    EXPECT_TRUE(RedoEnabled());
    // The steps were Paint, Erase and Resize, and Resize is already undone. These two take back
    // Erase and then Paint, so Undo has nothing left to name while Redo names Paint, the next one
    // to return.
    editor.Command(kCmdUndo);
    editor.Command(kCmdUndo);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_EQ(UndoText(), "&Undo\tCtrl+Z");
    EXPECT_EQ(RedoText(), "&Redo Paint\tCtrl+Y");
}

TEST_F(UndoRedoTest, EditSaveUndoRedoIsModifiedCleanModifiedCleanInTheTitle) {
    NewProject(10, 6, 5);
    ASSERT_TRUE(SaveAs("proj"));
    EXPECT_EQ(editor.Title(), "QNM - proj");
    ReadyToPaint(2);
    Drag({{5, 5}});
    EXPECT_EQ(editor.Title(), "QNM - proj *");
    editor.Command(kCmdSave);
    EXPECT_EQ(editor.Title(), "QNM - proj");
    // The file was saved with the paint in it, so undoing moves away from the saved state and the
    // star returns. Redoing reaches that state again and the star goes without another save.
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.Title(), "QNM - proj *");
    EXPECT_TRUE(editor.project.modified.IsModified());
    editor.Command(kCmdRedo);
    EXPECT_EQ(editor.Title(), "QNM - proj");
    EXPECT_FALSE(editor.project.modified.IsModified());
}

TEST_F(UndoRedoTest, LoadNewAndImportClearTheSteps) {
    NewProject(10, 6, 5);
    ASSERT_TRUE(SaveAs("proj"));
    ReadyToPaint(2);
    Drag({{1, 1}});
    // Saved first, the project has no unsaved work when the load starts, so no answer is queued
    // for it. The paint step outlives the save, which leaves the load to clear it.
    editor.Command(kCmdSave);
    port.fileAnswers.push_back(dir / "proj.qnm");
    editor.Command(kCmdLoad);
    EXPECT_FALSE(UndoEnabled());
    ReadyToPaint(2);
    Drag({{2, 1}});
    WriteFile(dir / "k.map", KorvelMapFile(4, 3, "k.tle"));
    WriteFile(dir / "k.tle", TleFile(3));
    // The paint above is unsaved, so the import needs a Yes before it may replace the project. It
    // then takes two file names, the map before its tiles.
    port.answers.push_back(Answer::Yes);
    port.fileAnswers = {dir / "k.map", dir / "k.tle"};
    editor.Command(kCmdImportKorvel);
    // The old map was 10 cells wide, so a width of 4 shows that the import took place before the
    // empty history is checked.
    ASSERT_EQ(editor.project.mapHeader().width, 4u);
    EXPECT_FALSE(UndoEnabled());
    EXPECT_EQ(editor.Title(), "QNM - noname *");
}

TEST_F(UndoRedoTest, UndoingNewGroupOnItsGroupEditGoesBackToTabZero) {
    NewProject(10, 6, 5);
    AddGroup(2, 2);
    ASSERT_EQ(MapTab(), int(MapTab::GroupEdit));
    ASSERT_EQ(editor.state().editedGroup, 0);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(3);
    Drag({{1, 1}});
    // A group's cells lie row by row: cell (1, 1) of a group two cells wide is at 1 * 2 + 1 = 3.
    ASSERT_EQ(editor.project.groupSubData[3].tile, 3);
    EXPECT_EQ(UndoText(), "&Undo Edit Group\tCtrl+Z");
    // Undoing the painted cell keeps the edit; undoing the group itself ends it.
    editor.Command(kCmdUndo);
    EXPECT_EQ(MapTab(), int(MapTab::GroupEdit));
    EXPECT_EQ(editor.project.groupSubData[3].tile, 0);
    ExpectViewAsFullRedraw("group cell undone");
    // This removes the very group on show. The editor has to leave "Group Edit", drop its tab and
    // set both the edited and the current group to -1, or they would point at a group that is
    // gone.
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.project.groupHeader.count, 0);
    EXPECT_EQ(MapTab(), int(MapTab::Combined));
    EXPECT_EQ(MapTabs().size(), size_t(kFixedMapTabs));
    EXPECT_EQ(editor.state().editedGroup, -1);
    EXPECT_EQ(editor.state().currentGroup, -1);
    // Redone, the group is back; the tile pane shows none of it until it is chosen again.
    editor.Command(kCmdRedo);
    EXPECT_EQ(editor.project.groupHeader.count, 1);
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_EQ(editor.state().CurrentItem(), 0);
}

TEST_F(UndoRedoTest, GroupEditFollowsItsGroupAsOthersComeAndGo) {
    NewProject(10, 6, 5);
    // Group g is g + 1 cells wide and starts with tile g + 1, so each can be told apart after
    // renumbering. Tile 0 is avoided because painting it over a new group's zero cells would leave
    // no step.
    for (int g = 0; g < 3; ++g) {
        AddGroup(g + 1, 1);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(g + 1);
        Drag({{0, 0}});
    }
    editor.SelectPaneTab(PaneTab::Groups);
    editor.SelectItem(0);
    editor.Command(kCmdDeleteGroup);
    // Edit the group now numbered 1 (it was 2, three cells wide, tile 3 first).
    editor.SelectItem(1);
    editor.Command(kCmdEditGroup);
    ASSERT_EQ(editor.state().editedGroup, 1);
    ASSERT_EQ(editor.mapView.Extent(), (Point{3, 1}));
    // The deleted group returns at number 0 and pushes the others up by one. The edited group must
    // move from 1 to 2 with it, and the unchanged extent of 3 x 1 shows it is the same group.
    editor.Command(kCmdUndo);
    EXPECT_EQ(MapTab(), int(MapTab::GroupEdit));
    EXPECT_EQ(editor.state().editedGroup, 2);
    EXPECT_EQ(editor.mapView.Extent(), (Point{3, 1}));
    ExpectViewAsFullRedraw("group back before the edited one");
    editor.Command(kCmdRedo);
    EXPECT_EQ(editor.state().editedGroup, 1);
    ExpectViewAsFullRedraw("group gone before the edited one");
    // Undoing back to before the edited group's creation ends the edit.
    editor.Command(kCmdUndo);
    // The undo before this restored the deleted group, making three. These two take back the paint
    // in the third group and then its creation, which leaves two groups and nothing to edit.
    for (int i = 0; i < 2; ++i) editor.Command(kCmdUndo);
    EXPECT_EQ(editor.project.groupHeader.count, 2);
    EXPECT_EQ(MapTab(), int(MapTab::Combined));
    EXPECT_EQ(editor.state().editedGroup, -1);
}

TEST_F(UndoRedoTest, UndoingADeletedSpriteKeepsTheTabAndTheCurrentObject) {
    NewProject(10, 6, 5);
    editor.SelectPaneTab(PaneTab::Sprites);
    editor.SelectMapTab(int(MapTab::Sprites));
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(2);
    Drag({{1, 1}, {2, 1}});
    editor.Command(kCmdDeleteSprite);
    ASSERT_EQ(editor.project.objects.Count(), 2);
    // The last object went: object 0 is current, the up-down counts two.
    EXPECT_EQ(editor.state().currentSprite, 0);
    EXPECT_EQ(editor.propTile.Maximum(), 1);
    // Cells that held the deleted object 2 now hold 0, and the undo has to give them their 2 back.
    EXPECT_EQ(editor.project.Cell(1, 1).sprite, 0);
    EXPECT_EQ(UndoText(), "&Undo Delete Sprite\tCtrl+Z");
    editor.Command(kCmdUndo);
    EXPECT_EQ(editor.project.objects.Count(), 3);
    EXPECT_EQ(editor.project.Cell(2, 1).sprite, 2);
    EXPECT_EQ(int(editor.state().paneTab), 1);
    EXPECT_EQ(MapTab(), int(MapTab::Sprites));
    EXPECT_EQ(editor.state().currentSprite, 0);
    EXPECT_EQ(editor.propTile.Maximum(), 2);
    ExpectViewAsFullRedraw("sprite back");
    // Redone with object 2 current: the current item past the end becomes the last one.
    editor.SelectItem(2);
    editor.Command(kCmdRedo);
    // Redo moves the selection to the last object left, 1, whereas the delete command itself went
    // to object 0.
    EXPECT_EQ(editor.state().currentSprite, 1);
    ExpectViewAsFullRedraw("sprite gone");
}

TEST_F(UndoRedoTest, ShrinkGrowUndoUndoRestoresTheCroppedCells) {
    NewProject(10, 6, 5);
    ReadyToPaint(4);
    // All three cells lie outside the 5 x 3 map that the first resize leaves, so their tiles
    // survive in the history alone.
    Drag({{9, 5}, {8, 5}, {8, 4}});
    const Project painted = editor.project;
    port.answers.push_back(Answer::Yes);
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "5"), DialogStep::Text(kResizeNewHeight, "3"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdResizeMap);
    port.dialogScripts.push_back(
        {DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Text(kResizeNewHeight, "9"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdResizeMap);
    // Growing the map again gives blank cells, not the cropped ones. The first undo returns to 5 x
    // 3 and the second to 10 x 6 with the painted cells.
    ASSERT_EQ(editor.project.Cell(9, 5).fieldB, 0);
    editor.Command(kCmdUndo);
    editor.Command(kCmdUndo);
    EXPECT_EQ(CompareStores(editor.project, painted), "");
    ExpectViewAsFullRedraw("resize undone");
}

// Random edits of every kind through the Editor, then every step undone and redone with the
// project compared to its state after that step and the view to a full redraw.
TEST_F(UndoRedoTest, SeededRandomEditsUndoAndRedoThroughEveryState) {
    // The fixed seed repeats the same edits on every run, so a failing round can be reached again.
    std::mt19937 random(7031);
    // Gives 0 to n - 1. n must be above zero, because it is the divisor of the remainder.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    NewProject(12, 10, 9);
    WriteFile(dir / "s.bmp", Bmp4File(16, 8, [](int x, int y) { return (x + y) & 15; }));
    WriteFile(dir / "t.bmp", Bmp4File(8, 24, [](int x, int y) { return (x * y) & 15; }));
    // states[k] is the project after k steps, and states[0] is the one before any edit. Both
    // replay loops below depend on this numbering.
    std::vector<Project> states{editor.project};
    for (int i = 0; i < 500; ++i) {
        // A reference, not a copy: the counts read through it follow the edits made within the
        // same round.
        const Project& p = editor.project;
        // Kinds 0 to 5 are gestures, so these come up in about 6 of 13 rounds. A kind whose
        // condition fails does nothing in that round.
        const int kind = pick(13);
        if (kind < 6) {
            // A click or a drag on a map tab (or on "Group Edit" while it is open).
            const int pane = pick(3);
            if (int(editor.state().paneTab) != pane) editor.SelectPaneTab(PaneTab(pane));
            // With "Group Edit" open and the pane on "Tiles", about half the rounds stay there to
            // paint the group. Otherwise a fixed tab is chosen, which ends the group edit.
            if (!(MapTab() == int(MapTab::GroupEdit) && pane == 0 && pick(2))) editor.SelectMapTab(pick(kFixedMapTabs));
            // The value tabs paint the value to paint, whatever the pane shows.
            if (pick(3) == 0) editor.SetValue(uint32_t(random()));
            editor.SetMode(pick(4) ? EditMode::Edit : EditMode::Delete);
            const int count = pane == 0 ? p.tileHeader.count : pane == 1 ? p.objects.Count() : p.groupHeader.count;
            // There may be no groups yet, and picking from zero items would divide by zero.
            if (count > 0) editor.SelectItem(pick(count));
            if (pick(6) == 0) editor.Command(kCmdHorizontalFlip);
            const Point extent = editor.mapView.Extent();
            std::vector<Point> path;
            // One to four cells, where the + 1 allows one column or row past the end. With an
            // extent of 12 the picks run from 0 to 12, and 12 lies beyond the last cell, 11.
            for (int n = 1 + pick(4); n > 0; --n) path.push_back({pick(extent.x + 1), pick(extent.y + 1)});
            Drag(path);
        } else if (kind == 6) {
            editor.SelectPaneTab(PaneTab::Groups);
            port.dialogScripts.push_back({DialogStep::Text(24576, std::to_string(1 + pick(4))),
                                          DialogStep::Text(24577, std::to_string(1 + pick(4))),
                                          DialogStep::Click(kDialogOk)});
            editor.Command(kCmdAddGroup);
        } else if (kind == 7 && p.groupHeader.count > 0) {
            editor.SelectPaneTab(PaneTab::Groups);
            editor.SelectItem(pick(p.groupHeader.count));
            editor.Command(kCmdEditGroup);
        } else if (kind == 8 && p.objects.Count() < 9) {
            editor.SelectPaneTab(PaneTab::Sprites);
            port.fileAnswers.push_back(dir / (pick(2) ? "s.bmp" : "t.bmp"));
            editor.Command(kCmdAddSprite);
        } else if (kind == 9 && p.objects.Count() > 2) {
            editor.SelectPaneTab(PaneTab::Sprites);
            // Picks from 1 upwards, so object 0 is not deleted, and the condition above keeps at
            // least two objects.
            editor.SelectItem(1 + pick(p.objects.Count() - 1));
            editor.Command(kCmdDeleteSprite);
        } else if (kind == 10) {
            const unsigned w = 6 + unsigned(pick(10)), h = 6 + unsigned(pick(8));
            // The crop question comes when either side shrinks, so a Yes is queued just for that
            // case.
            if (w < p.mapHeader().width || h < p.mapHeader().height) port.answers.push_back(Answer::Yes);
            port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, std::to_string(w)),
                                          DialogStep::Text(kResizeNewHeight, std::to_string(h)),
                                          DialogStep::Click(kDialogOk)});
            editor.Command(kCmdResizeMap);
        } else if (kind == 11) {
            editor.Command(kCmdZoom);
        } else if (kind == 12 && p.groupHeader.count > 1) {
            editor.SelectPaneTab(PaneTab::Groups);
            editor.SelectItem(pick(p.groupHeader.count));
            editor.Command(kCmdDeleteGroup);
        }
        for (const Message& m : port.messages) ASSERT_EQ(m.text, "Current map will be crop\nContinue ?") << i;
        port.messages.clear();
        // Before a round the history holds one step fewer than there are states. With 4 states and
        // 3 steps, a new step makes 4, equal to the number of states, and the project is recorded
        // as the fifth.
        if (editor.history.Steps() == states.size()) states.push_back(editor.project);
        // Fails if a round made more than one step or lost one, since the states would no longer
        // line up with the steps.
        ASSERT_EQ(editor.history.Steps() + 1, states.size()) << i;
    }
    // Many rounds change nothing, so this makes sure enough steps were recorded for the replay to
    // mean something.
    ASSERT_GT(states.size(), 150u);
    std::vector<std::string> names = editor.history.UndoNames();
    for (const char* kind : {"Paint", "Erase", "Stamp", "Edit Group", "New Group", "Delete Group", "Add Sprite",
                             "Delete Sprite", "Resize"})
        EXPECT_NE(std::find(names.begin(), names.end(), kind), names.end()) << kind;
    // Some steps painted values on the value tabs.
    EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](const Project& p) {
        return std::any_of(p.mapData.begin(), p.mapData.end(), [](const MapCell& c) { return c.flags != 0 || c.specials != 0; });
    }));

    auto onSomeTab = [&] {
        // Any tab but "Group Edit", which a tab change would close.
        if (MapTab() != int(MapTab::GroupEdit) && pick(3) == 0) editor.SelectMapTab(pick(kFixedMapTabs));
    };
    // Here `at` is the number of steps still applied, so undoing one must give states[at - 1]. The
    // loop ends at zero, with the project as it was before the first edit.
    for (size_t at = states.size() - 1; at > 0; --at) {
        onSomeTab();
        editor.Command(kCmdUndo);
        ASSERT_EQ(CompareStores(editor.project, states[at - 1]), "") << "undo to " << at - 1;
        ExpectViewAsFullRedraw("undo");
    }
    EXPECT_FALSE(UndoEnabled());
    // Starts from the fully undone project, so redoing step `at` must give states[at], up to the
    // last recorded state.
    for (size_t at = 1; at < states.size(); ++at) {
        onSomeTab();
        editor.Command(kCmdRedo);
        ASSERT_EQ(CompareStores(editor.project, states[at]), "") << "redo to " << at;
        ExpectViewAsFullRedraw("redo");
    }
    EXPECT_FALSE(RedoEnabled());
}

}  // namespace
}  // namespace qnm::test
