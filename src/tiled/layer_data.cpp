#include "tiled/layer_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/alloc.h"
#include "platform/text.h"

#ifdef QNM_HAS_ZSTD
#include <zstd.h>
#endif

namespace qnm {
namespace {

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gids taken a block at a time.
constexpr size_t kBlock = 4096;
// Text handed on in pieces of about this size.
constexpr size_t kPiece = size_t(64) << 10;

// Bytes turned into base64 text as they come, whole groups of three at a time.
class Base64Out {
public:
    explicit Base64Out(const TextSink& sink) : sink_(sink) { text_.reserve(kPiece + 8); }
    bool Put(const uint8_t* data, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            group_[grouped_++] = data[i];
            if (grouped_ < 3) continue;
            const uint32_t v = uint32_t(group_[0]) << 16 | uint32_t(group_[1]) << 8 | group_[2];
            const char out[4] = {kBase64[v >> 18], kBase64[(v >> 12) & 63], kBase64[(v >> 6) & 63], kBase64[v & 63]};
            text_.append(out, 4);
            grouped_ = 0;
            if (text_.size() >= kPiece && !Flush()) return false;
        }
        return true;
    }
    // The last group with its padding, and everything to the sink.
    bool End() {
        if (grouped_ > 0) {
            const uint32_t v = uint32_t(group_[0]) << 16 | (grouped_ > 1 ? uint32_t(group_[1]) << 8 : 0);
            const char out[4] = {kBase64[v >> 18], kBase64[(v >> 12) & 63], grouped_ > 1 ? kBase64[(v >> 6) & 63] : '=',
                                 '='};
            text_.append(out, 4);
            grouped_ = 0;
        }
        return Flush();
    }

private:
    bool Flush() {
        const bool ok = text_.empty() || sink_(text_);
        text_.clear();
        return ok;
    }
    const TextSink& sink_;
    std::string text_;
    uint8_t group_[3] = {};
    int grouped_ = 0;
};

// The gids of [first, first + n) as little-endian words.
void LittleEndian(const uint32_t* gids, size_t n, uint8_t* out) {
    for (size_t i = 0; i < n; ++i) {
        out[i * 4] = uint8_t(gids[i]);
        out[i * 4 + 1] = uint8_t(gids[i] >> 8);
        out[i * 4 + 2] = uint8_t(gids[i] >> 16);
        out[i * 4 + 3] = uint8_t(gids[i] >> 24);
    }
}

// The decimal texts of the gids met so far whose tile is small, by tile and flip bits: a map
// repeats its tiles, so most cells copy their text rather than work it out again.
class GidTexts {
public:
    // Zeroed by the system page by page as the slots are first touched.
    GidTexts() : slots_(static_cast<Slot*>(std::calloc(kSlots, sizeof(Slot)))) {}
    ~GidTexts() { std::free(slots_); }
    GidTexts(const GidTexts&) = delete;
    GidTexts& operator=(const GidTexts&) = delete;
    bool Ok() const { return slots_ != nullptr; }
    // Writes gid's digits at out (which has 16 bytes of room); the end of the digits.
    char* Put(char* out, uint32_t gid) {
        const uint32_t tile = gid & 0x3FFFFFFFu;
        if (tile >= kTiles) return std::to_chars(out, out + 10, gid).ptr;
        Slot& slot = slots_[size_t(gid >> 30) * kTiles + tile];
        if (slot.length == 0) slot.length = uint8_t(std::to_chars(slot.text, slot.text + 10, gid).ptr - slot.text);
        std::memcpy(out, slot.text, sizeof slot.text);
        return out + slot.length;
    }

private:
    static constexpr uint32_t kTiles = 1 << 14;
    static constexpr size_t kSlots = size_t(4) * kTiles;
    struct Slot {
        char text[15];
        uint8_t length;  // 0 until the text is known
    };
    Slot* slots_;
};

bool WriteCsv(const GidSource& gids, uint32_t width, const TextSink& sink) {
    const uint64_t count = gids.Count();
    std::string text = "\n";
    text.reserve(kPiece + kBlock * 12 + 16);
    uint32_t block[kBlock];
    uint32_t column = 0;
    GidTexts texts;
    if (!texts.Ok()) return false;
    for (uint64_t first = 0; first < count;) {
        const size_t n = size_t(std::min<uint64_t>(kBlock, count - first));
        gids.Fill(first, n, block);
        const size_t at = text.size();
        // Ten digits, a comma and a line break a cell at most, and room for a whole slot.
        text.resize(at + n * 12 + 16);
        char* out = text.data() + at;
        for (size_t k = 0; k < n; ++k) {
            out = texts.Put(out, block[k]);
            *out++ = ',';
            if (++column == width) {
                *out++ = '\n';
                column = 0;
            }
        }
        first += n;
        // The last cell has no comma after it.
        if (first == count) {
            out -= width == 1 || column == 0 ? 2 : 1;
            if (column == 0) *out++ = '\n';
        }
        text.resize(size_t(out - text.data()));
        if (text.size() >= kPiece) {
            if (!sink(text)) return false;
            text.clear();
        }
    }
    return sink(text);
}

bool WriteBase64(const GidSource& gids, LayerEncoding encoding, const TextSink& sink) {
    const uint64_t count = gids.Count();
    Base64Out b64(sink);
    uint32_t block[kBlock];
    uint8_t bytes[kBlock * 4];
    std::vector<uint8_t> packed(kPiece);
    if (!sink("\n")) return false;
    bool ok = true;
    if (encoding == LayerEncoding::Base64) {
        for (uint64_t first = 0; ok && first < count; first += kBlock) {
            const size_t n = size_t(std::min<uint64_t>(kBlock, count - first));
            gids.Fill(first, n, block);
            LittleEndian(block, n, bytes);
            ok = b64.Put(bytes, n * 4);
        }
    } else if (encoding == LayerEncoding::Zlib || encoding == LayerEncoding::Gzip) {
        z_stream z{};
        if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, encoding == LayerEncoding::Gzip ? 31 : 15, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            return false;
        for (uint64_t first = 0; ok;) {
            const size_t n = size_t(std::min<uint64_t>(kBlock, count - first));
            gids.Fill(first, n, block);
            LittleEndian(block, n, bytes);
            first += n;
            const int flush = first >= count ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = bytes;
            z.avail_in = uInt(n * 4);
            int r = Z_OK;
            do {
                z.next_out = packed.data();
                z.avail_out = uInt(packed.size());
                r = deflate(&z, flush);
                if (r == Z_STREAM_ERROR) ok = false;
                else ok = b64.Put(packed.data(), packed.size() - z.avail_out);
            } while (ok && z.avail_out == 0 && r != Z_STREAM_END);
            if (flush == Z_FINISH) {
                ok = ok && r == Z_STREAM_END;
                break;
            }
        }
        deflateEnd(&z);
    } else {
#ifdef QNM_HAS_ZSTD
        // With the frame's check sum, so that a reader finds changed data.
        ZSTD_CCtx* cctx = ZSTD_createCCtx();
        ok = cctx && !ZSTD_isError(ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1)) &&
             !ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(cctx, count * 4));
        for (uint64_t first = 0; ok;) {
            const size_t n = size_t(std::min<uint64_t>(kBlock, count - first));
            gids.Fill(first, n, block);
            LittleEndian(block, n, bytes);
            first += n;
            const ZSTD_EndDirective mode = first >= count ? ZSTD_e_end : ZSTD_e_continue;
            ZSTD_inBuffer in{bytes, n * 4, 0};
            size_t left = 0;
            do {
                ZSTD_outBuffer out{packed.data(), packed.size(), 0};
                left = ZSTD_compressStream2(cctx, &out, &in, mode);
                ok = !ZSTD_isError(left) && b64.Put(packed.data(), out.pos);
            } while (ok && (mode == ZSTD_e_end ? left != 0 : in.pos < in.size));
            if (mode == ZSTD_e_end) break;
        }
        ZSTD_freeCCtx(cctx);
#else
        return false;
#endif
    }
    return ok && b64.End() && sink("\n");
}

