#pragma once
// PNG files written band by band: 8-bit indexed when every colour the picture can hold fits a
// 256-entry palette (the source says so before it is drawn), 8-bit RGB otherwise. Each band is
// packed and compressed on the thread that drew it, as one piece of a single zlib stream, so
// a picture compresses on several cores and is still one ordinary PNG file whose bytes do not
// depend on the number of threads.

#include <array>
#include <cstdint>

#include "export/band_renderer.h"
#include "export/picture_source.h"
#include "platform/files.h"

namespace qnm {

// zlib's scale: 0 stores, 1 is fastest, 9 smallest.
constexpr int kPngFastLevel = 1;
// The largest width or height a PNG file holds.
constexpr int64_t kMaxPngSide = 0x7FFFFFFF;

// Writes source as a PNG file into out (left uncommitted) with compression level 0-9, in the
// bands of plan. False when the picture is empty or too large for PNG, a band could not be
// drawn, or a write failed.
bool WritePng(OutFile& out, const PictureSource& source, int level, const BandPlan& plan);
// Writes an 8-bit indexed PNG file whose PLTE is the 256 entries of palette (red, green, blue)
// and has no transparency chunk: each pixel indices paints holds its palette index in its low
// byte. Failures as for WritePng.
bool WriteIndexedPng(OutFile& out, const PictureSource& indices, const std::array<uint8_t, 768>& palette, int level,
                     const BandPlan& plan);

}  // namespace qnm
