/*
 * Makes PNG files in memory along two routes. EncodePng packs a recipe's samples into rows and
 * lets libpng write the file, each piece of output being appended to a vector; EncodeRgbaPng first
 * turns 0xAARRGGBB pixels into such a recipe. The chunk functions work on the bytes themselves,
 * without libpng, so that a file can carry odd sizes, lengths or surplus data while its checksums
 * still match. Chunks from PngChunk can be placed into a finished file with WithChunkBefore.
 */
#include "png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/bytes.h"

namespace qnm::test {
namespace {

// Samples per pixel; an indexed pixel has one, its palette index. PackRows derives the row length
// from this, so it has to agree with ColourType.
int Channels(PngKind kind) {
    switch (kind) {
        case PngKind::Grey: return 1;
        case PngKind::GreyAlpha: return 2;
        case PngKind::Rgb: return 3;
        case PngKind::Rgba: return 4;
        case PngKind::Indexed: return 1;
    }
    return 1;
}

int ColourType(PngKind kind) {
    switch (kind) {
        case PngKind::Grey: return PNG_COLOR_TYPE_GRAY;
        case PngKind::GreyAlpha: return PNG_COLOR_TYPE_GRAY_ALPHA;
        case PngKind::Rgb: return PNG_COLOR_TYPE_RGB;
        case PngKind::Rgba: return PNG_COLOR_TYPE_RGBA;
        case PngKind::Indexed: return PNG_COLOR_TYPE_PALETTE;
    }
    return PNG_COLOR_TYPE_RGB;
}

// Packs the samples of each row as the file stores them: several to a byte below 8 bits
// (leftmost in the high bits), two bytes high first at 16.
std::vector<std::vector<uint8_t>> PackRows(const PngRecipe& s) {
    // The recipe must hold at least height x perRow samples, as they are read by position.
    const size_t perRow = size_t(s.width) * size_t(Channels(s.kind));
    std::vector<std::vector<uint8_t>> rows(s.height);
    for (uint32_t y = 0; y < s.height; ++y) {
        std::vector<uint8_t>& row = rows[y];
        // The bit count is rounded up to whole bytes: three 4-bit samples take 12 bits, (12 + 7) /
        // 8 = 2 bytes. The zero fill matters because samples below 8 bits are OR-ed in.
        row.assign((perRow * size_t(s.bitDepth) + 7) / 8, 0);
        for (size_t i = 0; i < perRow; ++i) {
            const uint16_t v = s.samples[y * perRow + i];
            if (s.bitDepth == 16) {
                PutBE16(row.data() + 2 * i, v);
            } else if (s.bitDepth == 8) {
                row[i] = uint8_t(v);
            } else {
                const size_t bit = i * size_t(s.bitDepth);
                // At depth 2, sample 1 starts at bit 2 and is shifted by 8 - 2 - 2 = 4, so the
                // value 3 becomes 0x30. A value too large for the depth would spill into the
                // samples to its left.
                row[bit / 8] |= uint8_t(v << (8 - s.bitDepth - bit % 8));
            }
        }
    }
    return rows;
}

// The io pointer is the vector that EncodePng registered; libpng calls this many times, so the
// bytes are appended in order.
void OnWrite(png_structp png, png_bytep data, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void OnFlush(png_structp) {}

// libpng leaves by longjmp on a failure; everything with a destructor lives in the caller.
bool Write(png_structp png, png_infop info, const PngRecipe* s, png_bytep* rows, png_colorp plte, png_color_16* trns) {
    // A libpng error in the calls below comes back here with a nonzero value and ends the
    // function.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, s->width, s->height, s->bitDepth, ColourType(s->kind),
                 s->interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // tRNS has two forms: a list of alphas for palette entries, or one colour for the other kinds.
    // The alpha list may be shorter than the palette, leaving the remaining entries opaque. An
    // indexed recipe's transparentColour is ignored.
    if (s->kind == PngKind::Indexed) {
        png_set_PLTE(png, info, plte, int(s->plte.size()));
        if (!s->plteAlpha.empty())
            png_set_tRNS(png, info, s->plteAlpha.data(), int(s->plteAlpha.size()), nullptr);
    } else if (trns) {
        png_set_tRNS(png, info, nullptr, 0, trns);
    }
    // This writes the chunks that precede the image data, so the palette and transparency have to
    // be set by now.
    png_write_info(png, info);
    // With this, png_write_image takes the same full-width rows and goes through the Adam7 passes
    // itself.
    if (s->interlaced) png_set_interlace_handling(png);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngRecipe& recipe) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // info is null as well when the write struct could not be made, so one test covers both
    // failures.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    png_set_write_fn(png, &out, OnWrite, OnFlush);
    std::vector<std::vector<uint8_t>> rows = PackRows(recipe);
    // These point into the buffers of rows, which must stay alive and unchanged until Write
    // returns.
    std::vector<png_bytep> rowPointers;
    for (auto& r : rows) rowPointers.push_back(r.data());
    std::vector<png_color> plte;
    for (const auto& c : recipe.plte) plte.push_back({c[0], c[1], c[2]});
    png_color_16 trns{};
    if (recipe.transparentColour) {
        // The first sample serves as both grey and red; the colour type decides which of them
        // libpng uses.
        trns.gray = (*recipe.transparentColour)[0];
        trns.red = (*recipe.transparentColour)[0];
        trns.green = (*recipe.transparentColour)[1];
        trns.blue = (*recipe.transparentColour)[2];
    }
    const bool ok = Write(png, info, &recipe, rowPointers.data(), plte.data(), recipe.transparentColour ? &trns : nullptr);
    png_destroy_write_struct(&png, &info);
    // A failure can come after some bytes were written; they are dropped so that the caller gets
    // no partial file.
    if (!ok) out.clear();
    return out;
}

std::vector<uint8_t> EncodeRgbaPng(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, PngKind kind,
                                   int bitDepth, bool interlaced) {
    PngRecipe s;
    s.width = width;
    s.height = height;
    s.kind = kind;
    s.bitDepth = bitDepth;
    s.interlaced = interlaced;
    const int max = (1 << bitDepth) - 1;
    // Division rounds down: at 4 bits 128 becomes 128 * 15 / 255 = 7. At 16 bits the largest
    // product, 255 * 65535, still fits in 32 bits.
    auto scale = [&](uint32_t v8) { return uint16_t(v8 * uint32_t(max) / 255); };
    for (uint32_t c : argb) {
        const uint32_t a = c >> 24, r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
        switch (kind) {
            case PngKind::Grey: s.samples.push_back(scale(r)); break;
            case PngKind::GreyAlpha: s.samples.insert(s.samples.end(), {scale(r), scale(a)}); break;
            case PngKind::Rgb: s.samples.insert(s.samples.end(), {scale(r), scale(g), scale(b)}); break;
            case PngKind::Rgba: s.samples.insert(s.samples.end(), {scale(r), scale(g), scale(b), scale(a)}); break;
            case PngKind::Indexed: break;
        }
    }
    return EncodePng(s);
}

// Works at fixed offsets: the file must begin with the signature and IHDR, 33 bytes in all.
void SetPngSize(std::vector<uint8_t>& file, uint32_t width, uint32_t height) {
    // Signature (8), then the IHDR chunk: length (4), type (4), width, height, ...; its
    // checksum covers the type and the 13 data bytes.
    PutBE32(file.data() + 16, width);
    PutBE32(file.data() + 20, height);
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), file.data() + 12, 17);
    PutBE32(file.data() + 29, uint32_t(crc));
}

}  // namespace qnm::test

