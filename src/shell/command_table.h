#pragma once
// The menu bar and the keys: every command's item (its text as the menu shows it, with its key
// after a tab) in its menu, and the keys that run commands. The window builds its menus and
// reads its keys from here; the editor says, for each command, whether its item is enabled,
// checked or given another text (Editor::CommandEnabled and the rest). A new command with a key
// is one id (platform/ids.h), one row here and its case in the editor.

#include <string>
#include <vector>

namespace qnm {

// The recent projects' items are a pop-up of their own inside the File menu.
constexpr int kRecentProjectsMenu = -1;

struct MenuItem {
    int command = 0;  // 0 for a separator, kRecentProjectsMenu for the recent projects
    const char* text = "";
    bool checkable = false;
    // The pop-up inside the menu the item sits in (items in a row with the same title share
    // one), or null for the menu itself.
    const char* within = nullptr;
};

struct Menu {
    const char* title;
    std::vector<MenuItem> items;
};

// The menus in menu-bar order (kMenuFile, kMenuEdit, ...).
const std::vector<Menu>& MenuBar();

// A key that runs a command: a key name as a key sequence writes it ("N", "Z", "+"), with Ctrl
// and Shift as given and no other modifier; keypad keys only from the keypad.
struct KeyBinding {
    int command;
    const char* key;
    bool ctrl = false;
    bool shift = false;
    bool keypad = false;
};
const std::vector<KeyBinding>& KeyBindings();

}  // namespace qnm
