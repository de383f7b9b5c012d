/*
 * Builds a small dialog whose version label starts as a placeholder until Init writes the real
 * number, and maps its two closing commands to results.
 */
#include "settings/about_box.h"

#include "platform/ids.h"
#include "platform/text.h"

namespace qnm {
namespace {
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 3;
constexpr int kVersionPatch = 1;
}  // namespace

AboutBox::AboutBox() : Dialog(kAboutDlg, "About...") {
    AddControl(kAboutName, ControlKind::Label, "Quenmark");
    AddControl(kAboutLine, ControlKind::Label, "Tile maps for Sega Mega Drive games");
    AddControl(kAboutVersion, ControlKind::Label, "0.0");
    AddControl(kAboutSite, ControlKind::Label, kSiteAddress);
    AddControl(IDOK, ControlKind::DefaultButton, "OK");
}

void AboutBox::Init() { SetText(kAboutVersion, Fmt("%d.%d.%d", kVersionMajor, kVersionMinor, kVersionPatch)); }

DialogAction AboutBox::Command(int controlId, int) {
    if (controlId == IDOK) return DialogAction::EndOk;
    // The constructor adds no Cancel button, so this answers a closing command that comes from
    // elsewhere.
    if (controlId == IDCANCEL) return DialogAction::EndCancel;
    return DialogAction::Stay;
}

}  // namespace qnm