// The gids of a vector.
class VectorGids : public GidSource {
public:
    explicit VectorGids(const std::vector<uint32_t>& gids) : gids_(gids) {}
    uint64_t Count() const override { return gids_.size(); }
    void Fill(uint64_t first, size_t n, uint32_t* out) const override {
        std::copy_n(gids_.begin() + ptrdiff_t(first), n, out);
    }

private:
    const std::vector<uint32_t>& gids_;
};

DecodedLayer Problem(std::string problem) { return {std::nullopt, std::move(problem)}; }

DecodedLayer CountProblem(uint64_t found) {
    return Problem(Fmt("holds %llu cells", static_cast<unsigned long long>(found)));
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

DecodedLayer ParseCsv(std::string_view text, uint64_t count) {
    std::vector<uint32_t> gids;
    if (!TryResize(gids, size_t(count)))
        return Problem(Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 4)));
    const char* p = text.data();
    const char* end = p + text.size();
    uint64_t found = 0;
    while (true) {
        while (p < end && IsSpace(*p)) ++p;
        if (p == end) break;
        if (*p < '0' || *p > '9') return Problem("damaged CSV data");
        uint64_t v = 0;
        while (p < end && *p >= '0' && *p <= '9') {
            v = v * 10 + uint64_t(*p++ - '0');
            if (v > UINT32_MAX) return Problem("damaged CSV data");
        }
        if (found < count) gids[size_t(found)] = uint32_t(v);
        // One past the count is enough to say that there are more.
        if (++found > count) return CountProblem(found);
        while (p < end && IsSpace(*p)) ++p;
        if (p == end) break;
        if (*p != ',') return Problem("damaged CSV data");
        ++p;
        // A comma is followed by a value, also at the end.
        while (p < end && IsSpace(*p)) ++p;
        if (p == end) return Problem("damaged CSV data");
    }
    if (found != count) return CountProblem(found);
    return {std::move(gids), {}};
}

