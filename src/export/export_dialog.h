#pragma once
// The "Export options" dialog: which layers the export writes. Properties is always
// checked and cannot be changed; Field B, Field A, Sprites, Flags and Specials are chosen.

#include "platform/dialog.h"
#include "platform/ids.h"

namespace qnm {

class IncludeExport;

// Check boxes, one per layer in export order.
class ExportDialog : public Dialog {
public:
    // The owner outlives the dialog; OK stores the boxes into its chosenLayers.
    explicit ExportDialog(IncludeExport& owner);
    // Sets the boxes from the owner's options (SetExportOption).
    void Init() override;
    // OK stores the boxes (GetExportOption) and ends; Cancel ends leaving the options alone.
    DialogAction Input(int field, FieldInput input) override;

private:
    IncludeExport& owner_;
};

}  // namespace qnm
