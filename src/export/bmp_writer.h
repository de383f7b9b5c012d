#pragma once
// 32-bit BMP files written band by band: the header, then the picture's rows bottom first,
// each row handed to the file straight from the band it was drawn in.

#include <array>
#include <cstdint>
#include <vector>

#include "export/band_renderer.h"
#include "export/picture_source.h"
#include "platform/files.h"

namespace qnm {

// The file's size field is 32 bits: no BMP file is larger than this.
constexpr uint64_t kMaxBmpFileBytes = 0xFFFFFFFFu;

// The 40-byte info header with room for its colour table, as written to the file.
struct BitmapInfo {
    int32_t width = 0;
    int32_t height = 0;  // positive: rows stored bottom-up
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t sizeImage = 0;      // stride x height in bytes
    uint32_t colorsUsed = 0;     // colour-table entries
    std::vector<uint8_t> colorTable;  // colorsUsed x (blue, green, red, 0), zero-filled

    // The 40 bytes of the info header, little-endian.
    std::array<uint8_t, 40> HeaderBytes() const;
};

// The whole file's size in bytes for a 32-bit picture of width x height pixels.
uint64_t BmpFileBytes(int64_t width, int64_t height);

// Writes the file header, info and colour table, then the rows of source (which is
// info.width x info.height, 32 bits a pixel: blue, green, red, 0) as plan says; out is left
// uncommitted. False when a write failed or a band could not be drawn.
bool WriteBmp(OutFile& out, const BitmapInfo& info, const PictureSource& source, const BandPlan& plan);

}  // namespace qnm
