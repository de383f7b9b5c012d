/*
 * Runs a dialog without a screen, feeding it steps until its Input ends it or the steps run out.
 */
#include "platform/dialog_script.h"

#include "platform/ids.h"

namespace qnm {

int PlayDialog(Dialog& dialog, const std::vector<DialogStep>& steps, bool* ranOut) {
    if (ranOut) *ranOut = false;
    dialog.Init();
    for (const DialogStep& s : steps) {
        // Only a control the dialog has can be skipped as disabled; a press of an id it never
        // added still reaches Input.
        if (dialog.Has(s.control) && !dialog.Enabled(s.control)) continue;
        DialogAction action = DialogAction::Stay;
        switch (s.kind) {
            case DialogStep::Kind::SetText:
                // Typing and ticking only change the field; the dialog gets no Input for them.
                dialog.SetText(s.control, s.text);
                break;
            case DialogStep::Kind::SetChecked:
                dialog.SetChecked(s.control, s.checked);
                break;
            case DialogStep::Kind::Select:
                // Stored before Input, so the dialog's handler already reads the new selection.
                dialog.SetSelection(s.control, s.index);
                action = dialog.Input(s.control, FieldInput::Chosen);
                break;
            case DialogStep::Kind::Press:
                action = dialog.Input(s.control, FieldInput::Pressed);
                break;
        }
        if (action == DialogAction::EndOk) return kDialogOk;
        if (action == DialogAction::EndCancel) return kDialogCancel;
    }
    if (ranOut) *ranOut = true;
    return kDialogCancel;
}

}  // namespace qnm
