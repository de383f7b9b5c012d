/*
 * Fills the whole surface with one background colour, whatever the state holds.
 */
#include "tilepane/value_pane.h"

#include "mapview/map_view.h"

namespace qnm {

void ValuePane::Paint(Surface& surface) const {
    (void)state_;
    surface.FillRect(surface.Bounds(), kScrollBarColour);
}

}  // namespace qnm
