#pragma once
// The "Export options" dialog: which layers the export writes. Properties is always
// checked and cannot be changed; Field B, Field A, Sprites, Flags and Specials are chosen. For
// the dialects that write the game data (GNU as, GCC) it also takes that data's options: the
// tile base, the order of the name tables and whether mirrored tiles share their VRAM tile.

#include "platform/dialog.h"
#include <string>
#include <vector>

#include "platform/ids.h"
#include "platform/person.h"

namespace qnm {

class IncludeExport;

// The choices of the name tables' order, in PlaneOrder order: "rows", "columns".
const std::vector<std::string>& OrderChoices();

// Check boxes, one per layer in export order.
class ExportDialog : public Dialog {
public:
    // The owner outlives the dialog; OK stores the boxes into its chosenLayers.
    // person hears a refused tile base; both outlive the dialog.
    ExportDialog(IncludeExport& owner, Person& person);
    // Sets the boxes from the owner's options (SetExportOption).
    void Init() override;
    // OK stores the boxes (GetExportOption) and ends, unless a tile base outside 1 to 2047
    // keeps the dialog open after "Tile base %u is not from 1 to 2047" (caption "Warning");
    // Cancel ends leaving the options alone.
    DialogAction Input(int field, FieldInput input) override;

private:
    IncludeExport& owner_;
    Person& person_;
};

}  // namespace qnm
