// Editing scripts run through the Editor on the fake port: every line kind, the errors that
// stop a run, and the lines that can't be read, which stop it before anything runs.

#include "shell/script_runner.h"

#include <sstream>

#include "document/operations/map_resize.h"
#include "project_compare.h"
#include "script_fixture.h"

namespace qnm::test {
namespace {

// Runs whole text scripts against a real Editor and checks what they leave in the project, the
// print output and the fake port's messages. Script() parses first and fails the test if that goes
// wrong, so an error compared with its result comes from the run itself; unreadable text is given
// to runner.Parse directly. A result of std::nullopt means the script ran to its end. Within a
// test one editor, runner and output stream serve all the scripts, so each script starts from the
// tab, item, mode and history the one before it left, and Printed() returns only what was written
// since its last call.
class ScriptRunnerTest : public ScriptTest {};

TEST_F(ScriptRunnerTest, LinesThatCantBeReadNameTheirLineAndRunNothing) {
    NewProject(10, 8, 5);
    const struct {
        const char* script;
        int line;
        // The problem comes first, then "; write: " and the form of the command; an unknown
        // command has no form to show. The range depends on the command: 2147483648 is already too
        // large for item, while value takes anything up to 4294967295. One byte-order mark is
        // skipped at the very start of the text; a second one, or one on a later line, becomes
        // part of the command word.
        const char* message;
    } cases[] = {
        {"bogus", 1, "unknown command 'bogus'"},
        {"# a comment\n\n  pane tiles   # and another\nclick 1", 4, "2 number(s) expected; write: click X Y"},
        {"click 1 -2", 1, "'-2' is not a number; write: click X Y"},
        {"click 1 1x", 1, "'1x' is not a number; write: click X Y"},
        {"click 1 4294967296", 1, "'4294967296' is out of range; write: click X Y"},
        {"item 4294967295", 1, "'4294967295' is out of range; write: item N"},
        {"item 2147483648", 1, "'2147483648' is out of range; write: item N"},
        {"item 99999999999", 1, "'99999999999' is out of range; write: item N"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFpane tiles", 1, "unknown command '\xEF\xBB\xBFpane'"},
        {"pane tiles\n\xEF\xBB\xBF" "click 1 1", 2, "unknown command '\xEF\xBB\xBF" "click'"},
        {"ctrl-click 1 2 3", 1, "2 number(s) expected; write: ctrl-click X Y"},
        {"drag 1 2", 1, "two or more cells (X Y pairs) expected; write: drag X1 Y1 X2 Y2 [X3 Y3 ...]"},
        {"drag 1 2 3 4 5", 1, "two or more cells (X Y pairs) expected; write: drag X1 Y1 X2 Y2 [X3 Y3 ...]"},
        {"tab group", 1, "one of combined|fieldB|fieldA|sprites|flags|specials or group N expected; "
                         "write: tab combined|fieldB|fieldA|sprites|flags|specials|group N"},
        {"tab FieldB", 1, "one of combined|fieldB|fieldA|sprites|flags|specials or group N expected; "
                          "write: tab combined|fieldB|fieldA|sprites|flags|specials|group N"},
        {"tab Flags", 1, "one of combined|fieldB|fieldA|sprites|flags|specials or group N expected; "
                         "write: tab combined|fieldB|fieldA|sprites|flags|specials|group N"},
        {"pane tile", 1, "one of tiles|sprites|groups|values expected; write: pane tiles|sprites|groups|values"},
        {"mode paint", 1, "one of info|edit|delete|select|fill expected; write: mode info|edit|delete|select|fill"},
        {"hflip yes", 1, "one of on|off expected; write: hflip on|off"},
        {"zoom 5", 1, "one of 1|2|3|4 expected; write: zoom 1|2|3|4"},
        {"undo 0", 1, "a count of 1 or more, or nothing, expected; write: undo [N]"},
        {"redo 1 2", 1, "a count of 1 or more, or nothing, expected; write: redo [N]"},
        {"item", 1, "1 number(s) expected; write: item N"},
        {"new-group 3", 1, "2 number(s) expected; write: new-group W H"},
        {"delete-group 1", 1, "0 number(s) expected; write: delete-group"},
        {"add-sprite", 1, "a file name expected; write: add-sprite FILE"},
        {"print cells 1 1", 1,
         "cell X Y, values X Y, modified, history or selection expected; "
         "write: print cell X Y|values X Y|modified|history|selection"},
        {"print cell 1", 1, "2 number(s) expected; write: print cell X Y|values X Y|modified|history|selection"},
        {"print values 1", 1, "2 number(s) expected; write: print cell X Y|values X Y|modified|history|selection"},
        {"print values 1 y", 1, "'y' is not a number; write: print cell X Y|values X Y|modified|history|selection"},
        {"value", 1, "a value from 0 to 4294967295 (decimal or 0x hex) expected; write: value N"},
        {"value 1 2", 1, "a value from 0 to 4294967295 (decimal or 0x hex) expected; write: value N"},
        {"value 4294967296", 1, "'4294967296' is out of range (0 to 4294967295); write: value N"},
        {"value 0x100000000", 1, "'0x100000000' is out of range (0 to 4294967295); write: value N"},
        {"value -1", 1, "'-1' is not a number; write: value N"},
        {"value 0x", 1, "'0x' is not a number; write: value N"},
        {"value 12h", 1, "'12h' is not a number; write: value N"},
        {"tab values", 1, "one of combined|fieldB|fieldA|sprites|flags|specials or group N expected; "
                          "write: tab combined|fieldB|fieldA|sprites|flags|specials|group N"},
        {"click 1 1\r\nresize 3", 2, "2 number(s) expected; write: resize W H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The same runner takes case after case, so a failed Parse must also leave no lines behind
        // for the Run that follows it here.
        EXPECT_EQ(runner.Parse(c.script), (ScriptError{c.line, c.message}));
        // Nothing of a script with a bad line runs.
        EXPECT_EQ(runner.Run(), std::nullopt);
        EXPECT_EQ(editor.history.Steps(), 0u);
    }
    // A script without commands is valid: it parses without an error and its run does nothing,
    // even straight after a text that could not be read.
    EXPECT_EQ(runner.Parse("# only comments\n\n   \n"), std::nullopt);
    EXPECT_EQ(runner.Run(), std::nullopt);
}

TEST_F(ScriptRunnerTest, TabsPanesItemsAndModesAreChosenAsByClicks) {
    NewProject(10, 8, 5);
    // The pane comes before the item because item numbers index the list of the pane tab then
    // showing.
    EXPECT_EQ(Script("pane sprites\nitem 2\ntab sprites\nmode edit"), std::nullopt);
    EXPECT_EQ(int(editor.state().paneTab), int(PaneTab::Sprites));
    EXPECT_EQ(editor.state().CurrentItem(), 2);
    // The fixture's MapTab() method hides the enum of the same name inside the test, so the enum
    // has to be written as qnm::MapTab; the cast is needed because the method returns an int.
    EXPECT_EQ(MapTab(), int(qnm::MapTab::Sprites));
    EXPECT_EQ(int(editor.state().mode), int(EditMode::Edit));
    EXPECT_EQ(Script("pane tiles\ntab fieldA\nitem 4\nmode delete\n"), std::nullopt);
    EXPECT_EQ(MapTab(), int(qnm::MapTab::FieldA));
    // Delete makes tile 0 current, as the button does.
    EXPECT_EQ(editor.state().CurrentItem(), 0);
    EXPECT_EQ(int(editor.state().mode), int(EditMode::Delete));
    // Items count from 0, so the project's five tiles are 0 to 4 and 5 is the first number past
    // the end. The line itself is well formed; only the run can compare it with the list.
    EXPECT_EQ(Script("item 5"), (ScriptError{1, "there is no item 5: the \"Tiles\" tab lists 5"}));
    // A script saved by an editor that starts UTF-8 with a byte-order mark reads the same.
    EXPECT_EQ(Script("\xEF\xBB\xBFpane sprites\nitem 1"), std::nullopt);
    EXPECT_EQ(int(editor.state().paneTab), int(PaneTab::Sprites));
    EXPECT_EQ(editor.state().CurrentItem(), 1);
    // On "Groups" only the Edit button works, and only with a group.
    EXPECT_EQ(Script("pane groups\nmode edit"), (ScriptError{2, "the edit button is disabled on this tab"}));
}

TEST_F(ScriptRunnerTest, TogglesAreSetToTheStateAsked) {
    NewProject(10, 8, 5);
    // The repeated "hflip on" tells setting from toggling: if the line merely flipped the switch,
    // the second one would turn it off again.
    EXPECT_EQ(Script("hflip on\nhflip on\nvflip on\ngrid on\nzoom 2"), std::nullopt);
    EXPECT_TRUE(editor.CommandChecked(kCmdHorizontalFlip));
    EXPECT_TRUE(editor.CommandChecked(kCmdVerticalFlip));
    EXPECT_TRUE(editor.CommandChecked(kCmdShowGrid));
    EXPECT_EQ(editor.mapView.Zoom(), 2);
    EXPECT_EQ(Script("vflip off\ngrid off\nzoom 4"), std::nullopt);
    // The second script doesn't name hflip, so it must still be on; the cells painted below carry
    // kFlipH for that reason.
    EXPECT_TRUE(editor.CommandChecked(kCmdHorizontalFlip));
    EXPECT_FALSE(editor.CommandChecked(kCmdVerticalFlip));
    EXPECT_FALSE(editor.CommandChecked(kCmdShowGrid));
    EXPECT_EQ(editor.mapView.Zoom(), 4);
    // The flips go with what is painted next.
    EXPECT_EQ(Script("pane tiles\ntab fieldB\nmode edit\nitem 3\nclick 2 2\nzoom 1\nclick 3 2"), std::nullopt);
    // Vertical flip was turned off before the painting, so kFlipH is the only flag here. The two
    // clicks are made at zoom 4 and zoom 1 and must give equal cells.
    EXPECT_EQ(CellAt(2, 2), (MapCell{3, 0, 0, kFlipH, 0, 0}));
    EXPECT_EQ(CellAt(3, 2), (MapCell{3, 0, 0, kFlipH, 0, 0}));
    // So does the priority.
    EXPECT_EQ(Script("priority on\nclick 4 2\npriority on\ntab fieldA\nclick 4 2\npriority off\nclick 5 2"),
              std::nullopt);
    // Cell (4, 2) is painted once on each tab. The low byte of the flags belongs to fieldB and the
    // high byte to fieldA, so both bytes hold flip and priority, and neither click may wipe the
    // other's byte.
    EXPECT_TRUE(CellAt(4, 2) == (MapCell{3, 3, 0, uint16_t(((kFlipH | kPriority) << 8) | kFlipH | kPriority), 0, 0}));
    // Painted on the fieldA tab only, after "priority off": fieldB and the low flag byte stay 0,
    // and the high byte keeps the flip alone.
    EXPECT_EQ(CellAt(5, 2), (MapCell{0, 3, 0, uint16_t(kFlipH << 8), 0, 0}));
    EXPECT_FALSE(editor.CommandChecked(kCmdPriority));
    EXPECT_EQ(runner.Parse("priority maybe"), (ScriptError{1, "one of on|off expected; write: priority on|off"}));
}

TEST_F(ScriptRunnerTest, ClicksReachCellsOfALargeMapByScrollingAndCtrlClicksPick) {
    // Far larger than the view at zoom 1, so the clicks on (199, 149) and (0, 0) can't both land
    // without scrolling in between.
    NewProject(200, 150, 5);
    EXPECT_EQ(Script("pane tiles\ntab fieldA\nmode edit\nitem 4\nclick 199 149\nclick 0 0\nzoom 2\nclick 120 3"),
              std::nullopt);
    EXPECT_EQ(CellAt(199, 149).fieldA, 4);
    EXPECT_EQ(CellAt(0, 0).fieldA, 4);
    EXPECT_EQ(CellAt(120, 3).fieldA, 4);
    // The neighbour must stay unpainted, which shows that the scrolled click hit exactly the cell
    // asked for.
    EXPECT_EQ(CellAt(198, 149).fieldA, 0);
    // Item 1 is chosen first so that finding 4 current afterwards can only come from the pick; the
    // cell must keep its 4, as a ctrl-click doesn't paint.
    EXPECT_EQ(Script("item 1\nctrl-click 199 149"), std::nullopt);
    EXPECT_EQ(editor.state().CurrentItem(), 4);
    EXPECT_EQ(CellAt(199, 149).fieldA, 4);
    EXPECT_EQ(Script("click 200 0"), (ScriptError{1, "cell 200 0 is outside the map (200 x 150)"}));
}

TEST_F(ScriptRunnerTest, ADragIsOneStepAndUndoRedoCountSteps) {
    NewProject(10, 8, 5);
    EXPECT_EQ(Script("pane tiles\ntab fieldB\nmode edit\nitem 2\ndrag 0 0 1 0 2 0 3 0\nitem 3\nclick 5 5\n"
                     "print history"),
              std::nullopt);
    EXPECT_EQ(Printed(), "undo Paint\nundo Paint\n");
    EXPECT_EQ(Script("undo 2\nprint history\nprint cell 2 0\nredo\nprint cell 3 0\nprint history"), std::nullopt);
    // A cell line is X, Y and then the cell's values, fieldB first: after both undos (2, 0) holds
    // 0, and one redo brings back the whole drag, so (3, 0) holds 2. The click is then the one
    // step left to redo.
    EXPECT_EQ(Printed(), "redo Paint\nredo Paint\n2 0 0 0 0 0\n3 0 2 0 0 0\nundo Paint\nredo Paint\n");
    // Asking for more steps than there are undoes nothing.
    EXPECT_EQ(Script("undo 2"), (ScriptError{1, "only 1 step(s) to undo"}));
    EXPECT_EQ(CellAt(3, 0).fieldB, 2);
    // One step is still there to redo, so the refused "undo 2" above didn't undo the single step
    // it could have.
    EXPECT_EQ(Script("redo 2"), (ScriptError{1, "only 1 step(s) to redo"}));
}

TEST_F(ScriptRunnerTest, PutUndoAndSaveGivesTheOriginalFiles) {
    NewProject(10, 8, 5);
    // The answer for the file dialog has to be queued before Save As asks for it.
    port.fileAnswers.push_back(dir / "a.qnm");
    editor.Command(kCmdSaveAs);
    const Project saved = editor.project;
    EXPECT_EQ(Script("print modified\npane tiles\ntab fieldB\nmode edit\nitem 2\nclick 4 4\nprint modified\n"
                     "undo\nprint modified\nredo\nprint modified\nundo"),
              std::nullopt);
    // The modified state follows the saved point in the history, not the mere fact of an edit:
    // undoing back to it gives "no" again and redoing gives "yes".
    EXPECT_EQ(Printed(), "no\nyes\nno\nyes\n");
    EXPECT_EQ(CompareStores(editor.project, saved), "");
}

TEST_F(ScriptRunnerTest, GroupLinesMakeOpenPaintAndDeleteGroups) {
    NewProject(10, 8, 5);
    EXPECT_EQ(Script("pane groups\nnew-group 3 2\nmode edit\nitem 1\ndrag 0 0 2 1\n"), std::nullopt);
    ASSERT_EQ(editor.project.groupHeader.count, 1);
    EXPECT_EQ(MapTab(), int(qnm::MapTab::GroupEdit));
    EXPECT_EQ(editor.project.groupSubData[0].tile, 1);
    // Group cells are stored row by row: in a group 3 wide, the drag's end (2, 1) is at 1 * 3 + 2
    // = 5.
    EXPECT_EQ(editor.project.groupSubData[5].tile, 1);
    // On the group tab a click is checked against the group's size; (3, 0) would be a valid cell
    // of the 10 x 8 map.
    EXPECT_EQ(Script("click 3 0"), (ScriptError{1, "cell 3 0 is outside the group (3 x 2)"}));
    EXPECT_EQ(Script("pane groups\nnew-group 1 1\ntab group 0\nmode edit\nitem 2\nclick 1 0\ntab fieldA\npane groups\nitem 0\n"
                     "click 8 7\nprint cell 8 7\nprint cell 9 7"),
              std::nullopt);
    // The click puts the group's top-left cell at (8, 7), so its tiles 1 and 2 land on (8, 7) and
    // (9, 7). Its third column and second row would fall on column 10 and row 8, outside the map,
    // and are left out.
    EXPECT_EQ(Printed(), "8 7 0 1 0 0\n9 7 0 2 0 0\n");
    EXPECT_EQ(Script("tab group 2"), (ScriptError{1, "there is no group 2: the project has 2 group(s)"}));
    EXPECT_EQ(Script("pane groups\nitem 0\ndelete-group\nprint history"), std::nullopt);
    EXPECT_EQ(editor.project.groupHeader.count, 1);
    // Undo steps are listed newest first. The refused click and the refused "tab group 2" above
    // added none.
    EXPECT_EQ(Printed(),
              "undo Delete Group\nundo Stamp\nundo Edit Group\nundo New Group\nundo Edit Group\nundo New Group\n");
    // The dialog's own refusal stops the run there.
    EXPECT_EQ(Script("new-group 10 1\nprint modified"), (ScriptError{1, "new-group failed"}));
    EXPECT_EQ(port.messages.back().text, "Group can't be bigger than map!");
    // Printed() was emptied above, so no text here means that the "print modified" after the
    // failed line never ran.
    EXPECT_TRUE(Printed().empty());
    port.Clear();
    EXPECT_EQ(Script("pane tiles\nnew-group 2 2"), (ScriptError{2, "\"Add Group\" is greyed here"}));
}

TEST_F(ScriptRunnerTest, SpriteLinesAddAndDeleteObjects) {
    NewProject(10, 8, 5);
    WriteFile(dir / "a b.bmp", Bmp4File(16, 8, [](int x, int) { return x & 15; }));
    // The file name is the rest of the line: the space inside it is kept and the trailing ones are
    // dropped.
    EXPECT_EQ(Script("pane sprites\nadd-sprite " + (dir / "a b.bmp") + "  \ntab sprites\nmode edit\nclick 1 1\n"
                     "item 1\nclick 2 2\nitem 1\ndelete-sprite\nprint cell 1 1\nprint cell 2 2"),
              std::nullopt);
    EXPECT_EQ(editor.project.objects.Count(), 3);
    // Deleting object 1 renumbers those after it: the added sprite painted at (1, 1) goes from 3
    // to 2, while (2, 2), which showed the deleted object, falls back to 0.
    EXPECT_EQ(Printed(), "1 1 0 0 2 0\n2 2 0 0 0 0\n");
    EXPECT_EQ(Script("item 0\ndelete-sprite"), (ScriptError{2, "object 0 stands for no sprite and can't be deleted"}));
    // A file the library refuses shows its error, and the lines after it don't run.
    WriteFile(dir / "bad.bmp", Bytes(10, 0));
    EXPECT_EQ(Script("add-sprite " + (dir / "bad.bmp") + "\nclick 3 3"), (ScriptError{1, "add-sprite failed"}));
    // The run's own error only says that the line failed; the reason goes to the message box, as
    // it does for a user.
    EXPECT_EQ(port.messages.back().caption, "Error");
    EXPECT_EQ(CellAt(3, 3).sprite, 0);
}

TEST_F(ScriptRunnerTest, ResizeAnswersTheCropYes) {
    NewProject(10, 8, 5);
    // Cell (9, 7) lies outside 4 x 3, so the first resize cuts it off and growing the map to 12 x
    // 12 doesn't bring it back; undoing both resizes must.
    EXPECT_EQ(Script("pane tiles\ntab fieldB\nmode edit\nitem 1\nclick 9 7\nresize 4 3\nresize 12 12\nundo 2\n"
                     "print cell 9 7"),
              std::nullopt);
    EXPECT_EQ(Printed(), "9 7 1 0 0 0\n");
    // Exactly one question: shrinking asks before it crops, growing doesn't ask.
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Current map will be crop\nContinue ?", "Warning",
                                                    Icon::Warning, Buttons::YesNo}}));
    port.Clear();
    EXPECT_EQ(Script("resize 256 3"), (ScriptError{1, "resize failed"}));
    // A height of 3 would crop the map as well, so the first message being the size limit shows
    // that it is checked before any crop question.
    EXPECT_EQ(port.messages.front().text, "Max map size : 255");
    EXPECT_EQ(editor.project.mapHeader().width, 10u);
}

}  // namespace
}  // namespace qnm::test
