#pragma once
// "?" > Keyboard Shortcuts: every key of the command table, menu by menu with the item each
// runs, the keys without a menu item, and what the mouse does over the map and the tile pane.
// The list is made from the command table itself, so a key added there shows here.

#include <string>

#include "platform/dialog.h"

namespace qnm {

// A key as the list writes it: "Ctrl+Shift+S", "V", "Keypad +", "F1".
std::string KeyText(bool ctrl, bool shift, bool keypad, const std::string& key);

// The whole list, one shortcut a line (the key, then what it does), under a heading per menu.
std::string ShortcutsText();

class ShortcutsDialog : public Dialog {
public:
    ShortcutsDialog();
    void Init() override;
    DialogAction Input(int field, FieldInput input) override;
};

}  // namespace qnm
