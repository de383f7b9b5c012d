/*
 * Asks for a group's size and passes it to the accept callback once it has cleared three checks. A
 * refused size gets a message box and keeps the dialog open with the typed text in place, so the
 * callback runs at most once per OK and never with a refused size.
 */
#include "document/dialogs/new_group_dialog.h"

#include "platform/ids.h"
#include "platform/text.h"

namespace qnm {
namespace {
// A group's width and height are stored in 16 bits.
constexpr unsigned kMaxGroupSide = 65535;
}  // namespace

NewGroupDialog::NewGroupDialog(const Project& project, Person& person, Accept accept)
    : Dialog(kNewGroupDialog, "New Group..."), project_(project), person_(person), accept_(std::move(accept)) {
    AddControl(-1, ControlKind::Label, "SizeH");
    AddControl(kNewGroupWidth, ControlKind::NumberEdit);
    AddControl(-2, ControlKind::Label, "SizeV");
    AddControl(kNewGroupHeight, ControlKind::NumberEdit);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void NewGroupDialog::Init() {
    SetText(kNewGroupWidth, "1");
    SetText(kNewGroupHeight, "1");
}

DialogAction NewGroupDialog::Input(int field, FieldInput) {
    if (field == kDialogCancel) return DialogAction::EndCancel;
    if (field != kDialogOk) return DialogAction::Stay;
    const unsigned w = ParseUnsigned(Text(kNewGroupWidth));
    const unsigned h = ParseUnsigned(Text(kNewGroupHeight));
    bool refused = false;
    // A zero side does not stop the next check: 0 x 40 on a 32 x 32 map brings up both warnings,
    // one after the other.
    if (w == 0 || h == 0) {
        person_.MessageBox("Group must be at least 1x1", "Warning", Icon::Warning);
        refused = true;
    }
    // A side equal to the map's is refused too, so a map 32 cells wide takes groups of up to 31,
    // and a map one cell wide or high takes none.
    if (w >= project_.mapData.Width() || h >= project_.mapData.Height()) {
        person_.MessageBox("Group can't be bigger than map!", "Warning", Icon::Warning);
        refused = true;
    }
    // This matters only on maps more than 65536 cells wide or high, since the check before it
    // already holds smaller ones below the limit.
    if (!refused && (w > kMaxGroupSide || h > kMaxGroupSide)) {
        person_.MessageBox(Fmt("Group can't be bigger than %ux%u", kMaxGroupSide, kMaxGroupSide), "Warning",
                         Icon::Warning);
        refused = true;
    }
    if (refused) return DialogAction::Stay;
    accept_(int(w), int(h));
    return DialogAction::EndOk;
}

}  // namespace qnm
