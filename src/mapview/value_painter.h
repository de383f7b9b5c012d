#pragma once
// How a cell's value (its flags or its specials) is drawn over the dimmed picture of its cell:
// the value's colour laid over the cell's pixels, and from zoom 2 the value's low byte in small
// hex digits in the middle of the cell. Hex because the low byte is then always two digits of
// a 3 x 5 font (7 x 5 pixels with the gap, inside a 16-pixel cell with room around them, where
// decimal needs up to three), and because flags are sets of bits, which hex shows digit by
// digit (0x05 is bits 0 and 2). Every function draws only the pixels of its clip, so any part
// of a picture drawn again is the same as the whole drawn at once.

#include <cstdint>

#include "platform/surface.h"

namespace qnm {

// A glyph of the digit font: five rows of three pixels, bit 2 the left one.
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
// The rows of hex digit d (0 to 15).
const uint8_t* DigitRows(unsigned d);

// A pixel of the picture with the value's colour over it: three quarters the colour, a quarter
// the picture (each channel (3c + p) / 4 rounded down), so the cell shows its value plainly and
// its tiles faintly.
constexpr uint32_t ValueOverColour(uint32_t picture, uint32_t colour) {
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t c = (colour >> shift) & 0xFF, p = (picture >> shift) & 0xFF;
        out |= ((3 * c + p) / 4) << shift;
    }
    return out;
}

// The colour the digits are drawn in over a value's colour: black over a light one, white over
// a dark one.
constexpr uint32_t DigitColour(uint32_t colour) {
    const uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    return 299 * r + 587 * g + 114 * b >= 140000 ? 0xFF000000u : 0xFFFFFFFFu;
}

// How many picture pixels a side each pixel of the font takes in a cell of cw x ch pixels at a
// zoom: 0 (no digits) below zoom 2 or where two digits and a pixel around them don't fit; else
// one per 16 pixels of the cell's shorter side, at least 1.
int DigitScale(int cw, int ch, int zoom);

// Lays colour over the pixels of r (a cell of the picture) within clip.
void FillValue(Surface& dc, const Rect& r, const Rect& clip, uint32_t colour);
// Draws byte as two hex digits in colour, each font pixel scale x scale, centred in the cell r,
// only the pixels within clip.
void DrawValueDigits(Surface& dc, const Rect& r, const Rect& clip, uint8_t byte, int scale, uint32_t colour);

}  // namespace qnm
