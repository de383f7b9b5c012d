#pragma once
// The About box: the program's name, its version, a line about it and the
// address of the bundled manual, which the window shows as a link: following it (a click, or
// Enter while it has the focus) closes the box and opens the manual in the program's own
// manual window.

#include <string>

#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"

namespace qnm {

class AboutBox : public Dialog {
public:
    // The controls as the resource has them: the version still reads "0.0", the link holds
    // manual (the manual's first page). port shows the manual; it outlives the box.
    AboutBox(Port& port, std::string manual);
    // Writes the version (0.3.1) into its field.
    void Init() override;
    // OK and Cancel end the box with their code; the link opens the manual and ends the box
    // with kDialogOk; every other command keeps it open.
    DialogAction Input(int field, FieldInput input) override;

private:
    Port& port_;
};

}  // namespace qnm
