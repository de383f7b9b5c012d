/*
 * Holds the table of script lines, pairing each line's name and usage with a check of its words
 * and an action on the ScriptRunner. A check returns an empty string when the words fit, otherwise
 * the text of what is wrong. Actions convert and index the words without testing them again, so
 * the check has to pass first. They work through the editor's own calls or its menu commands, and
 * answers for a dialog are queued before the command that opens it. ScriptLineKinds joins the two
 * halves of the table once and hands out the same list afterwards.
 */
#include "shell/script_lines.h"

#include <algorithm>
#include <ostream>

#include "document/dialogs/new_group_dialog.h"
#include "document/operations/map_resize.h"
#include "platform/ids.h"
#include "platform/text.h"
#include "shell/script_runner.h"

namespace qnm {
namespace {

using Check = std::function<std::string(const ScriptWords&)>;

// The position serves as a tab number, a PaneTab value or a subscript of kModeChoices, so the
// order of the lists matters; -1 means the word isn't listed.
int Index(const std::vector<std::string>& choices, const std::string& word) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == word) return int(i);
    return -1;
}

std::string Join(const std::vector<std::string>& choices) {
    std::string all;
    for (const std::string& c : choices) all += (all.empty() ? "" : "|") + c;
    return all;
}

// Used only to word the error: 99999999999 is all digits and so out of range, while -1 is not a
// number.
bool IsDigits(const std::string& word) {
    return !word.empty() && word.find_first_not_of("0123456789") == std::string::npos;
}

// Exactly n numbers.
Check Numbers(size_t n) {
    // n is captured by value because the check outlives this call.
    return [n](const ScriptWords& w) -> std::string {
        if (w.size() != n) return Fmt("%zu number(s) expected", n);
        int value = 0;
        for (const std::string& word : w)
            if (!ScriptNumber(word, value))
                return "'" + word + (IsDigits(word) ? "' is out of range" : "' is not a number");
        // An empty string means that the words are accepted.
        return {};
    };
}

// One word of the list.
Check OneOf(std::vector<std::string> choices) {
    return [choices](const ScriptWords& w) -> std::string {
        // The size is tested first, so w[0] is read only when there is a word.
        if (w.size() != 1 || Index(choices, w[0]) < 0) return "one of " + Join(choices) + " expected";
        return {};
    };
}

// Nothing, or a count of 1 or more.
std::string OptionalCount(const ScriptWords& w) {
    int n = 0;
    if (w.empty()) return {};
    // The count is parsed before n is compared, so n < 1 catches just the word 0, in any spelling
    // such as 00.
    if (w.size() != 1 || !ScriptNumber(w[0], n) || n < 1) return "a count of 1 or more, or nothing, expected";
    return {};
}

int Number(const std::string& word) {
    int value = 0;
    // The result can be ignored because the line's check has already accepted the word; a word
    // that doesn't parse would come out as 0.
    ScriptNumber(word, value);
    return value;
}

// The "on"/"off" lines set a toggle of the Options menu to the state asked.
ScriptLineKind Toggle(const char* name, int command) {
    return {name, std::string(name) + " on|off", false, OneOf({"on", "off"}),
            [command](ScriptRunner& r, const ScriptWords& w) {
                const bool on = w[0] == "on";
                // The command switches the state over, so it is sent only when the state differs;
                // repeating "grid on" leaves the grid on.
                if (r.editor().CommandChecked(command) != on) r.editor().Command(command);
                return true;
            }};
}

// The position of a name here is the number passed to SelectMapTab, so the order must follow the
// editor's map tabs.
const std::vector<std::string> kMapTabs = {"combined", "fieldB", "fieldA", "sprites", "flags", "specials"};
// The position is cast straight to PaneTab, so the order must match that enum.
const std::vector<std::string> kPanes = {"tiles", "sprites", "groups", "values"};
// Runs parallel to kModeChoices: a new mode needs an entry at the same place in both lists.
const std::vector<std::string> kModes = {"info", "edit", "delete", "select", "fill"};
constexpr EditMode kModeChoices[] = {EditMode::Info, EditMode::Edit, EditMode::Delete, EditMode::Select,
                                     EditMode::Fill};