namespace qnm::test {

// A false announced length leaves the checksum valid, since the checksum covers type and data but
// not the length field.
std::vector<uint8_t> PngChunk(const char* type, const std::vector<uint8_t>& data, std::optional<uint32_t> announced) {
    std::vector<uint8_t> chunk(8);
    PutBE32(chunk.data(), announced.value_or(uint32_t(data.size())));
    std::memcpy(chunk.data() + 4, type, 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), chunk.data() + 4, uInt(chunk.size() - 4));
    chunk.resize(chunk.size() + 4);
    PutBE32(chunk.data() + chunk.size() - 4, uint32_t(crc));
    return chunk;
}

std::vector<uint8_t> WithChunkBefore(const std::vector<uint8_t>& file, const char* before,
                                     const std::vector<uint8_t>& bytes) {
    // pos stands on a chunk's length field. Each step adds the data length and 12 bytes for
    // length, type and checksum: from IHDR at 8, with 13 data bytes, to 33. When the type is not
    // found, the walk ends near or past the end of the file.
    size_t pos = 8;
    while (pos + 8 <= file.size() && std::memcmp(file.data() + pos + 4, before, 4) != 0)
        pos += 12 + (size_t(file[pos]) << 24 | size_t(file[pos + 1]) << 16 | size_t(file[pos + 2]) << 8 | file[pos + 3]);
    // An overstated chunk length can carry pos past the end, hence the limit; the new bytes then
    // go last.
    std::vector<uint8_t> out(file.begin(), file.begin() + std::ptrdiff_t(std::min(pos, file.size())));
    out.insert(out.end(), bytes.begin(), bytes.end());
    if (pos < file.size()) out.insert(out.end(), file.begin() + std::ptrdiff_t(pos), file.end());
    return out;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    // compressBound gives the worst-case size, so the output fits; compress2 then sets size to the
    // bytes used.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    compress2(out.data(), &size, data.data(), uLong(data.size()), 9);
    out.resize(size);
    return out;
}

std::vector<uint8_t> GreyPngWithExtraData(uint32_t w, uint32_t h, size_t extra) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header(13);
    PutBE32(header.data(), w);
    PutBE32(header.data() + 4, h);
    header[8] = 8;  // bit depth; grey, no interlacing
    const std::vector<uint8_t> ihdr = PngChunk("IHDR", header);
    file.insert(file.end(), ihdr.begin(), ihdr.end());
    // Each row is one filter byte (0, no filter) and w pixels: w = 4, h = 2 and extra = 3 give 5 *
    // 2 + 3 = 13 zero bytes before compression.
    const std::vector<uint8_t> idat = PngChunk("IDAT", Deflate(std::vector<uint8_t>(size_t(w + 1) * h + extra)));
    file.insert(file.end(), idat.begin(), idat.end());
    const std::vector<uint8_t> iend = PngChunk("IEND", {});
    file.insert(file.end(), iend.begin(), iend.end());
    return file;
}

}  // namespace qnm::test
