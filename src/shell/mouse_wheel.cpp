/*
 * Adds up deltas per axis: 80 then 80 gives 0, then 1, and keeps 40.
 */
#include "shell/mouse_wheel.h"

namespace qnm {
namespace {
constexpr int kNotch = 120;
}  // namespace

int MouseWheel::Notches(int delta, bool sideways) {
    int& rest = remainder_[sideways ? 1 : 0];
    rest += delta;
    const int notches = rest / kNotch;
    rest -= notches * kNotch;
    return notches;
}

}  // namespace qnm
