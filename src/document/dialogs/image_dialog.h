#pragma once
// The dialog of New Map from Image and Add Tiles from Image: a PNG file, typed or chosen with
// "Choose", how duplicate tiles are treated, the palette lines the picture may take (at least
// one) and whether an indexed picture's colours are repacked into them; for a new map, a second, optional picture for
// Field A and the layer the tiles of a single picture go on; for an addition, where on the map
// the picture's cells are painted, if anywhere.

#include <functional>
#include <optional>
#include <string>

#include "document/model/records.h"
#include "document/operations/image_import.h"
#include "document/operations/tile_dedupe.h"
#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"

namespace qnm {

// The choices of the duplicate combo, in DedupeMode order, of the layer combo (Field B, Field
// A) and of the "Place on" combo (nothing, Field B, Field A).
const std::vector<std::string>& DedupeChoices();
const std::vector<std::string>& LayerChoices();
const std::vector<std::string>& PlaceChoices();

// Where Add Tiles from Image paints the picture's cells: its top-left cell goes on map cell
// (x, y) of the layer.
struct ImagePlace {
    Layer layer = Layer::FieldB;
    int64_t x = 0;
    int64_t y = 0;
};

// What the dialog was filled in with.
struct ImageChoice {
    std::string path;
    std::string pathA;  // New Map from Image: the Field A picture, "" for none
    DedupeMode mode = DedupeMode::None;
    Layer layer = Layer::FieldB;        // New Map from Image: where a single picture's tiles go
    std::optional<ImagePlace> place;    // Add Tiles from Image: where its cells are painted
    LineChoice lines;                   // the lines ticked, in rising order, and the repacking
};

class ImageDialog : public Dialog {
public:
    // What OK does with the choices: true when it succeeded and the dialog ends; false (after
    // its message) leaves the dialog open to correct them.
    using Accept = std::function<bool(const ImageChoice& choice)>;

    // newMap: the New Map from Image dialog; otherwise Add Tiles from Image. mode is the
    // duplicate choice it starts with; "Choose" asks port for the file. port outlives the
    // dialog.
    ImageDialog(bool newMap, DedupeMode mode, Port& port, Accept accept);
    void Init() override;
    DialogAction Input(int field, FieldInput input) override;

private:
    // The cell fields are there to fill only when the picture is placed.
    void EnablePlace();

    bool newMap_;
    DedupeMode mode_;
    Port& port_;
    Accept accept_;
};

}  // namespace qnm
