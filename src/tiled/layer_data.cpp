#include "tiled/layer_data.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/alloc.h"
#include "platform/text.h"

#ifdef QNM_HAS_ZSTD
#include <zstd.h>
#endif

namespace qnm {
namespace {

// Writes v in decimal at out; the end of the digits.
char* PutDecimal(char* out, uint32_t v) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

std::string Csv(const std::vector<uint32_t>& gids, uint32_t width) {
    // Ten digits and a comma a cell at most, a line break a row.
    std::string text;
    const size_t rows = width == 0 ? 0 : gids.size() / width;
    text.resize(gids.size() * 11 + rows + 1);
    char* out = text.data();
    *out++ = '\n';
    for (size_t i = 0; i < gids.size(); ++i) {
        out = PutDecimal(out, gids[i]);
        const bool rowEnd = (i + 1) % width == 0;
        if (i + 1 < gids.size()) *out++ = ',';
        if (rowEnd) *out++ = '\n';
    }
    text.resize(size_t(out - text.data()));
    return text;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64(const uint8_t* data, size_t size) {
    std::string text((size + 2) / 3 * 4, '=');
    char* out = text.data();
    size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
        *out++ = kBase64[v >> 18];
        *out++ = kBase64[(v >> 12) & 63];
        *out++ = kBase64[(v >> 6) & 63];
        *out++ = kBase64[v & 63];
    }
    if (i < size) {
        const uint32_t v = uint32_t(data[i]) << 16 | (i + 1 < size ? uint32_t(data[i + 1]) << 8 : 0);
        out[0] = kBase64[v >> 18];
        out[1] = kBase64[(v >> 12) & 63];
        if (i + 1 < size) out[2] = kBase64[(v >> 6) & 63];
    }
    return text;
}

// zlib's stream (windowBits 15) or gzip's (31) of bytes; nothing when deflate fails.
std::optional<std::vector<uint8_t>> Deflate(const std::vector<uint8_t>& bytes, int windowBits) {
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::vector<uint8_t> out;
    bool ok = TryResize(out, deflateBound(&z, uLong(bytes.size())) + 32);
    if (ok) {
        z.next_in = const_cast<Bytef*>(bytes.data());
        z.avail_in = uInt(bytes.size());
        z.next_out = out.data();
        z.avail_out = uInt(out.size());
        ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
        out.resize(z.total_out);
    }
    deflateEnd(&z);
    if (!ok) return std::nullopt;
    return out;
}

std::vector<uint8_t> LittleEndian(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> bytes(gids.size() * 4);
    for (size_t i = 0; i < gids.size(); ++i) {
        bytes[i * 4] = uint8_t(gids[i]);
        bytes[i * 4 + 1] = uint8_t(gids[i] >> 8);
        bytes[i * 4 + 2] = uint8_t(gids[i] >> 16);
        bytes[i * 4 + 3] = uint8_t(gids[i] >> 24);
    }
    return bytes;
}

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

std::string EncodeLayerData(const std::vector<uint32_t>& gids, uint32_t width, LayerEncoding encoding) {
    if (encoding == LayerEncoding::Csv) return Csv(gids, width);
    const std::vector<uint8_t> bytes = LittleEndian(gids);
    std::optional<std::vector<uint8_t>> packed;
    switch (encoding) {
        case LayerEncoding::Base64: packed = bytes; break;
        case LayerEncoding::Zlib: packed = Deflate(bytes, 15); break;
        case LayerEncoding::Gzip: packed = Deflate(bytes, 31); break;
        case LayerEncoding::Zstd:
#ifdef QNM_HAS_ZSTD
        {
            // With the frame's check sum, so that a reader finds changed data.
            ZSTD_CCtx* cctx = ZSTD_createCCtx();
            std::vector<uint8_t> out(ZSTD_compressBound(bytes.size()));
            if (cctx && !ZSTD_isError(ZSTD_CCtx_setParameter(cctx, ZSTD_c_checksumFlag, 1))) {
                const size_t n = ZSTD_compress2(cctx, out.data(), out.size(), bytes.data(), bytes.size());
                if (!ZSTD_isError(n)) {
                    out.resize(n);
                    packed = std::move(out);
                }
            }
            ZSTD_freeCCtx(cctx);
        }
#endif
            break;
        case LayerEncoding::Csv: break;
    }
    if (!packed) return {};
    return "\n" + Base64(packed->data(), packed->size()) + "\n";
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
