#pragma once
// Level pictures for the image import tests: 8 x 8 tiles in given palette lines, with mirrored
// copies and empty cells, colours carrying noise in the bits the console drops.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/io/png_reader.h"
#include "platform/surface.h"

namespace qnm::test {

// Pixel (x, y) of an asymmetric tile, 0xAARRGGBB: a red stroke from (1, 0) down to (7, 6)
// and a green foot along the bottom row from x = 0 to 2, on black, so every mirroring differs
// and the top-left pixel is the black background.
uint32_t StrokePixel(uint32_t x, uint32_t y);

// A picture of cellsW x cellsH tiles whose tile (cx, cy) has colour f(cx, cy, x, y) at its
// pixel (x, y); 0xAARRGGBB, rows top to bottom.
std::vector<uint32_t> PictureOfTiles(uint32_t cellsW, uint32_t cellsH,
                                     const std::function<uint32_t(uint32_t, uint32_t, uint32_t, uint32_t)>& f);

// A picture of stroke tiles written as rows of cells, one letter each: 'A' the stroke, 'H' it
// mirrored left-right, 'V' top-bottom, 'R' both (turned round), 'b' a tile all blue
// (0xFF2050E0), '.' a cell of the black background.
std::vector<uint32_t> StrokePicture(const std::vector<std::string>& rows);

// cellsW x cellsH cells as 0xAARRGGBB pixels (all opaque), rows top to bottom. The first
// `lines` cells use all 15 colours of groups 0, 1, ... (one group per palette line); each
// other cell some colours of one group, or none (an empty cell), or is a mirrored copy of an
// earlier cell. Colour code 0 is the background, exactly 0xFF000000, which the top-left pixel
// shows; the other colours have noise in the bits the console drops.
std::vector<uint32_t> PictureInLines(uint32_t cellsW, uint32_t cellsH, int lines, unsigned seed = 5);

// The picture (w x h pixels) as the console shows it: every channel at its 3-bit level.
Surface ReducedToConsole(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb);

// A picture as the PNG reader gives it: RGBA from 0xAARRGGBB pixels (alpha: the file had an
// alpha channel), or indexed with its palette.
PngPicture RgbaPicture(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb, bool alpha = false);
PngPicture IndexedPicture(uint32_t w, uint32_t h, std::vector<uint8_t> indices,
                          std::vector<std::array<uint8_t, 3>> plte);

}  // namespace qnm::test
