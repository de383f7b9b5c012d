/*
 * Builds test files byte by byte in memory, with multi-byte numbers stored low byte first, and
 * offers helpers to put them on disk. The two tile formats share AppendTileBody and differ only in
 * what stands before it. ReadFile, WriteFile and the TempDir constructor throw when they cannot
 * open or create their target, so a broken set-up stops the test at once.
 */
#include "fixtures.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/bytes.h"

namespace qnm::test {

std::array<uint8_t, 768> TestPalette() {
    std::array<uint8_t, 768> p{};
    for (int i = 0; i < 256; ++i) {
        p[size_t(3 * i)] = uint8_t(i);
        p[size_t(3 * i + 1)] = uint8_t(255 - i);
        // The product wraps at 256: entry 37 gets 259 - 256 = 3.
        p[size_t(3 * i + 2)] = uint8_t(i * 7);
    }
    return p;
}

namespace {

Bytes DefaultPixels(uint16_t count, uint16_t w, uint16_t h) {
    Bytes px(size_t(count) * w * h);
    // Pixel (2, 1) of tile 1 at 8 x 8 gets 16 + 8 + 2 = 26. Tile 16 repeats tile 0, since 16 * 16
    // wraps to 0; DistinctTilePixels serves where no two tiles may match.
    for (size_t t = 0; t < count; ++t)
        for (size_t y = 0; y < h; ++y)
            for (size_t x = 0; x < w; ++x) px[t * w * h + y * w + x] = uint8_t(t * 16 + y * w + x);
    return px;
}

void AppendTileBody(Bytes& out, uint16_t count, uint16_t w, uint16_t h, const Bytes* pixels) {
    const auto pal = TestPalette();
    uint8_t dims[6];
    PutLE16(dims, count);
    PutLE16(dims + 2, w);
    PutLE16(dims + 4, h);
    out.insert(out.end(), dims, dims + 6);
    out.insert(out.end(), pal.begin(), pal.end());
    // Given pixels are written as they are, without a check against count * w * h, so a caller can
    // also build a file whose size disagrees with its dimensions.
    const Bytes px = pixels ? *pixels : DefaultPixels(count, w, h);
    out.insert(out.end(), px.begin(), px.end());
}

}  // namespace

Bytes DistinctTilePixels(uint16_t count) {
    Bytes pixels(size_t(count) * 64, 0);
    for (size_t t = 0; t < count; ++t) {
        // Tile 5 (binary 101) gets colour 1 in pixels 0 and 2. Sixteen pixels hold any uint16_t
        // number, so no two tiles share a pattern.
        for (size_t i = 0; i < 16; ++i) pixels[t * 64 + i] = uint8_t((t >> i) & 1);
        // The one pixel of colour 15 sits in another corner under every mirroring.
        pixels[t * 64 + 63] = 15;
    }
    return pixels;
}

Bytes QntFile(uint16_t count, uint16_t w, uint16_t h, const Bytes* pixels) {
    Bytes out = {'Q', 'N', 'T', 0, 0, 3};
    AppendTileBody(out, count, w, h, pixels);
    return out;
}

Bytes TleFile(uint16_t count, uint16_t w, uint16_t h, const Bytes* pixels) {
    Bytes out;
    AppendTileBody(out, count, w, h, pixels);
    return out;
}

Bytes KorvelMapFile(uint32_t width, uint32_t height, const std::string& tileName, bool withCells) {
    Bytes out(308, 0);
    PutLE32(out.data(), 308);
    out[4] = 'M';
    out[5] = 'A';
    out[6] = 'P';
    PutLE32(out.data() + 12, width);
    PutLE32(out.data() + 16, height);
    // At most 32 bytes are copied, to offsets 275 to 306, so byte 307 stays zero after even the
    // longest name; anything longer is cut.
    for (size_t i = 0; i < tileName.size() && i < 32; ++i) out[275 + i] = uint8_t(tileName[i]);
    // Without cells the header still announces width x height, which gives a file that ends too
    // early.
    if (withCells) {
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                uint8_t cell[20] = {};
                // In a map 4 wide, cell (2, 1) gets 2 + 4 + 1 = 7 here and 4 in the next field.
                // Values past 65535 wrap.
                PutLE16(cell, uint16_t(x + y * width + 1));
                PutLE16(cell + 2, uint16_t(x + 2));
                cell[4] = 0xAB;  // bytes Korvel keeps for itself; never read
                out.insert(out.end(), cell, cell + 20);
            }
    }
    return out;
}

uint32_t Bmp4Colour(int i) {
    return 0xFF000000u | (uint32_t(uint8_t(16 * i)) << 16) | (uint32_t(uint8_t(255 - 16 * i)) << 8) |
           uint32_t(uint8_t(100 + i));
}

Bytes Bmp4File(int w, int h, int (*pick)(int x, int y), uint16_t bits) {
    const int rows = h < 0 ? -h : h;
    // Rows are padded to whole 4-byte units: 9 pixels of 4 bits are 36 bits, and (36 + 31) / 32 *
    // 4 = 8 bytes. A negative width gives empty rows but still goes into the header as it is.
    const uint64_t stride = (uint64_t(w > 0 ? w : 0) * bits + 31) / 32 * 4;
    // The pixels start after a 14-byte file header, the 40-byte info header and 16 colours of 4
    // bytes: 14 + 40 + 64 = 118.
    Bytes b(118 + size_t(stride) * size_t(rows), 0);
    b[0] = 'B';
    b[1] = 'M';
    PutLE32(&b[2], uint32_t(b.size()));
    PutLE32(&b[10], 118);
    PutLE32(&b[14], 40);
    PutLE32(&b[18], uint32_t(w));
    PutLE32(&b[22], uint32_t(h));
    PutLE16(&b[26], 1);
    PutLE16(&b[28], bits);
    PutLE32(&b[34], uint32_t(stride * uint64_t(rows)));
    for (int i = 0; i < 16; ++i) {
        const uint32_t c = Bmp4Colour(i);
        // BMP colour entries run blue, green, red; the fourth byte stays zero.
        b[size_t(54 + 4 * i)] = uint8_t(c);
        b[size_t(55 + 4 * i)] = uint8_t(c >> 8);
        b[size_t(56 + 4 * i)] = uint8_t(c >> 16);
    }
    if (bits == 4)
        for (int y = 0; y < rows; ++y) {
            // Bottom-up files store the top row last.
            uint8_t* row = &b[118 + size_t(stride) * size_t(h < 0 ? y : rows - 1 - y)];
            // Two pixels share a byte, the left one in the high four bits. The |= relies on the
            // buffer starting out as zeros.
            for (int x = 0; x < w; ++x) row[x / 2] |= uint8_t((pick(x, y) & 15) << ((x & 1) ? 0 : 4));
        }
    return b;
}

Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool FileExists(const std::string& path) { return std::filesystem::exists(path); }

TempDir::TempDir() {
    // mkdtemp writes the final name over the X's, so it needs a string it may change.
    std::string tmpl = (std::filesystem::temp_directory_path() / "qnm-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace qnm::test