bool OpenGroup(ScriptRunner& r, int group) {
    Editor& e = r.editor();
    const int count = e.project.groupHeader.count;
    // Only the upper end needs a test, since ScriptNumber accepts no sign; with 3 groups, 2 is the
    // last one accepted.
    if (group >= count) return r.Fail(Fmt("there is no group %d: the project has %d group(s)", group, count));
    // The tab goes first because SelectItem takes a bare number, which means a group only while
    // the Groups tab is shown.
    e.SelectPaneTab(PaneTab::Groups);
    e.SelectItem(group);
    // A menu command that ran is not enough: the line succeeds only if the group asked for is now
    // the edited one.
    return r.MenuCommand(kCmdEditGroup, "Edit Group") && e.state().editedGroup == group;
}

bool PickItem(ScriptRunner& r, int item) {
    Editor& e = r.editor();
    const PaneTab pane = e.state().paneTab;
    const Project& p = e.project;
    // Turned away before the count is chosen, because the last branch below would otherwise treat
    // Values as groups.
    if (pane == PaneTab::Values) return r.Fail("the \"Values\" tab lists no items: use value N");
    const int count = pane == PaneTab::Tiles     ? p.tileHeader.count
                      : pane == PaneTab::Sprites ? p.objects.Count()
                                                 : p.groupHeader.count;
    if (item >= count)
        return r.Fail(Fmt("there is no item %d: the \"%s\" tab lists %d", item, Editor::PaneTabTitles()[size_t(pane)].c_str(), count));
    e.SelectItem(item);
    return true;
}

bool PrintCell(ScriptRunner& r, int x, int y) {
    const Project& p = r.editor().project;
    // Must come before the casts to unsigned below, so that Cell is asked only for positions
    // inside the map.
    if (!p.InMap(x, y))
        return r.Fail(Fmt("cell %d %d is outside the map (%u x %u)", x, y, p.mapData.Width(), p.mapData.Height()));
    const MapCell& c = p.Cell(uint32_t(x), uint32_t(y));
    // Scripts read these by position: x, y, fieldB, fieldA, sprite, prop, with fieldB ahead of
    // fieldA.
    r.out() << x << " " << y << " " << c.fieldB << " " << c.fieldA << " " << c.sprite << " " << c.prop << "\n";
    return true;
}

// The cell's flags and specials, in decimal.
bool PrintValues(ScriptRunner& r, int x, int y) {
    const Project& p = r.editor().project;
    if (!p.InMap(x, y))
        return r.Fail(Fmt("cell %d %d is outside the map (%u x %u)", x, y, p.mapData.Width(), p.mapData.Height()));
    const MapCell& c = p.Cell(uint32_t(x), uint32_t(y));
    r.out() << c.flags << " " << c.specials << "\n";
    return true;
}

bool Steps(ScriptRunner& r, const ScriptWords& w, bool undo) {
    const int n = w.empty() ? 1 : Number(w[0]);
    const History& history = r.editor().history;
    // Each name in the history stands for one step, so the length of the list is the number of
    // steps that can be taken.
    const size_t available = undo ? history.UndoNames().size() : history.RedoNames().size();
    // Tested before the first step, so "undo 5" with 3 steps available fails and undoes nothing.
    if (size_t(n) > available) return r.Fail(Fmt("only %zu step(s) to %s", available, undo ? "undo" : "redo"));
    // Stops at the first step that fails; the steps already taken stay taken.
    for (int i = 0; i < n; ++i)
        if (!r.MenuCommand(undo ? kCmdUndo : kCmdRedo, undo ? "Undo" : "Redo")) return false;
    return true;
}

// The numbers of a line followed by optional words, each at most once, in any order.
Check NumbersAndWords(size_t n, std::vector<std::string> words) {
    return [n, words](const ScriptWords& w) -> std::string {
        const std::string expected = Fmt("%zu number(s)", n) + (words.empty() ? "" : " and optionally " + Join(words));
        // Needed before the slice below, which would reach past the end of a shorter line.
        if (w.size() < n) return expected + " expected";
        if (const std::string bad = Numbers(n)(ScriptWords(w.begin(), w.begin() + std::ptrdiff_t(n))); !bad.empty())
            return bad;
        // One mark per optional word, so "paste 1 2 hflip hflip" is refused at the second hflip.
        std::vector<bool> seen(words.size(), false);
        for (size_t i = n; i < w.size(); ++i) {
            const int k = Index(words, w[i]);
            // An unknown word gives -1, which has to be caught before k is used as a subscript.
            if (k < 0 || seen[size_t(k)]) return expected + " expected";
            seen[size_t(k)] = true;
        }
        return {};
    };
}

