/*
 * Asks for an item number and passes it to the Accept callback given at construction. Init fills
 * the field, and Input acts on the two buttons, calling the callback before the dialog ends.
 */
#include "shell/go_to_dialog.h"

#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

GoToDialog::GoToDialog(const std::string& what, int count, int current, Person& person, Accept accept)
    : Dialog(kGoToDialog, "Go to " + what), count_(count), current_(current), person_(person), accept_(std::move(accept)) {
    AddControl(-1, ControlKind::Label, what + " number");
    AddControl(kGoToNumber, ControlKind::NumberEdit);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

// A negative current, meaning none, starts the field at 0.
void GoToDialog::Init() { SetText(kGoToNumber, std::to_string(current_ < 0 ? 0 : current_)); }

DialogAction GoToDialog::Input(int field, FieldInput) {
    if (field == kDialogCancel) return DialogAction::EndCancel;
    if (field != kDialogOk) return DialogAction::Stay;
    bool number = false;
    const unsigned n = ParseUnsigned(Text(kGoToNumber), &number);
    // n is unsigned, so one comparison covers the range: with count_ 5, 4 passes and 5 warns.
    if (!number || n >= unsigned(count_)) {
        ShowWarning(person_, Fmt("Choose a number from 0 to %d", count_ - 1));
        return DialogAction::Stay;
    }
    accept_(int(n));
    return DialogAction::EndOk;
}

}  // namespace qnm
