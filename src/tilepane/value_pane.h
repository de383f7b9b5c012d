#pragma once
// The "Values" page of the tile pane: where the number the Flags and Specials tabs paint is
// shown. For now it paints the pane's background only; the number is the editing state's
// currentValue, set through Editor::SetValue.

#include "editing/editing_state.h"
#include "platform/surface.h"

namespace qnm {

class ValuePane {
public:
    // The state outlives the page.
    explicit ValuePane(const EditingState& state) : state_(state) {}

    // Paints the page into surface (the pane's size).
    void Paint(Surface& surface) const;

private:
    const EditingState& state_;
};

}  // namespace qnm