bool Has(const ScriptWords& w, const char* word) { return std::find(w.begin(), w.end(), word) != w.end(); }

// The region verbs that need a selection say so when there is none.
bool NeedsSelection(ScriptRunner& r) {
    if (!r.editor().state().selection.Empty()) return true;
    return r.Fail("Nothing is selected");
}

// A verb of the Edit or Tools menu that needs a selection, run as its item runs.
ScriptLineKind SelectionVerb(const char* name, int command, const char* item) {
    return {name, name, false, Numbers(0), [command, item](ScriptRunner& r, const ScriptWords&) {
                // The selection is tested first, so without one the menu command isn't tried and
                // the failure names the real reason.
                return NeedsSelection(r) && r.MenuCommand(command, item);
            }};
}

// One line per row holding selected cells, rows ascending: "Y X0-X1,X2-X3".
bool PrintSelection(ScriptRunner& r) {
    const CellSet& s = r.editor().state().selection;
    const Rect box = s.Bounds();
    for (int y = box.top; y < box.bottom; ++y) {
        std::string line;
        // x1 is one past the run's last cell, hence the - 1: on row 4, runs from 2 to 5 and from 7
        // to 8 print as "4 2-4,7-7".
        s.ForEachRun(uint32_t(y), [&](int x0, int x1) { line += Fmt("%s%d-%d", line.empty() ? "" : ",", x0, x1 - 1); });
        // A row inside the bounds can hold no selected cell, as between two separate blocks; it
        // prints nothing.
        if (!line.empty()) r.out() << y << " " << line << "\n";
    }
    return true;
}

