#pragma once
// The About box (dialog 1280): the program's name, its version, a line about it and the web
// site, whose address the window shows as a link that opens it.

#include "platform/dialog.h"

namespace qnm {

enum AboutControl : int {
    kAboutDlg = 1280,
    kAboutName = -1,
    kAboutLine = -2,
    kAboutVersion = 20480,
    kAboutSite = 20481,
};

class AboutBox : public Dialog {
public:
    // The controls as the resource has them: the version still reads "0.0".
    AboutBox();
    // Writes the version, 0.3.1, into control 20480.
    void Init() override;
    // OK and Cancel end the box with their code; every other command keeps it open.
    DialogAction Command(int controlId, int notifyCode) override;

    // The text of the link control: the address a click on it opens.
    static constexpr const char* kSiteAddress = "https://quenmark.example.org";
};

}  // namespace qnm
