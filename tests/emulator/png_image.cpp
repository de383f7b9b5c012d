/*
 * Decodes PNG bytes into a Surface in three passes: it walks the chunks to collect the header
 * fields and the compressed data, inflates that data in one call, then undoes the row filters from
 * top to bottom. Each row is rebuilt from the one above it, so the rows cannot be decoded out of
 * order. Failures leave through Fail, which gives the reason only if the caller passed a string
 * for it.
 */
#include "png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/bytes.h"

namespace qnm::test {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Bounds the inflated buffer: 16384 rows of 1 + 4 * 16384 bytes come to about 1 GiB.
constexpr uint32_t kMaxSide = 16384;

std::optional<Surface> Fail(std::string* why, const char* text) {
    if (why) *why = text;
    return std::nullopt;
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. For a = 10, b = 20, c = 12
// the estimate is 18 and the distances are 8, 2 and 6, so b is returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::optional<Surface> DecodePng(const std::vector<uint8_t>& file, std::string* why) {
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Fail(why, "not a PNG file");
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> packed;
    bool ended = false;
    for (size_t at = 8; at + 12 <= file.size() && !ended;) {
        // Held in 64 bits so that the sum in the bounds check cannot wrap, even where size_t has
        // 32. The 12 are the length, type and CRC fields around the data.
        const uint64_t length = GetBE32(&file[at]);
        if (at + 12 + length > file.size()) return Fail(why, "chunk cut short");
        const uint8_t* type = &file[at + 4];
        const uint8_t* data = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (length < 13) return Fail(why, "short IHDR");
            width = GetBE32(data);
            height = GetBE32(data + 4);
            if (data[8] != 8 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return Fail(why, "not an 8-bit, non-interlaced PNG");
            if (data[9] == 2) channels = 3;
            else if (data[9] == 6) channels = 4;
            else return Fail(why, "neither RGB nor RGBA");
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // One zlib stream may be split over several IDAT chunks, so they are joined before
            // inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        at += 12 + size_t(length);
    }
    if (!ended) return Fail(why, "no IEND: file incomplete");
    // channels is still 0 if no IHDR was met.
    if (channels == 0 || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return Fail(why, "missing or unusable IHDR");

    const size_t stride = size_t(width) * size_t(channels);
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf rawSize = uLongf(raw.size());
    // uncompress fails on data too long for the buffer; comparing rawSize catches data that is too
    // short.
    if (uncompress(raw.data(), &rawSize, packed.data(), uLong(packed.size())) != Z_OK || rawSize != raw.size())
        return Fail(why, "image data does not inflate to its size");

    Surface out{int(width), int(height)};
    // The row above the first counts as zeros.
    std::vector<uint8_t> prior(stride, 0), row(stride);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= size_t(channels) ? row[i - size_t(channels)] : 0;
            const int b = prior[i];
            const int c = i >= size_t(channels) ? prior[i - size_t(channels)] : 0;
            int pred = 0;
            switch (filter) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: pred = Paeth(a, b, c); break;
                default: return Fail(why, "unknown row filter");
            }
            // PNG filters work modulo 256: 200 + 100 is stored as 44.
            row[i] = uint8_t(in[i] + pred);
        }
        uint32_t* px = out.Row(int(y));
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &row[size_t(x) * size_t(channels)];
            px[x] = Rgb(p[0], p[1], p[2]);
        }
        // The finished row becomes the one above. The old bytes left in row do no harm, as a is
        // read only from positions already rewritten.
        prior.swap(row);
    }
    return out;
}

std::optional<Surface> ReadPng(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(why, "no such file");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, why);
}

}  // namespace qnm::test