// The bytes of base64 text: white space skipped, '=' only as the padding at the end.
std::optional<std::vector<uint8_t>> ParseBase64(std::string_view text) {
    std::array<int8_t, 256> value;
    value.fill(-1);
    for (int i = 0; i < 64; ++i) value[uint8_t(kBase64[i])] = int8_t(i);
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 3);
    uint32_t acc = 0;
    int bits = 0, padding = 0;
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int8_t v = value[uint8_t(c)];
        if (v < 0 || padding > 0) return std::nullopt;
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(uint8_t(acc >> bits));
        }
    }
    // Leftover bits are the padding's zeros: at most two '=' and less than a byte.
    if (padding > 2 || bits >= 6) return std::nullopt;
    return bytes;
}

// How far a stream that holds more than the cells it should is followed to tell its size:
// past this many bytes it is only said to hold more.
constexpr uint64_t kMaxExtraBytes = uint64_t(64) << 20;

// Inflates a zlib (windowBits 15) or gzip (31) stream into exactly `out.size()` bytes.
// 0 when it fits exactly, 1 when the data is damaged, 2 when it holds another size
// (*found then the cells it holds, or one more than out holds when there are far more).
int Inflate(const std::vector<uint8_t>& in, int windowBits, std::vector<uint8_t>& out, uint64_t* found) {
    z_stream z{};
    if (inflateInit2(&z, windowBits) != Z_OK) return 1;
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int r = inflate(&z, Z_FINISH);
    // A stream that goes on past the cells is followed to its end, so that damage (a wrong
    // check sum) is told apart from a wrong count.
    uint8_t scratch[16384];
    uint64_t extra = 0;
    while (r == Z_BUF_ERROR && z.avail_out == 0 && z.avail_in > 0 && extra < kMaxExtraBytes) {
        z.next_out = scratch;
        z.avail_out = sizeof scratch;
        r = inflate(&z, Z_FINISH);
        extra += sizeof scratch - z.avail_out;
    }
    int result = 0;
    if (r == Z_STREAM_END) {
        const uint64_t total = uint64_t(out.size() - (extra > 0 ? 0 : z.avail_out)) + extra;
        if (total != out.size()) {
            *found = total / 4 + (total % 4 != 0);
            result = 2;
        }
    } else if (extra >= kMaxExtraBytes) {
        *found = out.size() / 4 + 1;
        result = 2;
    } else {
        result = 1;
    }
    inflateEnd(&z);
    return result;
}

#ifdef QNM_HAS_ZSTD
// The same for zstd frames (one or several after each other).
int Unzstd(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, uint64_t* found) {
    ZSTD_DStream* stream = ZSTD_createDStream();
    if (!stream) return 1;
    ZSTD_inBuffer input{in.data(), in.size(), 0};
    ZSTD_outBuffer output{out.data(), out.size(), 0};
    uint8_t scratch[16384];
    uint64_t extra = 0;
    int result = -1;
    size_t r = 1;
    while (result < 0) {
        ZSTD_outBuffer* into = &output;
        ZSTD_outBuffer more{scratch, sizeof scratch, 0};
        if (output.pos == output.size && !(r == 0 && input.pos == input.size)) into = &more;
        r = ZSTD_decompressStream(stream, into, &input);
        if (ZSTD_isError(r)) result = 1;
        extra += more.pos;
        if (result >= 0) break;
        if (r == 0 && input.pos == input.size) {
            const uint64_t total = output.pos + extra;
            result = total == out.size() ? 0 : 2;
            *found = total / 4 + (total % 4 != 0);
        } else if (extra >= kMaxExtraBytes) {
            *found = out.size() / 4 + 1;
            result = 2;
        } else if (input.pos == input.size && into->pos < into->size) {
            result = 1;  // cut short
        }
    }
    ZSTD_freeDStream(stream);
    return result;
}
#endif

}  // namespace