std::vector<ScriptLineKind> RegionKinds() {
    return {
        {"select", "select X Y W H [add|subtract]", false,
         [](const ScriptWords& w) -> std::string {
             // Tested ahead of the number of words so that a wrong fifth word gets a message of
             // its own.
             if (w.size() == 5 && w[4] != "add" && w[4] != "subtract") return "add or subtract expected after W H";
             if (w.size() != 4 && w.size() != 5) return "X Y W H and optionally add or subtract expected";
             // Only the first four words are numbers; the fifth, if present, has been checked
             // above.
             return Numbers(4)(ScriptWords(w.begin(), w.begin() + 4));
         },
         [](ScriptRunner& r, const ScriptWords& w) {
             // Kept in 64 bits because the sum of two accepted numbers can pass the int range:
             // 2147483647 + 1 is held exactly, then cut to INT32_MAX before the casts back to int.
             const int64_t x = Number(w[0]), y = Number(w[1]);
             const int64_t right = std::min<int64_t>(x + Number(w[2]), INT32_MAX);
             const int64_t bottom = std::min<int64_t>(y + Number(w[3]), INT32_MAX);
             // Without a fifth word the rectangle replaces the selection. The check leaves
             // "subtract" as the only other word, so the last branch needs no test.
             const SelectOp op = w.size() < 5 ? SelectOp::Replace : w[4] == "add" ? SelectOp::Add : SelectOp::Subtract;
             // SelectCells is called directly instead of through a menu item, so the state of
             // Select All is used to tell whether this tab has a map to select on.
             if (!r.editor().CommandEnabled(kCmdSelectAll)) return r.Fail("there is no map to select on this tab");
             r.editor().SelectCells({int(x), int(y), int(right), int(bottom)}, op);
             return true;
         }},
        {"select-all", "select-all", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) { return r.MenuCommand(kCmdSelectAll, "Select All"); }},
        {"select-none", "select-none", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) {
             // Nothing to clear is no failure.
             if (r.editor().state().selection.Empty()) return true;
             return r.MenuCommand(kCmdSelectNone, "Select None");
         }},
        {"select-invert", "select-invert", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) { return r.MenuCommand(kCmdInvertSelection, "Invert Selection"); }},
        {"select-same", "select-same X Y [contiguous] [flips]", false, NumbersAndWords(2, {"contiguous", "flips"}),
         [](ScriptRunner& r, const ScriptWords& w) {
             if (!r.InExtent(Number(w[0]), Number(w[1]))) return false;
             // SelectSame is called directly because the line names its own cell, so the menu
             // item's greyed state has to be asked for here.
             if (!r.editor().CommandEnabled(kCmdSelectSameTile)) return r.Fail("\"Select Same Tile\" is greyed here");
             return r.editor().SelectSame({Number(w[0]), Number(w[1])}, Has(w, "contiguous"), Has(w, "flips"));
         }},
        SelectionVerb("copy", kCmdCopy, "Copy"),
        SelectionVerb("cut", kCmdCut, "Cut"),
        SelectionVerb("delete", kCmdDelete, "Delete"),
        {"paste", "paste X Y [hflip] [vflip]", false, NumbersAndWords(2, {"hflip", "vflip"}),
         [](ScriptRunner& r, const ScriptWords& w) {
             // Comes before the greyed test so that a clipboard without cells is reported as such.
             if (!r.editor().clipboard().HoldsCells()) return r.Fail("the clipboard holds no cells");
             if (!r.editor().CommandEnabled(kCmdPaste)) return r.Fail("\"Paste\" is greyed here");
             return r.editor().PasteAt({Number(w[0]), Number(w[1])}, Has(w, "hflip"), Has(w, "vflip"));
         }},
        {"fill", "fill X Y", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) {
             if (!r.InExtent(Number(w[0]), Number(w[1]))) return false;
             // The false means fill from the cell given; fill-selection passes true with a default
             // point, since its line names no cell.
             r.editor().FillAt({Number(w[0]), Number(w[1])}, false);
             return true;
         }},
        {"fill-selection", "fill-selection", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) {
             if (!NeedsSelection(r)) return false;
             r.editor().FillAt({}, true);
             return true;
         }},
        {"flip-selection", "flip-selection h|v", false, OneOf({"h", "v"}),
         [](ScriptRunner& r, const ScriptWords& w) {
             if (!NeedsSelection(r)) return false;
             return w[0] == "h" ? r.MenuCommand(kCmdFlipHorizontally, "Flip Horizontally")
                                : r.MenuCommand(kCmdFlipVertically, "Flip Vertically");
         }},
        {"priority-selection", "priority-selection on|off", false, OneOf({"on", "off"}),
         [](ScriptRunner& r, const ScriptWords& w) {
             if (!NeedsSelection(r)) return false;
             return w[0] == "on" ? r.MenuCommand(kCmdPriorityOn, "Priority On")
                                 : r.MenuCommand(kCmdPriorityOff, "Priority Off");
         }},
        {"replace-tile", "replace-tile A B", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) {
             // The answers are queued before the menu command because the dialog opens inside that
             // command. The words go in as typed text, so the dialog applies its own rules to them
             // as well.
             r.answers().AnswerDialog(kReplaceTileDialog, {DialogStep::Text(kReplaceFrom, w[0]),
                                                           DialogStep::Text(kReplaceTo, w[1]), DialogStep::Click(kDialogOk)});
             return r.MenuCommand(kCmdReplaceTile, "Replace Tile...");
         }},
        SelectionVerb("group-from-selection", kCmdGroupFromSelection, "Group from Selection"),
    };
}

