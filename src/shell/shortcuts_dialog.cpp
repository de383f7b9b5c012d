/*
 * Builds the keyboard shortcuts list as plain text and shows it in a read-only dialog.
 * ShortcutsText goes through the menus and looks up the keys of each item in KeyBindings(), so the
 * list follows those tables and needs no copy of them. Keys whose command is in no menu come next,
 * with names from NameOfKeyOnly, and the fixed pointer actions close the text. The dialog fills
 * its list with this text in Init.
 */
#include "shell/shortcuts_dialog.h"

#include <utility>
#include <vector>

#include "platform/ids.h"
#include "shell/command_table.h"

namespace qnm {
namespace {

// A menu item's text as a person reads it: without its mnemonic marks and its key.
std::string ItemName(const char* text) {
    // "&Save\tCtrl+S" becomes "Save": reading stops at the tab. Each "&" is dropped, a doubled one
    // included.
    std::string name;
    for (const char* c = text; *c && *c != '\t'; ++c)
        if (*c != '&') name += *c;
    return name;
}

// Keys that run no menu item, and what they do.
std::string NameOfKeyOnly(int command) {
    // A key bound to a command that is in no menu needs a case here, or its line shows the key
    // with no description.
    switch (command) {
        case kCmdKeypadPlus: return "Next item of the tile pane";
        case kCmdKeypadMinus: return "Previous item of the tile pane";
        default: return "";
    }
}

// What the pointer and the wheel do, in the list's two columns.
const std::vector<std::pair<const char*, const char*>>& PointerActions() {
    static const std::vector<std::pair<const char*, const char*>> actions = {
        {"Click, drag", "What the mode does on the map: Info picks, Edit paints, Delete erases"},
        {"Ctrl+click, Ctrl+drag", "Pick the tile under the pointer (Ctrl held shows the pipette)"},
        {"Wheel", "Scroll the map up and down, the tile pane by rows"},
        {"Shift+wheel", "Scroll the map across"},
        {"Ctrl+wheel", "Zoom the map about the pointer; over the tile pane, its tiles' size"},
        {"Right click", "The menu of the map or of the tile pane"},
        {"Drag the splitter", "Widen the tile pane"},
    };
    return actions;
}

// One line: the key padded to a column, then what it does.
std::string Line(const std::string& key, const std::string& what) {
    constexpr size_t kColumn = 24;
    std::string line = "  " + key;
    // The two leading blanks count towards the column: "  Ctrl+S" is 8 long and gets 16 blanks.
    // Text that reaches the column still gets one, so key and description never touch.
    line.append(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
    return line + what + "\n";
}

}  // namespace

std::string KeyText(bool ctrl, bool shift, bool keypad, const std::string& key) {
    return std::string(ctrl ? "Ctrl+" : "") + (shift ? "Shift+" : "") + (keypad ? "Keypad " : "") + key;
}

std::string ShortcutsText() {
    std::string text;
    // Returns every key bound to the command, in table order; an item with two keys gets two
    // lines, and one with none gets no line.
    auto keysOf = [](int command) {
        std::vector<std::string> keys;
        for (const KeyBinding& k : KeyBindings())
            if (k.command == command) keys.push_back(KeyText(k.ctrl, k.shift, k.keypad, k.key));
        return keys;
    };
    std::vector<int> listed;
    for (const Menu& menu : MenuBar()) {
        std::string lines;
        for (const MenuItem& item : menu.items) {
            if (item.command <= 0) continue;
            for (const std::string& key : keysOf(item.command)) lines += Line(key, ItemName(item.text));
            // Recorded even when the item has no key, since the list answers which commands the
            // menus hold. The search for other keys below relies on it being complete.
            listed.push_back(item.command);
        }
        // A menu in which no item has a key is left out, heading included.
        if (!lines.empty()) text += ItemName(menu.title) + "\n" + lines + "\n";
    }
    std::string others;
    for (const KeyBinding& k : KeyBindings()) {
        bool inMenu = false;
        for (int id : listed) inMenu = inMenu || id == k.command;
        if (!inMenu) others += Line(KeyText(k.ctrl, k.shift, k.keypad, k.key), NameOfKeyOnly(k.command));
    }
    if (!others.empty()) text += "Other keys\n" + others + "\n";
    text += "Mouse\n";
    for (const auto& [what, does] : PointerActions()) text += Line(what, does);
    return text;
}

ShortcutsDialog::ShortcutsDialog() : Dialog(kShortcutsDialog, "Keyboard Shortcuts") {
    AddControl(kShortcutsList, ControlKind::ReadOnlyEdit);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
}

void ShortcutsDialog::Init() { SetText(kShortcutsList, ShortcutsText()); }

// Both ids close the dialog, whatever kind of input arrives; input from the list itself leaves it
// open.
DialogAction ShortcutsDialog::Input(int field, FieldInput) {
    if (field == kDialogOk) return DialogAction::EndOk;
    if (field == kDialogCancel) return DialogAction::EndCancel;
    return DialogAction::Stay;
}

}  // namespace qnm