const char* LayerEncodingName(LayerEncoding encoding) {
    switch (encoding) {
        case LayerEncoding::Csv: return "csv";
        case LayerEncoding::Base64: return "base64";
        case LayerEncoding::Zlib: return "zlib";
        case LayerEncoding::Gzip: return "gzip";
        case LayerEncoding::Zstd: return "zstd";
    }
    return "csv";
}

const char* EncodingAttribute(LayerEncoding encoding) { return encoding == LayerEncoding::Csv ? "csv" : "base64"; }

const char* CompressionAttribute(LayerEncoding encoding) {
    switch (encoding) {
        case LayerEncoding::Zlib: return "zlib";
        case LayerEncoding::Gzip: return "gzip";
        case LayerEncoding::Zstd: return "zstd";
        default: return "";
    }
}

bool HasZstd() {
#ifdef QNM_HAS_ZSTD
    return true;
#else
    return false;
#endif
}

bool WriteLayerData(const GidSource& gids, uint32_t width, LayerEncoding encoding, const TextSink& sink) {
    if (width == 0) return false;
    if (encoding == LayerEncoding::Csv) return WriteCsv(gids, width, sink);
    return WriteBase64(gids, encoding, sink);
}

std::string EncodeLayerData(const std::vector<uint32_t>& gids, uint32_t width, LayerEncoding encoding) {
    std::string text;
    const TextSink sink = [&](std::string_view piece) {
        text.append(piece);
        return true;
    };
    if (!WriteLayerData(VectorGids(gids), width, encoding, sink)) return {};
    return text;
}

DecodedLayer DecodeLayerData(std::string_view text, LayerEncoding encoding, uint64_t count) {
    if (encoding == LayerEncoding::Csv) return ParseCsv(text, count);
    const std::optional<std::vector<uint8_t>> bytes = ParseBase64(text);
    if (!bytes) return Problem("damaged base64 data");
    std::vector<uint8_t> raw;
    if (encoding == LayerEncoding::Base64) {
        if (bytes->size() != count * 4) return CountProblem(bytes->size() / 4 + (bytes->size() % 4 != 0));
        raw = std::move(*bytes);
    } else {
        if (!TryResize(raw, size_t(count * 4)))
            return Problem(Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 4)));
        uint64_t found = 0;
        int r = 1;
        if (encoding == LayerEncoding::Zlib) r = Inflate(*bytes, 15, raw, &found);
        else if (encoding == LayerEncoding::Gzip) r = Inflate(*bytes, 31, raw, &found);
#ifdef QNM_HAS_ZSTD
        else if (encoding == LayerEncoding::Zstd) r = Unzstd(*bytes, raw, &found);
#endif
        if (r == 1) return Problem(Fmt("damaged %s data", LayerEncodingName(encoding)));
        if (r == 2) return CountProblem(found);
    }
    std::vector<uint32_t> gids;
    if (!TryResize(gids, size_t(count)))
        return Problem(Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 4)));
    for (size_t i = 0; i < gids.size(); ++i)
        gids[i] = uint32_t(raw[i * 4]) | uint32_t(raw[i * 4 + 1]) << 8 | uint32_t(raw[i * 4 + 2]) << 16 |
                  uint32_t(raw[i * 4 + 3]) << 24;
    return {std::move(gids), {}};
}

std::optional<LayerEncoding> ParseEncoding(std::string_view encoding, std::string_view compression) {
    if (encoding == "csv") {
        if (compression.empty()) return LayerEncoding::Csv;
        return std::nullopt;
    }
    if (encoding != "base64") return std::nullopt;
    if (compression.empty()) return LayerEncoding::Base64;
    if (compression == "zlib") return LayerEncoding::Zlib;
    if (compression == "gzip") return LayerEncoding::Gzip;
    if (compression == "zstd" && HasZstd()) return LayerEncoding::Zstd;
    return std::nullopt;
}

}  // namespace qnm
