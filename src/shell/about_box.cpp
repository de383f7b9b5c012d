#include "shell/about_box.h"

#include "platform/ids.h"
#include "platform/version.h"

namespace qnm {

AboutBox::AboutBox(Port& port, std::string manual) : Dialog(kAboutDialog, "About..."), port_(port) {
    AddControl(kAboutName, ControlKind::Label, "Quenmark");
    AddControl(kAboutLine, ControlKind::Label, "Tile maps for Sega Mega Drive games");
    AddControl(kAboutVersion, ControlKind::Label, "0.0");
    AddControl(kAboutSite, ControlKind::Label, std::move(manual));
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
}

void AboutBox::Init() { SetText(kAboutVersion, kProgramVersion); }

DialogAction AboutBox::Input(int field, FieldInput) {
    if (field == kDialogOk) return DialogAction::EndOk;
    if (field == kDialogCancel) return DialogAction::EndCancel;
    if (field == kAboutSite) {
        // The manual's window is not a child of the box: the box goes so the manual can be read.
        port_.ShowHelp(Control(kAboutSite).label);
        return DialogAction::EndOk;
    }
    return DialogAction::Stay;
}

}  // namespace qnm
