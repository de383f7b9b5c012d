#include "export/export_dialog.h"

#include "export/include_export.h"
#include "platform/ids.h"

namespace qnm {

ExportDialog::ExportDialog(IncludeExport& owner) : Dialog(kExportDialog, "Export options"), owner_(owner) {
    AddControl(-1, ControlKind::Label, "Export Layers");
    AddControl(kExportFieldB, ControlKind::CheckBox, "Field B");
    AddControl(kExportFieldA, ControlKind::CheckBox, "Field A");
    AddControl(kExportSprites, ControlKind::CheckBox, "Sprites");
    AddControl(kExportProperties, ControlKind::CheckBox, "Properties");
    AddControl(-2, ControlKind::Label, "Export Specials");
    AddControl(kExportFlags, ControlKind::CheckBox, "Flags");
    AddControl(kExportSpecials, ControlKind::CheckBox, "Specials");
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
    // Properties is written on every export; the others, Flags and Specials included, are the
    // person's choice.
    SetEnabled(kExportProperties, false);
}

void ExportDialog::Init() {
    owner_.SetExportOption(*this);
}

DialogAction ExportDialog::Input(int field, FieldInput) {
    if (field == kDialogOk) {
        owner_.GetExportOption(*this);
        return DialogAction::EndOk;
    }
    if (field == kDialogCancel) return DialogAction::EndCancel;
    return DialogAction::Stay;
}

}  // namespace qnm
