#pragma once
// Turns of the mouse wheel, counted in notches. A wheel reports eighths of a degree (120 a
// notch, positive away from the person); turns smaller than a notch add up, separately for the
// vertical and the sideways wheel, until they make one.

namespace qnm {

class MouseWheel {
public:
    // The whole notches a turn of delta completes (its sign the direction), keeping the rest.
    int Notches(int delta, bool sideways);

    // Cells the map scrolls by a notch.
    static constexpr int kCellsPerNotch = 3;

private:
    int remainder_[2] = {0, 0};  // vertical, sideways: the part of a notch not acted on yet
};

}  // namespace qnm
