#pragma once
// Row copies shared by the tile and sprite drawing: every drawn pixel goes through these, so
// they copy whole spans and let the compiler inline the common tile widths.

#include <cstdint>
#include <cstring>

namespace qnm {

// Copies n pixels; the 8- and 16-pixel rows of 8-pixel tiles at zoom 1 and 2 are fixed-size
// copies the compiler turns into a few vector moves.
inline void CopyPixels(uint32_t* out, const uint32_t* in, int64_t n) {
    switch (n) {
        case 8: std::memcpy(out, in, 8 * sizeof(uint32_t)); break;
        case 16: std::memcpy(out, in, 16 * sizeof(uint32_t)); break;
        default: std::memcpy(out, in, size_t(n) * sizeof(uint32_t)); break;
    }
}

// Writes target pixels first .. first + n - 1 of a source row enlarged zoom times
// (target pixel t shows source pixel t / zoom) to out.
inline void StretchPixels(uint32_t* out, const uint32_t* row, int64_t first, int64_t n, int64_t zoom) {
    if (zoom == 1) {
        CopyPixels(out, row + first, n);
        return;
    }
    int64_t t = first;
    const int64_t end = first + n;
    // The partial block at the start, then whole blocks, then the partial block at the end.
    while (t < end && t % zoom != 0) *out++ = row[t++ / zoom];
    const uint32_t* in = row + t / zoom;
    if (zoom == 2) {
        for (; t + 2 <= end; t += 2, ++in) {
            out[0] = out[1] = *in;
            out += 2;
        }
    } else {
        for (; t + zoom <= end; t += zoom, ++in)
            for (int64_t k = 0; k < zoom; ++k) *out++ = *in;
    }
    while (t < end) *out++ = row[t++ / zoom];
}

}  // namespace qnm
