/*
 * Turns the bytes of one 4-bit BMP into 32-bit pixels. CheckLayout first judges the headers and
 * the room for the pixel rows, and DecodeObjectBmp reads on only when it finds no fault. The
 * pixels are built in a local vector and handed to the picture at the end, so a failure leaves no
 * half-filled picture.
 */
#include "document/model/object_picture.h"

#include <new>

#include "platform/bytes.h"
#include "platform/surface.h"

namespace qnm {

namespace {
constexpr size_t kPixelOffset = 118;  // 14-byte file header, 40-byte info header, 16 colours
constexpr int32_t kMaxSide = 4096;

ObjectFault CheckLayout(std::span<const uint8_t> bytes) {
    // This comes first because the header reads below and the colour table all lie within these
    // 118 bytes.
    if (bytes.size() < kPixelOffset) return ObjectFault::TooShort;
    const uint8_t* p = bytes.data();
    if (p[0] != 'B' || p[1] != 'M') return ObjectFault::NotBmp;
    if (GetLE32(p + 14) != 40) return ObjectFault::InfoHeader;
    // Read as signed, so the negative height of a top-down bitmap is caught by the check below.
    const int32_t width = int32_t(GetLE32(p + 18));
    const int32_t height = int32_t(GetLE32(p + 22));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return ObjectFault::Size;
    if (GetLE16(p + 28) != 4) return ObjectFault::Depth;
    if (GetLE32(p + 30) != 0) return ObjectFault::Compressed;
    const uint32_t colorsUsed = GetLE32(p + 46);
    // 0 means the full 16 colours of a 4-bit bitmap.
    if (colorsUsed != 0 && colorsUsed < 16) return ObjectFault::Colours;
    // Bits are rounded up to whole 32-bit words: width 9 is 36 bits, so 2 words or 8 bytes. With
    // both sides at most 4096, the sum below can't overflow.
    const uint64_t stride = (uint64_t(width) * 4 + 31) / 32 * 4;
    if (kPixelOffset + stride * uint64_t(height) > bytes.size()) return ObjectFault::PixelsCut;
    return ObjectFault::None;
}

}  // namespace

ObjectFault DecodeObjectBmp(std::span<const uint8_t> bytes, ObjectPicture& picture) {
    // Emptied before any check, so each early return leaves it empty.
    picture = {};
    const ObjectFault fault = CheckLayout(bytes);
    if (fault != ObjectFault::None) return fault;
    const uint8_t* p = bytes.data();
    const int32_t width = int32_t(GetLE32(p + 18));
    const int32_t height = int32_t(GetLE32(p + 22));
    const uint64_t stride = (uint64_t(width) * 4 + 31) / 32 * 4;

    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        const uint8_t* e = p + 54 + 4 * i;  // blue, green, red, reserved
        colours[i] = Rgb(e[2], e[1], e[0]);
    }
    std::vector<uint32_t> pixels;
    try {
        pixels.resize(size_t(width) * size_t(height));
    } catch (const std::bad_alloc&) {
        return ObjectFault::NoMemory;
    }
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const uint8_t* row = p + kPixelOffset + stride * uint64_t(height - 1 - y);
        uint32_t* out = pixels.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t b = row[x / 2];
            // The left pixel of a pair is the high nibble: byte 0x9E gives colour 9 at even x and
            // colour 14 at odd x.
            out[x] = colours[(x & 1) ? (b & 0x0F) : (b >> 4)];
        }
    }
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return ObjectFault::None;
}

}  // namespace qnm
