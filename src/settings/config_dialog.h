#pragma once
// The Configuration dialog: output format, the "global" option of the assembler
// formats and the grid and selection colour. OK copies the choices into the record; Cancel
// leaves it as it was, even after a colour was chosen.

#include <cstdint>

#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/configuration.h"

namespace qnm {

class ConfigDialog : public Dialog {
public:
    // Both outlive the dialog; the port runs the colour chooser.
    ConfigDialog(Configuration& configuration, Port& port);

    // Fills the combo box, selects the format, ticks "global" and takes up the colour.
    void Init() override;
    // What the dialog does with an input: a new format chosen, the colour button, OK, Cancel.
    DialogAction Input(int field, FieldInput input) override;

    // Enables "global" when the low byte of code names an assembler format (0 or 1) and
    // disables it otherwise; its check mark stays as it is.
    void EnableGlobalFor(int code);
    // Paints the colour button: rect of target filled with the colour being edited.
    void PaintColourButton(Surface& target, const Rect& rect) const;

    // The colour being edited while the dialog is open, as the settings keep it (0x00BBGGRR).
    uint32_t editedColour = 0;

private:
    Configuration& configuration_;
    Port& port_;
};

}  // namespace qnm
