#include "export/png_writer.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <new>
#include <optional>
#include <vector>

namespace qnm {

namespace {

constexpr size_t kZlibHeader = 2;
constexpr size_t kAdlerTrailer = 4;
// A chunk's length field is 31 bits.
constexpr size_t kMaxChunk = size_t(1) << 30;

// The palette index of each of at most 256 colours, by open addressing.
class ColourIndex {
public:
    explicit ColourIndex(const std::vector<uint32_t>& colours) {
        for (size_t i = 0; i < colours.size(); ++i) {
            size_t at = Hash(colours[i]);
            while (used_[at]) at = (at + 1) & (kSlots - 1);
            used_[at] = true;
            keys_[at] = colours[i];
            values_[at] = uint8_t(i);
        }
    }
    // The index of c; nothing for a colour the palette lacks.
    std::optional<uint8_t> Find(uint32_t c) const {
        for (size_t at = Hash(c); used_[at]; at = (at + 1) & (kSlots - 1))
            if (keys_[at] == c) return values_[at];
        return std::nullopt;
    }

private:
    static constexpr size_t kSlots = 1024;
    static size_t Hash(uint32_t c) { return size_t((c * 2654435761u) >> 22) & (kSlots - 1); }
    std::array<uint32_t, kSlots> keys_{};
    std::array<uint8_t, kSlots> values_{};
    std::array<bool, kSlots> used_{};
};

// One band's compressed piece of the picture's zlib stream.
struct Slot {
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() {
        if (open) deflateEnd(&stream);
    }
    z_stream stream{};
    bool open = false;
    bool failed = false;
    std::vector<uint8_t> rows;  // the band's rows as PNG scanlines: filter byte 0, then pixels
    std::vector<uint8_t> out;   // room for the zlib header, the deflated band, the trailer
    size_t outLength = 0;       // deflated bytes after the header room
    uLong adler = 1;            // of the band's scanlines
};

// The write end of libpng, carrying our file.
struct PngFile {
    OutFile* out = nullptr;
    bool writeFailed = false;
};

void WriteData(png_structp png, png_bytep data, size_t length) {
    auto* file = static_cast<PngFile*>(png_get_io_ptr(png));
    if (!file->out->Write(data, length)) {
        file->writeFailed = true;
        png_error(png, "write failed");
    }
}
void Flush(png_structp) {}
void OnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// The libpng calls, each behind its own jump buffer so that an error returns false here and
// never jumps over a C++ frame; these functions keep only plain values on their stacks.
bool WriteHeader(png_structp png, png_infop info, uint32_t width, uint32_t height, png_colorp palette, int entries) {
    if (setjmp(png_jmpbuf(png))) return false;
    // libpng refuses rows past a million pixels unless told otherwise; a map picture may be
    // far wider, up to what the format holds.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, width, height, 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) png_set_PLTE(png, info, palette, entries);
    png_write_info(png, info);
    return true;
}

bool WriteChunk(png_structp png, const char* name, const uint8_t* data, size_t length) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_chunk(png, reinterpret_cast<png_const_bytep>(name), data, length);
    return true;
}

// The zlib header for a level: 32 KiB window, the level's class, the check bits.
std::array<uint8_t, 2> ZlibHeader(int level) {
    const int flevel = level <= 1 ? 0 : level <= 5 ? 1 : level == 6 ? 2 : 3;
    const unsigned cmf = 0x78, flg = unsigned(flevel) << 6;
    return {uint8_t(cmf), uint8_t(flg + (31 - (cmf * 256 + flg) % 31))};
}

// What a band's pixels hold: colours written as they are, colours looked up in the palette, or
// palette indices already (the low byte of each pixel).
enum class PixelForm { Rgb, ByColour, Indices };

class PngSink : public BandSink {
public:
    PngSink(png_structp png, const PictureSource& source, PixelForm form, const ColourIndex* index, int level,
            int slots)
        : png_(png), height_(source.Height()), width_(source.Width()), form_(form), index_(index), level_(level),
          slots_(size_t(slots)) {}

    void Finish(Surface& band, int slotNumber) override {
        Slot& slot = slots_[size_t(slotNumber)];
        try {
            Pack(band, slot);
            Deflate(slot, band.Top() + band.Height() == height_);
        } catch (const std::bad_alloc&) {
            slot.failed = true;
        }
    }

    bool Put(const Surface& band, int slotNumber) override {
        Slot& slot = slots_[size_t(slotNumber)];
        if (slot.failed) return false;
        const bool first = band.Top() == 0, last = band.Top() + band.Height() == height_;
        adler_ = first ? slot.adler : adler32_combine(adler_, slot.adler, z_off_t(slot.rows.size()));
        size_t begin = kZlibHeader, end = kZlibHeader + slot.outLength;
        if (first) {
            const std::array<uint8_t, 2> h = ZlibHeader(level_);
            slot.out[0] = h[0];
            slot.out[1] = h[1];
            begin = 0;
        }
        if (last) {
            for (int i = 0; i < 4; ++i) slot.out[end + size_t(i)] = uint8_t(adler_ >> (24 - 8 * i));
            end += kAdlerTrailer;
        }
        for (size_t at = begin; at < end; at += kMaxChunk)
            if (!WriteChunk(png_, "IDAT", slot.out.data() + at, std::min(kMaxChunk, end - at))) return false;
        return true;
    }

private:
    // The band's rows as scanlines without prediction (filter 0): tile art has long runs of
    // equal pixels that deflate finds by itself, and rows stay independent of each other.
    void Pack(const Surface& band, Slot& slot) const {
        const size_t line = 1 + size_t(width_) * (form_ == PixelForm::Rgb ? 3 : 1);
        slot.rows.resize(line * size_t(band.Height()));
        uint8_t* out = slot.rows.data();
        for (int y = band.Top(); y < band.Top() + band.Height(); ++y) {
            const uint32_t* row = band.Row(y);
            *out++ = 0;
            if (form_ == PixelForm::Indices) {
                for (int64_t x = 0; x < width_; ++x) *out++ = uint8_t(row[x]);
            } else if (form_ == PixelForm::ByColour) {
                uint32_t last = ~row[0];
                uint8_t value = 0;
                for (int64_t x = 0; x < width_; ++x) {
                    if (row[x] != last) {
                        last = row[x];
                        const std::optional<uint8_t> found = index_->Find(last);
                        // A colour the source did not announce cannot be shown: refuse the file.
                        if (!found) slot.failed = true;
                        value = found.value_or(0);
                    }
                    *out++ = value;
                }
            } else {
                for (int64_t x = 0; x < width_; ++x) {
                    const uint32_t p = row[x];
                    out[0] = uint8_t(p >> 16);
                    out[1] = uint8_t(p >> 8);
                    out[2] = uint8_t(p);
                    out += 3;
                }
            }
        }
    }

