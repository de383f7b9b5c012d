/*
 * Shows the map's present size beside two editable fields and resizes the map through its owner, a
 * MapResize. On OK the numbers go to AcceptMapSize first, and ResizeTo runs only if that agrees.
 * The dialog reads the project through the owner and stores no size itself.
 */
#include "document/dialogs/resize_map_dialog.h"

#include <string>

#include "platform/text.h"

namespace qnm {

ResizeMapDialog::ResizeMapDialog(MapResize& owner) : Dialog(kResizeDialog, "Change size map"), owner_(owner) {
    AddControl(-1, ControlKind::Label, "Old SizeH:");
    AddControl(kResizeOldWidth, ControlKind::Label, "osizeH_val");
    AddControl(-2, ControlKind::Label, "Old SizeV:");
    AddControl(kResizeOldHeight, ControlKind::Label, "osizeV_val");
    AddControl(-3, ControlKind::Label, "New SizeH:");
    AddControl(kResizeNewWidth, ControlKind::NumberEdit);
    AddControl(-4, ControlKind::Label, "New SizeV:");
    AddControl(kResizeNewHeight, ControlKind::NumberEdit);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::DefaultButton, "Cancel");
}

// The new size starts equal to the old one, so someone who wants to change one side can leave the
// other field alone.
void ResizeMapDialog::Init() {
    const std::string w = std::to_string(owner_.project().mapData.Width());
    const std::string h = std::to_string(owner_.project().mapData.Height());
    SetText(kResizeOldWidth, w);
    SetText(kResizeNewWidth, w);
    SetText(kResizeOldHeight, h);
    SetText(kResizeNewHeight, h);
}

DialogAction ResizeMapDialog::Input(int field, FieldInput) {
    if (field == kDialogCancel) return DialogAction::EndCancel;
    if (field != kDialogOk) return DialogAction::Stay;
    const unsigned w = ParseUnsigned(Text(kResizeNewWidth));
    const unsigned h = ParseUnsigned(Text(kResizeNewHeight));
    // The check must stay ahead of ResizeTo, which receives the numbers exactly as they were
    // parsed.
    if (!AcceptMapSize(owner_.port(), owner_.project(), w, h)) return DialogAction::Stay;
    owner_.ResizeTo(w, h);
    return DialogAction::EndOk;
}

}  // namespace qnm
