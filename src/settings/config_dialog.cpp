/*
 * Edits a configuration record through dialog controls. Init copies the record into the controls
 * and editedColour, Input reacts to the person's choices, and the OK branch alone writes back.
 * Init therefore has to run before OK, which would otherwise store colour 0 and unfilled controls.
 */
#include "settings/config_dialog.h"

#include "platform/ids.h"

namespace qnm {

ConfigDialog::ConfigDialog(Configuration& configuration, Port& port)
    : Dialog(kConfigDialog, "Configuration"), configuration_(configuration), port_(port) {
    AddControl(-1, ControlKind::Label, "Output format :");
    AddControl(kConfigFormat, ControlKind::Combo);
    AddControl(kConfigGlobal, ControlKind::CheckBox, "global");
    AddControl(-2, ControlKind::Label, "Select/Grid color :");
    AddControl(kConfigColor, ControlKind::Button);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void ConfigDialog::Init() {
    DialogControl& combo = Control(kConfigFormat);
    // Cleared first so that a second Init does not list the formats twice. Added in code order, an
    // item's index is its format code.
    combo.items.clear();
    for (int i = 0; i < kFormatCount; ++i) combo.items.push_back(FormatName(i));
    SetSelection(kConfigFormat, configuration_.format < kFormatCount ? configuration_.format : -1);
    SetChecked(kConfigGlobal, configuration_.option != 0);
    EnableGlobalFor(configuration_.format);
    editedColour = configuration_.color;
}

void ConfigDialog::EnableGlobalFor(int code) {
    // A code of -1, meaning no selection, masks to 255 and so disables the box.
    const int format = code & 0xFF;
    SetEnabled(kConfigGlobal, format == kFormatXgcc || format == kFormatSgcc);
}

void ConfigDialog::PaintColourButton(Surface& target, const Rect& rect) const {
    target.FillRect(rect, FromBgr(editedColour));
}

DialogAction ConfigDialog::Input(int field, FieldInput input) {
    switch (field) {
        case kConfigFormat:
            if (input == FieldInput::Chosen) EnableGlobalFor(Selection(kConfigFormat));
            return DialogAction::Stay;
        case kConfigColor:
            // An empty result keeps the edited colour and skips the redraw.
            if (auto chosen = port_.ChooseColour(editedColour)) {
                editedColour = *chosen;
                Redraw(kConfigColor);
            }
            return DialogAction::Stay;
        case kDialogOk: {
            // Read even while disabled, so a "global" setting survives a visit to C or Drelnix.
            configuration_.option = Checked(kConfigGlobal) ? 1 : 0;
            // No selection only arises from a code that was never valid; it falls back to 0.
            const int selection = Selection(kConfigFormat);
            // The range is tested before the narrowing, since -1 as a uint8_t would be stored as
            // 255.
            configuration_.format = uint8_t(selection >= 0 && selection < kFormatCount ? selection : kFormatXgcc);
            configuration_.color = editedColour;
            return DialogAction::EndOk;
        }
        case kDialogCancel: return DialogAction::EndCancel;
        default: return DialogAction::Stay;
    }
}

}  // namespace qnm
