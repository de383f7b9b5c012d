/*
 * Asks for a group's width and height and hands them to the group library once they pass. Init
 * fills both fields; Command answers the buttons: Cancel ends the dialog, while OK parses and
 * checks the sizes, then stays open after a warning or calls AddGroup and closes.
 */
#include "tilepane/new_group_dialog.h"

#include "platform/ids.h"
#include "platform/text.h"
#include "tilepane/group_library.h"

namespace qnm {
namespace {
// A group's width and height are stored in 16 bits.
constexpr unsigned kMaxGroupSide = 65535;
}  // namespace

NewGroupDialog::NewGroupDialog(const Project& project, Port& port, GroupLibrary& groups)
    : Dialog(1536, "New Group..."), project_(project), port_(port), groups_(groups) {
    AddControl(-1, ControlKind::Label, "SizeH");
    AddControl(kNewGroupWidth, ControlKind::NumberEdit);
    AddControl(-2, ControlKind::Label, "SizeV");
    AddControl(kNewGroupHeight, ControlKind::NumberEdit);
    AddControl(IDOK, ControlKind::DefaultButton, "OK");
    AddControl(IDCANCEL, ControlKind::Button, "Cancel");
}

void NewGroupDialog::Init() {
    SetText(kNewGroupWidth, "1");
    SetText(kNewGroupHeight, "1");
}

DialogAction NewGroupDialog::Command(int controlId, int) {
    if (controlId == IDCANCEL) return DialogAction::EndCancel;
    if (controlId != IDOK) return DialogAction::Stay;
    const unsigned w = ParseUnsigned(Text(kNewGroupWidth));
    const unsigned h = ParseUnsigned(Text(kNewGroupHeight));
    bool refused = false;
    if (w == 0 || h == 0) {
        port_.MessageBox("Group must be at least 1x1", "Warning", Icon::Warning);
        refused = true;
    }
    // A side equal to the map's is refused too: on a 64x32 map the largest group is 63x31. The
    // zero check above does not end the method, so one OK can bring up both warnings.
    if (w >= project_.mapHeader.width || h >= project_.mapHeader.height) {
        port_.MessageBox("Group can't be bigger than map!", "Warning", Icon::Warning);
        refused = true;
    }
    if (!refused && (w > kMaxGroupSide || h > kMaxGroupSide)) {
        port_.MessageBox(Fmt("Group can't be bigger than %ux%u", kMaxGroupSide, kMaxGroupSide), "Warning",
                         Icon::Warning);
        refused = true;
    }
    if (refused) return DialogAction::Stay;
    // Both sizes are 1 to 65535 here, so the casts keep them. The dialog closes even when the
    // store can't grow; AddGroup reports that itself.
    groups_.AddGroup(int(w), int(h));
    return DialogAction::EndOk;
}

}  // namespace qnm
