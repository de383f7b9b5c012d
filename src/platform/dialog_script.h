#pragma once
// Plays a dialog from a list of steps: what a person would type, tick, choose and press.
// The console tool answers its dialogs this way, and the tests script theirs.

#include <string>
#include <vector>

#include "platform/dialog.h"

namespace qnm {

struct DialogStep {
    enum class Kind { SetText, SetChecked, Select, Press } kind = Kind::Press;
    int control = 0;
    std::string text;
    bool checked = false;
    int index = -1;

    static DialogStep Text(int id, std::string t) { return {Kind::SetText, id, std::move(t), false, -1}; }
    static DialogStep Check(int id, bool on) { return {Kind::SetChecked, id, {}, on, -1}; }
    static DialogStep Choose(int id, int i) { return {Kind::Select, id, {}, false, i}; }
    static DialogStep Click(int id) { return {Kind::Press, id, {}, false, -1}; }
};

// Runs Init and then the steps. Selecting a combo item sends its selection-change command,
// as the control would; pressing sends a click. A step on a disabled control does nothing.
// Returns kDialogOk or kDialogCancel when the dialog ended, or kDialogCancel when the steps ran out first
// (as if the person closed it), with *ranOut set.
int PlayDialog(Dialog& dialog, const std::vector<DialogStep>& steps, bool* ranOut = nullptr);

}  // namespace qnm
