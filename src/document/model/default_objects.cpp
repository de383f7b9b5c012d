/*
 * Builds the three starting objects as 4-bit BMP files, writing the header fields at fixed offsets
 * into a zeroed buffer. DefaultObject asks PixelOf for a palette index at each place and packs two
 * to a byte, while the colour table comes from kStandardPalette16. DefaultObjects joins the
 * results into one block, where the file size in each header leads to the next object.
 */
#include "document/model/default_objects.h"

#include "platform/bytes.h"

namespace qnm {

const uint8_t kStandardPalette16[16][3] = {
    {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128},   {128, 128, 128}, {192, 192, 192}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

namespace {

// These are indices into kStandardPalette16, not colours, and must follow its order: entry 9 is
// {255, 0, 0} and entry 14 is {0, 255, 255}.
constexpr int kBlack = 0;
constexpr int kRed = 9;
constexpr int kCyan = 14;

// y counts from the top. The border is tested first, so the cross of index 0 never reaches the
// corners; an index other than 0 or 1 draws the last picture.
int PixelOf(int index, int x, int y) {
    if (x == 0 || y == 0 || x == 15 || y == 15) return kBlack;
    switch (index) {
        case 0:
            return (x == y || x + y == 15) ? kRed : kCyan;
        case 1:
            if ((y == 3 || y == 12) && x >= 6 && x <= 9) return kBlack;
            if ((x == 5 || x == 10) && y >= 4 && y <= 11) return kBlack;
            return kCyan;
        default:
            if (x == 8 && y >= 3 && y <= 12) return kBlack;
            if ((x == 7 && y == 4) || (x == 6 && y == 5)) return kBlack;
            return kCyan;
    }
}

}  // namespace

std::vector<uint8_t> DefaultObject(int index) {
    std::vector<uint8_t> f(kDefaultObjectSize, 0);
    uint8_t* p = f.data();
    // BITMAPFILEHEADER
    p[0] = 'B';
    p[1] = 'M';
    PutLE32(p + 2, kDefaultObjectSize);
    // The pixels start after 14 + 40 bytes of headers and 16 colours of 4 bytes: 118.
    PutLE32(p + 10, 118);
    // BITMAPINFOHEADER
    PutLE32(p + 14, 40);
    PutLE32(p + 18, 16);
    PutLE32(p + 22, 16);
    PutLE16(p + 26, 1);
    PutLE16(p + 28, 4);
    PutLE32(p + 30, 0);
    // 16 rows of 8 bytes; with the 118 before them they make the 246 of kDefaultObjectSize.
    PutLE32(p + 34, 128);
    const uint32_t ppm = index == 0 ? 3780 : 0;
    PutLE32(p + 38, ppm);
    PutLE32(p + 42, ppm);
    PutLE32(p + 46, index == 0 ? 0 : 16);
    PutLE32(p + 50, 0);
    // Colour table: blue, green, red, 0.
    for (int i = 0; i < 16; ++i) {
        p[54 + 4 * i] = kStandardPalette16[i][2];
        p[55 + 4 * i] = kStandardPalette16[i][1];
        p[56 + 4 * i] = kStandardPalette16[i][0];
    }
    // Pixels, bottom row first, the left pixel in the high nibble.
    for (int row = 0; row < 16; ++row) {
        // For object 0, row 1 is y = 14: x = 0 is border (0) and x = 1 lies on the diagonal (9),
        // so its first byte is 0x09.
        const int y = 15 - row;
        for (int b = 0; b < 8; ++b)
            p[118 + row * 8 + b] = uint8_t((PixelOf(index, 2 * b, y) << 4) | PixelOf(index, 2 * b + 1, y));
    }
    return f;
}

std::vector<uint8_t> DefaultObjects() {
    std::vector<uint8_t> all;
    for (int i = 0; i < 3; ++i) {
        auto o = DefaultObject(i);
        all.insert(all.end(), o.begin(), o.end());
    }
    return all;
}

}  // namespace qnm