    // Compresses the scanlines as a raw deflate piece ending on a byte boundary (a sync
    // flush), or ending the stream for the last band.
    void Deflate(Slot& slot, bool last) const {
        if (!slot.open) {
            if (deflateInit2(&slot.stream, level_, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
            slot.open = true;
        } else if (deflateReset(&slot.stream) != Z_OK) {
            throw std::bad_alloc();
        }
        slot.adler = adler32(0L, Z_NULL, 0);
        for (size_t at = 0; at < slot.rows.size();) {
            const uInt n = uInt(std::min<size_t>(slot.rows.size() - at, size_t(1) << 30));
            slot.adler = adler32(slot.adler, slot.rows.data() + at, n);
            at += n;
        }
        slot.out.resize(kZlibHeader + deflateBound(&slot.stream, uLong(slot.rows.size())) + 64 + kAdlerTrailer);
        z_stream& z = slot.stream;
        size_t inLeft = slot.rows.size(), written = 0;
        do {
            const uInt in = uInt(std::min<size_t>(inLeft, size_t(1) << 30));
            z.next_in = slot.rows.data() + (slot.rows.size() - inLeft);
            z.avail_in = in;
            const int flush = in < inLeft ? Z_NO_FLUSH : last ? Z_FINISH : Z_SYNC_FLUSH;
            // zlib has consumed the input and finished the flush once it leaves output room.
            do {
                size_t room = slot.out.size() - kAdlerTrailer - kZlibHeader - written;
                if (room == 0) {
                    slot.out.resize(slot.out.size() + slot.out.size() / 2);
                    room = slot.out.size() - kAdlerTrailer - kZlibHeader - written;
                }
                z.next_out = slot.out.data() + kZlibHeader + written;
                z.avail_out = uInt(std::min<size_t>(room, size_t(1) << 30));
                if (deflate(&z, flush) == Z_STREAM_ERROR) throw std::bad_alloc();
                written = size_t(z.next_out - (slot.out.data() + kZlibHeader));
            } while (z.avail_out == 0);
            inLeft -= in;
        } while (inLeft > 0);
        slot.outLength = written;
    }

    png_structp png_;
    int64_t height_;
    int64_t width_;
    PixelForm form_;
    const ColourIndex* index_;
    int level_;
    std::vector<Slot> slots_;
    uLong adler_ = 1;
};

// Writes source's bands with the palette given (none: RGB) as form says.
bool WriteBands(OutFile& out, const PictureSource& source, int level, const BandPlan& plan,
                const std::vector<png_color>& palette, PixelForm form, const ColourIndex* index) {
    const int64_t w = source.Width(), h = source.Height();
    if (w <= 0 || h <= 0 || w > kMaxPngSide || h > kMaxPngSide) return false;
    level = std::clamp(level, 0, 9);
    PngFile file{&out, false};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool ok = info != nullptr;
    if (ok) {
        png_set_write_fn(png, &file, WriteData, Flush);
        // png_set_PLTE copies the entries; it takes them as non-const.
        ok = WriteHeader(png, info, uint32_t(w), uint32_t(h),
                         palette.empty() ? nullptr : const_cast<png_colorp>(palette.data()), int(palette.size()));
    }
    if (ok) {
        BandPlan topDown = plan;
        topDown.bottomUp = false;
        PngSink sink(png, source, form, index, level, BandSlots(topDown));
        ok = RenderBands(source, topDown, sink) && WriteChunk(png, "IEND", nullptr, 0);
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok && !file.writeFailed;
}

}  // namespace

bool WritePng(OutFile& out, const PictureSource& source, int level, const BandPlan& plan) {
    const std::optional<std::vector<uint32_t>> colours = source.Colours(256);
    std::optional<ColourIndex> index;
    std::vector<png_color> palette;
    if (colours) {
        index.emplace(*colours);
        for (uint32_t c : *colours) palette.push_back({uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
    return WriteBands(out, source, level, plan, palette, index ? PixelForm::ByColour : PixelForm::Rgb,
                      index ? &*index : nullptr);
}

bool WriteIndexedPng(OutFile& out, const PictureSource& indices, const std::array<uint8_t, 768>& palette, int level,
                     const BandPlan& plan) {
    std::vector<png_color> entries(256);
    for (size_t i = 0; i < entries.size(); ++i) entries[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
    return WriteBands(out, indices, level, plan, entries, PixelForm::Indices, nullptr);
}

}  // namespace qnm