std::vector<ScriptLineKind> MakeKinds() {
    return {
        {"tab", "tab combined|fieldB|fieldA|sprites|flags|specials|group N", false,
         [](const ScriptWords& w) -> std::string {
             int n = 0;
             // "group" takes a number and so is checked apart from the plain names; on its own,
             // without a number, it falls through to the error.
             if (w.size() == 2 && w[0] == "group" && ScriptNumber(w[1], n)) return {};
             if (w.size() == 1 && Index(kMapTabs, w[0]) >= 0) return {};
             return "one of " + Join(kMapTabs) + " or group N expected";
         },
         [](ScriptRunner& r, const ScriptWords& w) {
             // The check accepts "group" only with a second word, so w[1] exists here.
             if (w[0] == "group") return OpenGroup(r, Number(w[1]));
             r.editor().SelectMapTab(Index(kMapTabs, w[0]));
             return true;
         }},
        {"pane", "pane tiles|sprites|groups|values", false, OneOf(kPanes),
         [](ScriptRunner& r, const ScriptWords& w) {
             r.editor().SelectPaneTab(PaneTab(Index(kPanes, w[0])));
             return true;
         }},
        {"item", "item N", false, Numbers(1), [](ScriptRunner& r, const ScriptWords& w) {
             return PickItem(r, Number(w[0]));
         }},
        {"value", "value N", false,
         [](const ScriptWords& w) -> std::string {
             bool outOfRange = false;
             if (w.size() != 1) return "a value from 0 to 4294967295 (decimal or 0x hex) expected";
             if (ParseCellValue(w[0], &outOfRange)) return {};
             // ParseCellValue sets outOfRange to tell a number that is too big from a word that
             // isn't a number.
             return "'" + w[0] + (outOfRange ? "' is out of range (0 to 4294967295)" : "' is not a number");
         },
         [](ScriptRunner& r, const ScriptWords& w) {
             // Dereferenced without a test because the check has already parsed this same word.
             r.editor().SetValue(*ParseCellValue(w[0]));
             return true;
         }},
        {"mode", "mode info|edit|delete|select|fill", false, OneOf(kModes),
         [](ScriptRunner& r, const ScriptWords& w) {
             // OneOf(kModes) has accepted the word, so Index can't return -1 here.
             const EditMode mode = kModeChoices[Index(kModes, w[0])];
             // Asked before SetMode so that a mode whose button is disabled fails the line and
             // leaves the current mode alone.
             if (!r.editor().ModeEnabled(mode)) return r.Fail("the " + w[0] + " button is disabled on this tab");
             r.editor().SetMode(mode);
             return true;
         }},
        Toggle("hflip", kCmdHorizontalFlip),
        Toggle("vflip", kCmdVerticalFlip),
        Toggle("priority", kCmdPriority),
        {"zoom", "zoom 1|2|3|4", false, OneOf({"1", "2", "3", "4"}),
         [](ScriptRunner& r, const ScriptWords& w) {
             r.editor().Zoom(Number(w[0]));
             return true;
         }},
        Toggle("grid", kCmdShowGrid),
        {"click", "click X Y", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) { return r.Click(Number(w[0]), Number(w[1]), false); }},
        {"ctrl-click", "ctrl-click X Y", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) { return r.Click(Number(w[0]), Number(w[1]), true); }},
        {"drag", "drag X1 Y1 X2 Y2 [X3 Y3 ...]", false,
         [](const ScriptWords& w) -> std::string {
             // An odd count would leave an X without its Y, and fewer than four numbers would give
             // no second cell.
             if (w.size() < 4 || w.size() % 2 != 0) return "two or more cells (X Y pairs) expected";
             // The count is passed as its own expectation, so this only tests that each word is a
             // number in range.
             return Numbers(w.size())(w);
         },
         [](ScriptRunner& r, const ScriptWords& w) {
             std::vector<Point> cells;
             for (size_t i = 0; i + 1 < w.size(); i += 2) cells.push_back({Number(w[i]), Number(w[i + 1])});
             return r.Drag(cells);
         }},
        {"undo", "undo [N]", false, OptionalCount,
         [](ScriptRunner& r, const ScriptWords& w) { return Steps(r, w, true); }},
        {"redo", "redo [N]", false, OptionalCount,
         [](ScriptRunner& r, const ScriptWords& w) { return Steps(r, w, false); }},
        {"new-group", "new-group W H", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) {
             // Tested before the answers are queued, so none are prepared for a dialog that can't
             // open.
             if (!r.editor().CommandEnabled(kCmdAddGroup)) return r.Fail("\"Add Group\" is greyed here");
             r.answers().AnswerDialog(kNewGroupDialog, {DialogStep::Text(kNewGroupWidth, w[0]),
                                             DialogStep::Text(kNewGroupHeight, w[1]), DialogStep::Click(kDialogOk)});
             return r.MenuCommand(kCmdAddGroup, "Add Group");
         }},
        {"delete-group", "delete-group", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) { return r.MenuCommand(kCmdDeleteGroup, "Delete Group"); }},
        {"add-sprite", "add-sprite FILE", true,
         [](const ScriptWords& w) -> std::string { return w.empty() ? "a file name expected" : ""; },
         [](ScriptRunner& r, const ScriptWords& w) {
             if (!r.editor().CommandEnabled(kCmdAddSprite)) return r.Fail("\"Add Sprite\" is greyed here");
             // The file name has to be waiting before the command asks for it.
             r.answers().AnswerFile(w[0]);
             return r.MenuCommand(kCmdAddSprite, "Add Sprite");
         }},
        {"delete-sprite", "delete-sprite", false, Numbers(0),
         [](ScriptRunner& r, const ScriptWords&) {
             // Gives the reason for object 0, or no current object, while the command is enabled;
             // when it is greyed, the test is skipped and the outcome is left to MenuCommand.
             if (r.editor().CommandEnabled(kCmdDeleteSprite) && r.editor().state().currentSprite <= 0)
                 return r.Fail("object 0 stands for no sprite and can't be deleted");
             return r.MenuCommand(kCmdDeleteSprite, "Delete Sprite");
         }},
        {"resize", "resize W H", false, Numbers(2),
         [](ScriptRunner& r, const ScriptWords& w) {
             const MapGrid& map = r.editor().project.mapData;
             r.answers().AnswerDialog(kResizeDialog, {DialogStep::Text(kResizeNewWidth, w[0]),
                                             DialogStep::Text(kResizeNewHeight, w[1]), DialogStep::Click(kDialogOk)});
             // A crop is answered Yes, as --yes does.
             if (unsigned(Number(w[0])) < map.Width() || unsigned(Number(w[1])) < map.Height()) r.answers().AnswerYes();
             return r.MenuCommand(kCmdResizeMap, "Resize Map");
         }},
        {"print", "print cell X Y|values X Y|modified|history|selection", false,
         [](const ScriptWords& w) -> std::string {
             if (w.size() == 1 && (w[0] == "modified" || w[0] == "history" || w[0] == "selection")) return {};
             if (!w.empty() && (w[0] == "cell" || w[0] == "values"))
                 return Numbers(2)(ScriptWords(w.begin() + 1, w.end()));
             return "cell X Y, values X Y, modified, history or selection expected";
         },
         [](ScriptRunner& r, const ScriptWords& w) {
             const History& history = r.editor().history;
             if (w[0] == "cell") return PrintCell(r, Number(w[1]), Number(w[2]));
             if (w[0] == "values") return PrintValues(r, Number(w[1]), Number(w[2]));
             if (w[0] == "selection") return PrintSelection(r);
             if (w[0] == "modified") {
                 r.out() << (r.editor().project.modified.IsModified() ? "yes" : "no") << "\n";
                 return true;
             }
             // Only "history" is left at this point, the other words having returned above; undo
             // names are printed before redo names.
             for (const std::string& name : history.UndoNames()) r.out() << "undo " << name << "\n";
             for (const std::string& name : history.RedoNames()) r.out() << "redo " << name << "\n";
             return true;
         }},
    };
}

}  // namespace

