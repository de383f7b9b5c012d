/*
 * Checks the header fields against the file's byte count before any pixel is read, then copies the
 * rows into a top-down surface; the first check that fails gives nullopt.
 */
#include "bmp_reader.h"

#include <cstdlib>

#include "fixtures.h"
#include "platform/bytes.h"

namespace qnm::test {

std::optional<Surface> ReadBmp32(const std::string& path) {
    if (!FileExists(path)) return std::nullopt;
    const Bytes b = ReadFile(path);
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const uint64_t offset = GetLE32(&b[10]);
    const int32_t width = int32_t(GetLE32(&b[18]));
    const int32_t height = int32_t(GetLE32(&b[22]));
    if (GetLE16(&b[28]) != 32 || GetLE32(&b[30]) != 0 || width <= 0 || height == 0) return std::nullopt;
    // Widened first, as the magnitude of INT32_MIN does not fit in 32 bits.
    const int64_t rows = std::llabs(int64_t(height));
    // The 65536 caps hold rows * width * 4 to 2^34, so the sum cannot wrap and each row read below
    // stays inside b.
    if (rows > 65536 || width > 65536 || offset + uint64_t(rows) * uint64_t(width) * 4 > b.size()) return std::nullopt;
    Surface s{width, int(rows)};
    for (int64_t r = 0; r < rows; ++r) {
        // Positive heights store the bottom row first.
        const int y = height > 0 ? int(rows - 1 - r) : int(r);
        const uint8_t* p = &b[size_t(offset + uint64_t(r) * uint64_t(width) * 4)];
        for (int x = 0; x < width; ++x, p += 4) s.SetPixel(x, y, Rgb(p[2], p[1], p[0]));
    }
    return s;
}

}  // namespace qnm::test
