#include "document/io/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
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
    bool extraData = false;  // libpng found image data past the last row
    char reason[200] = {};
    // libpng's own memory: what it holds now, the most it held, and the most it may.
    uint64_t held = 0;
    uint64_t peak = 0;
};

// Every block libpng allocates carries its size before it, so that what it holds is counted.
constexpr size_t kBlockHead = alignof(std::max_align_t);

png_voidp OnAlloc(png_structp png, png_alloc_size_t n) {
    auto* s = static_cast<Source*>(png_get_mem_ptr(png));
    if (n > kMaxDecoderBytes - std::min<uint64_t>(s->held, kMaxDecoderBytes)) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(n + kBlockHead));
    if (!block) return nullptr;
    std::memcpy(block, &n, sizeof n);
    s->held += n;
    s->peak = std::max(s->peak, s->held);
    return block + kBlockHead;
}

void OnFree(png_structp png, png_voidp p) {
    if (!p) return;
    auto* s = static_cast<Source*>(png_get_mem_ptr(png));
    uint8_t* block = static_cast<uint8_t*>(p) - kBlockHead;
    png_alloc_size_t n = 0;
    std::memcpy(&n, block, sizeof n);
    s->held -= n;
    std::free(block);
}

// Chunks libpng would otherwise read and keep, of no use to the import: texts (a zTXt or iTXt
// can inflate to far more than its file), palette suggestions, colour profiles and the like.
constexpr png_byte kSkipped[] = "tEXt\0zTXt\0iTXt\0sPLT\0iCCP\0eXIf\0hIST\0pCAL\0sCAL\0tIME\0sTER\0";

// What walking the chunks before libpng reads them found.
struct ChunkWalk {
    bool cut = false;       // a chunk runs past the end of the file
    bool animated = false;  // an acTL chunk: the picture has frames after its first
};

ChunkWalk WalkChunks(const uint8_t* data, size_t size) {
    ChunkWalk walk;
    size_t pos = 8;
    while (pos < size) {
        if (size - pos < 12) {
            walk.cut = true;
            break;
        }
        const uint64_t length = uint64_t(data[pos]) << 24 | uint64_t(data[pos + 1]) << 16 | uint64_t(data[pos + 2]) << 8 |
                                data[pos + 3];
        const uint8_t* type = data + pos + 4;
        if (length > size - pos - 12) {
            walk.cut = true;
            break;
        }
        if (std::memcmp(type, "acTL", 4) == 0) walk.animated = true;
        if (std::memcmp(type, "IEND", 4) == 0) break;
        pos += 12 + size_t(length);
    }
    return walk;
}

void OnError(png_structp png, png_const_charp message) {
    auto* s = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(s->reason, sizeof s->reason, "%s", message ? message : "");
    png_longjmp(png, 1);
}

// Warnings (an ancillary chunk with a bad checksum, say) leave the picture readable; image
// data past the last row is noted, to be said.
void OnWarning(png_structp png, png_const_charp message) {
    const std::string text = message ? message : "";
    if (text.find("Too much image data") != std::string::npos || text.find("Extra compressed data") != std::string::npos)
        static_cast<Source*>(png_get_error_ptr(png))->extraData = true;
}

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
        png_ = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning, &source, OnAlloc, OnFree);
        if (png_) info_ = png_create_info_struct(png_);
        if (!png_ || !info_) return;
        png_set_read_fn(png_, &source, OnRead);
        // Our own checks decide what width and height are too large, with our message; what
        // libpng holds is kept to what a picture of the allowed size needs.
        png_set_user_limits(png_, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_set_chunk_malloc_max(png_, kMaxChunkBytes);
        png_set_chunk_cache_max(png_, 64);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, kSkipped, int(sizeof kSkipped / 5));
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

PngDecoded Failure(std::string message) {
    PngDecoded failed;
    failed.message = std::move(message);
    return failed;
}

PngDecoded LibpngFailure(const Source& source, const std::string& name) {
    if (source.truncated) return Failure(Fmt("%s\nTruncated PNG file", name.c_str()));
    return Failure(Fmt("%s\nDamaged PNG file: %s", name.c_str(), source.reason));
}

PngDecoded DecodeSource(Source& source, const std::string& name, bool wholeTiles) {
    PngHandle handle(source);
    if (!handle.Ok()) return Failure("Can't create the PNG decoder");
    Header h;
    if (!ReadHeader(handle.png(), handle.info(), &h)) return LibpngFailure(source, name);

    if (wholeTiles && h.width % 8 != 0) return Failure(Fmt("Image width %d is not a multiple of 8", int(h.width)));
    if (wholeTiles && h.height % 8 != 0)
        return Failure(Fmt("Image height %d is not a multiple of 8", int(h.height)));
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
    PngDecoded decoded;
    decoded.picture = std::move(picture);
    return decoded;
}

}  // namespace

PngDecoded DecodePng(const uint8_t* data, size_t size, const std::string& name, bool wholeTiles) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Failure(Fmt("%s\nNot a PNG file", name.c_str()));
    // A chunk that announces more than the file holds is found before libpng reads it (and
    // would first make room for all it announces).
    const ChunkWalk walk = WalkChunks(data, size);
    if (walk.cut) return Failure(Fmt("%s\nTruncated PNG file", name.c_str()));
    Source source;
    source.data = data;
    source.size = size;
    PngDecoded decoded = DecodeSource(source, name, wholeTiles);
    decoded.decoderPeakBytes = source.peak;
    if (!decoded.picture) return decoded;
    if (source.extraData)
        decoded.notices.push_back(Fmt("%s\nThe file holds image data after the last row; it was not read.", name.c_str()));
    if (walk.animated)
        decoded.notices.push_back(Fmt("%s\nThe file is an animation; only its first frame was read.", name.c_str()));
    return decoded;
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
    for (const std::string& notice : decoded.notices) ShowNotice(person, notice);
    return std::move(decoded.picture);
}

}  // namespace qnm
