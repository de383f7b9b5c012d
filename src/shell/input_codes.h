#pragma once
// The codes that come with input from the window: scroll-bar actions, the tab strips' selection
// notice, mouse key states and the one virtual key the editor watches. The values are those
// of the desktop the behaviour was first written for, so a port can pass its codes straight on.

namespace qnm {

// Scroll-bar actions; the horizontal bars use the same values for left and right.
enum ScrollCode : int {
    kSbLineUp = 0,
    kSbLineLeft = 0,
    kSbLineDown = 1,
    kSbLineRight = 1,
    kSbPageUp = 2,
    kSbPageLeft = 2,
    kSbPageDown = 3,
    kSbPageRight = 3,
    kSbThumbPosition = 4,
    kSbThumbTrack = 5,
    kSbTop = 6,
    kSbLeft = 6,
    kSbBottom = 7,
    kSbRight = 7,
    kSbEndScroll = 8,
};

// A tab strip's selection has changed (the strip already shows the new selection).
constexpr int kTcnSelChange = -551;

// Mouse key states that come with a click or a move.
enum MouseKeys : unsigned {
    kMkLButton = 0x0001,
    kMkRButton = 0x0002,
    kMkShift = 0x0004,
    kMkControl = 0x0008,
};

// Virtual keys.
constexpr int kVkControl = 0x11;

// The position, in screen pixels, that a context menu asked for from the keyboard carries.
constexpr int kKeyboardMenuPos = 65535;

}  // namespace qnm
