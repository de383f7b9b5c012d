/*
 * Lays a value's colour over a cell and draws its byte as two hex digits from a small bitmap font.
 * FillValue blends with the pixels already there, so the picture must be drawn before it and the
 * digits after it. DigitScale gives the scale DrawValueDigits takes, 0 meaning no digits.
 */
#include "mapview/value_painter.h"

#include <algorithm>

namespace qnm {
namespace {

// 0 to F, three pixels wide: B and D cut their left corners so they stay apart from 8 and 0.
constexpr uint8_t kFont[16][kDigitHeight] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {7, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4},
};

}  // namespace

// The mask keeps any d inside the table.
const uint8_t* DigitRows(unsigned d) { return kFont[d & 15]; }

// A 16 x 16 cell gets scale 1, needing 9 x 7 pixels; a 48 x 32 cell gets 2.
int DigitScale(int cw, int ch, int zoom) {
    if (zoom < 2) return 0;
    const int scale = std::max(1, std::min(cw, ch) / 16);
    // Two digits and the gap between them, and a pixel of the cell's colour around.
    if ((2 * kDigitWidth + 1) * scale + 2 > cw || kDigitHeight * scale + 2 > ch) return 0;
    return scale;
}

void FillValue(Surface& dc, const Rect& r, const Rect& clip, uint32_t colour) {
    const Rect c = r.Intersect(clip).Intersect(dc.Bounds());
    for (int y = c.top; y < c.bottom; ++y) {
        uint32_t* row = dc.At(c.left, y);
        for (int i = 0; i < c.Width(); ++i) row[i] = ValueOverColour(row[i], colour);
    }
}

void DrawValueDigits(Surface& dc, const Rect& r, const Rect& clip, uint8_t byte, int scale, uint32_t colour) {
    if (scale <= 0) return;
    const Rect c = r.Intersect(clip).Intersect(dc.Bounds());
    if (c.Empty()) return;
    const int w = (2 * kDigitWidth + 1) * scale, h = kDigitHeight * scale;
    // Centred in r, not in the clipped c, so a partial redraw puts the digits in the same place: 4
    // right and 5 down in a 16 x 16 cell at scale 1.
    const int x0 = r.left + (r.Width() - w) / 2, y0 = r.top + (r.Height() - h) / 2;
    const unsigned digits[2] = {unsigned(byte >> 4), unsigned(byte & 15)};
    for (int d = 0; d < 2; ++d) {
        const uint8_t* rows = DigitRows(digits[d]);
        const int dx = x0 + d * (kDigitWidth + 1) * scale;
        for (int gy = 0; gy < kDigitHeight; ++gy)
            for (int gx = 0; gx < kDigitWidth; ++gx) {
                // 4 >> gx tests bits 2, 1, 0 from left to right, so a row of 6 sets the left two
                // pixels.
                if (!(rows[gy] & (4 >> gx))) continue;
                const Rect px = Rect{dx + gx * scale, y0 + gy * scale, dx + (gx + 1) * scale, y0 + (gy + 1) * scale}.Intersect(c);
                dc.FillRect(px, colour);
            }
    }
}

}  // namespace qnm
