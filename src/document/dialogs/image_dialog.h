#pragma once
// The dialog of New Map from Image and Add Tiles from Image: a PNG file, typed
// or chosen with "Choose", how duplicate tiles are treated and, for a new map, the layer the
// tiles go on.

#include <functional>
#include <optional>
#include <string>

#include "document/model/records.h"
#include "document/operations/tile_dedupe.h"
#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"

namespace qnm {

// The choices of the duplicate combo, in DedupeMode order, and of the layer combo (Field B, Field A).
const std::vector<std::string>& DedupeChoices();
const std::vector<std::string>& LayerChoices();

class ImageDialog : public Dialog {
public:
    // What OK does with the choices: true when it succeeded and the dialog ends; false (after
    // its message) leaves the dialog open to correct them.
    using Accept = std::function<bool(const std::string& path, DedupeMode mode, Layer layer)>;

    // newMap: the New Map from Image dialog, with the layer combo; otherwise Add Tiles from
    // Image. mode is the duplicate choice it starts with; "Choose" asks port for the file.
    // port outlives the dialog.
    ImageDialog(bool newMap, DedupeMode mode, Port& port, Accept accept);
    void Init() override;
    DialogAction Input(int field, FieldInput input) override;

private:
    bool newMap_;
    DedupeMode mode_;
    Port& port_;
    Accept accept_;
};

}  // namespace qnm
