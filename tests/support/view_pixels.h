#pragma once
// The map view's pixels against the whole-map render: what the view shows read through
// PaintView, what it must show worked out from one whole picture of its scene (drawn in one
// piece by the painters, as `render` draws it), and whether every block it holds is its part
// of the picture as a fresh drawing gives it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editing/editing_state.h"
#include "mapview/map_view.h"
#include "platform/surface.h"

namespace qnm::test {

// The whole view as the window shows it: PaintView of every pixel of its rectangle.
Surface ViewPixels(const MapView& view);
// The pixels of the extent as the unscrolled view shows them at zoom 1 or 2, for an extent
// the view shows whole: a surface of the extent's size in pixels.
Surface ShownExtent(const MapView& view);
// The whole picture of the view's scene at its surface zoom, drawn in one piece, with the
// overlays (the selection, the floating paste) the view draws over the painters' picture.
Surface WholePicture(const MapView& view);
// What the view must show at the state's scroll and zoom: the whole picture from the scroll
// offset, at zooms 3 and 4 the zoom-2 picture enlarged (view pixel x shows picture pixel
// x * 2 / zoom past the offset), the scroll-bar colour beyond the extent.
Surface ExpectedView(const MapView& view, const EditingState& state);
// The same from a picture given (a render read back from its file): at zooms 3 and 4 the
// picture is the zoom-2 one.
Surface ExpectedView(const MapView& view, const EditingState& state, const Surface& picture);
// ViewPixels equals ExpectedView, with the first differing pixel named when it does not.
::testing::AssertionResult ShowsWholePicture(const MapView& view, const EditingState& state);
::testing::AssertionResult ShowsPicture(const MapView& view, const EditingState& state, const Surface& picture);
// The pixels of a 32-bit BMP file as the picture exports write it (bottom row first); an empty
// surface for anything else.
Surface BmpFilePixels(const std::vector<uint8_t>& file);
// Every block the view holds equals its part of the picture drawn afresh in one piece, the
// overlays included (for a picture too large to draw whole).
::testing::AssertionResult BlocksMatchPicture(const MapView& view);

}  // namespace qnm::test