// Leaves value untouched on failure, so callers that go on regardless keep what they started with.
bool ScriptNumber(const std::string& word, int& value) {
    // INT32_MAX has ten digits, so longer words are refused up front and v can't overflow. Leading
    // zeros count towards the length: 00000000001 is refused although it is 1.
    if (word.empty() || word.size() > 10) return false;
    int64_t v = 0;
    for (char c : word) {
        // Digits only: a sign, a space or a 0x prefix fails, so an accepted number is never
        // negative.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // Catches the ten-digit words that are too big: 2147483647 passes and 2147483648 doesn't.
    if (v > INT32_MAX) return false;
    value = int(v);
    return true;
}

const std::vector<ScriptLineKind>& ScriptLineKinds() {
    // Built on the first call and kept until the program ends, so references to the entries stay
    // valid.
    static const std::vector<ScriptLineKind> kinds = [] {
        std::vector<ScriptLineKind> all = MakeKinds();
        // The region lines after the lines of painting, before print.
        std::vector<ScriptLineKind> regions = RegionKinds();
        // end() - 1 is the place of print, which holds only while MakeKinds keeps print as its
        // last entry.
        all.insert(all.end() - 1, regions.begin(), regions.end());
        return all;
    }();
    return kinds;
}

}  // namespace qnm
