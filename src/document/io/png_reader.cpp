#include "document/io/png_reader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "document/io/store_readers.h"
#include "platform/alloc.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

// What libpng's callbacks share with the decoder. Plain data only: libpng leaves a failing call
// by longjmp, which runs no destructor.
struct Source {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t pos = 0;
    bool truncated = false;
    char reason[200] = {};
};

void OnError(png_structp png, png_const_charp message) {
    auto* s = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(s->reason, sizeof s->reason, "%s", message ? message : "");
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad checksum, say) leave the picture readable.
void OnWarning(png_structp, png_const_charp) {}

void OnRead(png_structp png, png_bytep out, size_t n) {
    auto* s = static_cast<Source*>(png_get_io_ptr(png));
    if (n > s->size - s->pos) {
        s->truncated = true;
        png_error(png, "the file ends early");
    }
    std::memcpy(out, s->data + s->pos, n);
    s->pos += n;
}

// The header and palette, as read before anything is allocated.
struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    bool transparency = false;
    int plteCount = 0;
    png_color plte[PNG_MAX_PALETTE_LENGTH] = {};
};

// The two functions that call into libpng catch its longjmp with setjmp. They hold no object
// with a destructor, and every block they fill belongs to the caller, so the jump skips
// nothing that must run.
bool ReadHeader(png_structp png, png_infop info, Header* h) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &h->width, &h->height, &h->bitDepth, &h->colourType, &interlace, nullptr, nullptr);
    h->transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_colorp plte = nullptr;
    int count = 0;
    if (h->colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &plte, &count) == PNG_INFO_PLTE) {
        h->plteCount = count < 0 ? 0 : (count > PNG_MAX_PALETTE_LENGTH ? PNG_MAX_PALETTE_LENGTH : count);
        std::memcpy(h->plte, plte, sizeof(png_color) * size_t(h->plteCount));
    }
    return true;
}

// Sets the transformations to one index byte or four RGBA bytes per pixel and reads every row
// (all passes of an interlaced file) into rows, each rowBytes long, then the chunks after them.
bool ReadRows(png_structp png, png_infop info, const Header* h, png_bytep* rows, size_t rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    if (h->colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_packing(png);  // 1, 2 and 4-bit indices to a byte each, values kept
    } else {
        png_set_strip_16(png);
        if ((h->colourType & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_expand_gray_1_2_4_to_8(png);
            png_set_gray_to_rgb(png);
        }
        if (h->transparency) png_set_tRNS_to_alpha(png);
        if ((h->colourType & PNG_COLOR_MASK_ALPHA) == 0 && !h->transparency)
            png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Owns libpng's read and info structures for one decode.
class PngHandle {
public:
    explicit PngHandle(Source& source) {
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) return;
        png_set_read_fn(png_, &source, OnRead);
        // Our own checks decide what size is too large, with our message.
        png_set_user_limits(png_, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    }
    ~PngHandle() {
        if (png_) png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr);
    }
    PngHandle(const PngHandle&) = delete;
    PngHandle& operator=(const PngHandle&) = delete;

    bool Ok() const { return png_ && info_; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

PngDecoded Failure(std::string message) { return {std::nullopt, std::move(message)}; }

PngDecoded LibpngFailure(const Source& source, const std::string& name) {
    if (source.truncated) return Failure(Fmt("%s\nTruncated PNG file", name.c_str()));
    return Failure(Fmt("%s\nDamaged PNG file: %s", name.c_str(), source.reason));
}

}  // namespace

PngDecoded DecodePng(const uint8_t* data, size_t size, const std::string& name) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Failure(Fmt("%s\nNot a PNG file", name.c_str()));
    Source source;
    source.data = data;
    source.size = size;
    PngHandle handle(source);
    if (!handle.Ok()) return Failure("Can't create the PNG decoder");
    Header h;
    if (!ReadHeader(handle.png(), handle.info(), &h)) return LibpngFailure(source, name);

    if (h.width % 8 != 0) return Failure(Fmt("Image width %d is not a multiple of 8", int(h.width)));
    if (h.height % 8 != 0) return Failure(Fmt("Image height %d is not a multiple of 8", int(h.height)));
    const uint64_t pixels = uint64_t(h.width) * h.height;
    if (pixels > kMaxImagePixels)
        return Failure(Fmt("Image %u x %u is too large: a picture may have at most %llu pixels", unsigned(h.width),
                           unsigned(h.height), static_cast<unsigned long long>(kMaxImagePixels)));

    PngPicture picture;
    picture.width = h.width;
    picture.height = h.height;
    picture.indexed = h.colourType == PNG_COLOR_TYPE_PALETTE;
    picture.alpha = !picture.indexed && ((h.colourType & PNG_COLOR_MASK_ALPHA) != 0 || h.transparency);
    const size_t rowBytes = size_t(h.width) * (picture.indexed ? 1 : 4);
    std::vector<uint8_t>& block = picture.indexed ? picture.indices : picture.rgba;
    std::vector<png_bytep> rows;
    if (!TryResize(block, rowBytes * h.height) || !TryResize(rows, h.height))
        return Failure(Fmt("Can't allocate %llu", static_cast<unsigned long long>(rowBytes * h.height)));
    for (size_t y = 0; y < h.height; ++y) rows[y] = block.data() + y * rowBytes;
    if (!ReadRows(handle.png(), handle.info(), &h, rows.data(), rowBytes)) return LibpngFailure(source, name);

    for (int i = 0; i < h.plteCount; ++i) picture.plte.push_back({h.plte[i].red, h.plte[i].green, h.plte[i].blue});
    return {std::move(picture), {}};
}

std::optional<PngPicture> ReadPngFile(Files& files, Person& person, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    if (!f) {
        ShowError(person, NotOpenedText(path, files.LastError(), "%s\nNot a PNG file"));
        return std::nullopt;
    }
    const uint64_t size = f->Size();
    std::vector<uint8_t> bytes;
    if (size > kMaxPngFileBytes || !TryResize(bytes, size_t(size))) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(size)));
        return std::nullopt;
    }
    const auto got = ReadBlock(*f, bytes.data(), size);
    if (!got) {
        ShowError(person, Fmt("Can't read file %s", path.c_str()));
        return std::nullopt;
    }
    // A file that shrank while it was read is decoded as far as it goes: libpng then finds
    // it truncated.
    bytes.resize(size_t(*got));
    PngDecoded decoded = DecodePng(bytes.data(), bytes.size(), path);
    if (!decoded.picture) ShowError(person, decoded.message);
    return std::move(decoded.picture);
}

}  // namespace qnm
