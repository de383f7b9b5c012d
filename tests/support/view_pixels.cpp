/*
 * Compares what a map view shows with what its scene should look like. WholePicture draws the
 * scene in one piece, ExpectedView samples that picture by scroll and zoom, and ShowsPicture sets
 * the result against ViewPixels. BlocksMatchPicture works without a whole picture, redrawing the
 * area of each block the view holds. BmpFilePixels reads an exported file into a surface that can
 * serve as the picture.
 */
#include "view_pixels.h"

#include <sstream>

namespace qnm::test {

Surface ViewPixels(const MapView& view) {
    const Rect& r = view.Bounds();
    Surface shown(r.Width(), r.Height());
    view.PaintView(shown, shown.Bounds());
    return shown;
}

Surface ShownExtent(const MapView& view) {
    const PictureSize size = view.Painter().Picture(view.Scene());
    Surface shown(int(size.width), int(size.height));
    view.PaintView(shown, shown.Bounds());
    return shown;
}

// The overlays go on after the painters, as they cover the picture; both use the same scene, so
// they agree on its contents.
Surface WholePicture(const MapView& view) {
    const MapScene scene = view.Scene();
    const PictureSize size = view.Painter().Picture(scene);
    Surface picture(int(size.width), int(size.height));
    view.Painter().Paint(picture, picture.Bounds(), scene);
    view.PaintOverlays(picture, picture.Bounds(), scene);
    return picture;
}

Surface ExpectedView(const MapView& view, const EditingState& state) {
    return ExpectedView(view, state, WholePicture(view));
}

Surface ExpectedView(const MapView& view, const EditingState& state, const Surface& picture) {
    const Rect& r = view.Bounds();
    Surface expected(r.Width(), r.Height());
    // Scroll counts cells, so it is turned into picture pixels here, in 64 bits so that large maps
    // do not overflow.
    const int64_t sx = int64_t(state.scroll.x) * view.CellWidth(), sy = int64_t(state.scroll.y) * view.CellHeight();
    const int zoom = state.zoom, surfaceZoom = state.SurfaceZoom();
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            // With sx = 32, zoom 3 and surface zoom 2, view pixel 5 reads picture pixel 32 + 5 * 2
            // / 3 = 35.
            const int64_t px = sx + int64_t(x) * surfaceZoom / zoom, py = sy + int64_t(y) * surfaceZoom / zoom;
            // The range is tested on the 64-bit values, before they are narrowed to int.
            const bool inside = px >= 0 && py >= 0 && px < picture.Width() && py < picture.Height();
            expected.SetPixel(x, y, inside ? picture.GetPixel(int(px), int(py)) : kScrollBarColour);
        }
    return expected;
}

::testing::AssertionResult ShowsWholePicture(const MapView& view, const EditingState& state) {
    return ShowsPicture(view, state, WholePicture(view));
}

::testing::AssertionResult ShowsPicture(const MapView& view, const EditingState& state, const Surface& picture) {
    const Surface shown = ViewPixels(view), expected = ExpectedView(view, state, picture);
    // Both surfaces take their size from the view's bounds, so one pair of loops covers both. The
    // first difference is the topmost, then the leftmost.
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            if (shown.GetPixel(x, y) != expected.GetPixel(x, y)) {
                std::ostringstream s;
                s << std::hex << "view pixel (" << std::dec << x << ", " << y << ") is 0x" << std::hex
                  << shown.GetPixel(x, y) << ", the whole picture gives 0x" << expected.GetPixel(x, y) << std::dec
                  << " (zoom " << state.zoom << ", scroll " << state.scroll << ")";
                return ::testing::AssertionFailure() << s.str();
            }
    return ::testing::AssertionSuccess();
}

Surface BmpFilePixels(const std::vector<uint8_t>& file) {
    const auto le32 = [&](size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 3]) << 24;
    };
    // 54 bytes are the file header (14) and the info header (40); byte 28 is the low byte of the
    // bits per pixel.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 32) return {};
    const uint32_t w = le32(18), h = le32(22), offset = le32(10);
    // A top-down file has a negative height, which reads as a huge unsigned number and is refused
    // here. The sum is 64-bit, so it cannot wrap.
    if (w > 1u << 16 || h > 1u << 16 || file.size() < offset + uint64_t(w) * h * 4) return {};
    Surface s{int(w), int(h)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            // In a picture 4 rows high, y = 0 is read from file row 3. Pixels of 4 bytes need no
            // row padding; they are stored blue, green, red, and the fourth byte is ignored.
            const uint8_t* p = &file[offset + (size_t(h - 1 - y) * w + x) * 4];
            s.SetPixel(int(x), int(y), Rgb(p[2], p[1], p[0]));
        }
    return s;
}

::testing::AssertionResult BlocksMatchPicture(const MapView& view) {
    // One scene serves all blocks, so each is compared with the same state of the map. A view
    // without blocks passes.
    const MapScene scene = view.Scene();
    const PictureSize size = view.Painter().Picture(scene);
    const Rect all{0, 0, int(size.width), int(size.height)};
    Surface fresh;
    for (const Surface* block : view.Blocks()) {
        const Rect b = block->Bounds();
        if (b.Intersect(all) != b) return ::testing::AssertionFailure() << "block " << b << " lies beyond " << all;
        // The surface takes the block's origin, so both are addressed in picture coordinates.
        fresh.ResetUnfilled(b.Width(), b.Height(), Point{b.left, b.top});
        view.Painter().Paint(fresh, b, scene);
        view.PaintOverlays(fresh, b, scene);
        for (int y = b.top; y < b.bottom; ++y)
            for (int x = b.left; x < b.right; ++x)
                if (block->GetPixel(x, y) != fresh.GetPixel(x, y))
                    return ::testing::AssertionFailure()
                           << "block " << b << " holds 0x" << std::hex << block->GetPixel(x, y) << " at picture pixel ("
                           << std::dec << x << ", " << y << "), a fresh drawing 0x" << std::hex << fresh.GetPixel(x, y);
    }
    return ::testing::AssertionSuccess();
}

}  // namespace qnm::test
