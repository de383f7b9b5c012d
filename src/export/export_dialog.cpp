/*
 * Lets a person edit the options of an IncludeExport. The constructor adds the controls, Init
 * fills them from the owner, and OK hands them back through GetExportOption. The owner's format
 * decides both which game data controls are shown and whether the tile base is checked.
 */
#include "export/export_dialog.h"

#include "export/include_export.h"
#include "export/name_table.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

// A choice's position stands for its PlaneOrder value, so the two orders must change together. The
// static list keeps the returned reference valid.
const std::vector<std::string>& OrderChoices() {
    static const std::vector<std::string> choices = {"rows", "columns"};
    return choices;
}

ExportDialog::ExportDialog(IncludeExport& owner, Person& person)
    : Dialog(kExportDialog, "Export options"), owner_(owner), person_(person) {
    // Labels take negative ids of their own, which lets Init hide -3, -4 and -5 along with the
    // controls they describe.
    AddControl(-1, ControlKind::Label, "Export Layers");
    AddControl(kExportFieldB, ControlKind::CheckBox, "Field B");
    AddControl(kExportFieldA, ControlKind::CheckBox, "Field A");
    AddControl(kExportSprites, ControlKind::CheckBox, "Sprites");
    AddControl(kExportProperties, ControlKind::CheckBox, "Properties");
    AddControl(-2, ControlKind::Label, "Export Specials");
    AddControl(kExportFlags, ControlKind::CheckBox, "Flags");
    AddControl(kExportSpecials, ControlKind::CheckBox, "Specials");
    AddControl(-3, ControlKind::Label, "Game data");
    AddControl(-4, ControlKind::Label, "Tile base");
    AddControl(kExportTileBase, ControlKind::NumberEdit);
    AddControl(-5, ControlKind::Label, "Name tables in");
    AddControl(kExportOrder, ControlKind::Combo);
    AddControl(kExportVramDedupe, ControlKind::CheckBox, "Mirrored tiles share VRAM");
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
    // Properties is written on every export; the others, Flags and Specials included, are the
    // person's choice.
    SetEnabled(kExportProperties, false);
}

void ExportDialog::Init() {
    // The combo gets its items before SetExportOption sets the controls, so that a selection has
    // entries to refer to.
    Control(kExportOrder).items = OrderChoices();
    owner_.SetExportOption(*this);
    // The game data's options are there only for the dialects that write it.
    const bool game = WritesGameData(owner_.Format());
    for (int id : {-3, -4, int(kExportTileBase), -5, int(kExportOrder), int(kExportVramDedupe)}) SetShown(id, game);
}

DialogAction ExportDialog::Input(int field, FieldInput) {
    if (field == kDialogOk) {
        // A format without game data hides the tile base, so its text must not keep the dialog
        // open.
        if (WritesGameData(owner_.Format())) {
            const unsigned base = ParseUnsigned(Text(kExportTileBase));
            // 1 and 2047 pass, 0 and 2048 do not. Staying returns before GetExportOption, so a
            // refused base stores none of the options.
            if (base < 1 || base >= kNameTableTiles) {
                ShowWarning(person_, Fmt("Tile base %u is not from 1 to %u", base, kNameTableTiles - 1));
                return DialogAction::Stay;
            }
        }
        owner_.GetExportOption(*this);
        return DialogAction::EndOk;
    }
    if (field == kDialogCancel) return DialogAction::EndCancel;
    // Other fields need no reaction here, as the controls are read together on OK.
    return DialogAction::Stay;
}

}  // namespace qnm
