#pragma once
// The cells of a Tiled tile layer as the <data> element holds them: global tile ids (gids)
// row by row, as decimal text separated by commas (CSV) or as little-endian 32-bit words in
// base64, plain or compressed with zlib, gzip or (where the build has libzstd) zstd. The
// readers never produce more ids than they are asked for and never allocate more than that.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qnm {

enum class LayerEncoding { Csv, Base64, Zlib, Gzip, Zstd };

// The encoding's name as the command line takes it ("csv", "base64", "zlib", "gzip", "zstd").
const char* LayerEncodingName(LayerEncoding encoding);
// The attributes of <data> for an encoding: encoding="csv" or "base64", and compression
// ("" for none).
const char* EncodingAttribute(LayerEncoding encoding);
const char* CompressionAttribute(LayerEncoding encoding);
// Whether this build reads and writes zstd.
bool HasZstd();

// Where a layer's gids come from when it is written, a block at a time.
class GidSource {
public:
    virtual ~GidSource() = default;
    virtual uint64_t Count() const = 0;
    // Gids first to first + n - 1 into out.
    virtual void Fill(uint64_t first, size_t n, uint32_t* out) const = 0;
};
// Where the text goes, a piece at a time (about 64 KiB); false stops the writing.
using TextSink = std::function<bool(std::string_view)>;

// Writes the text of <data> for gids, width a row: CSV as rows ending in a line break (the
// last row without its comma), base64 on a line of its own. The text goes out as it is made,
// so memory follows a block of cells, not the layer. False when the sink refused a piece or
// the compressor failed.
bool WriteLayerData(const GidSource& gids, uint32_t width, LayerEncoding encoding, const TextSink& sink);
// The same text whole, for gids in memory; empty on a failure of the compressor.
std::string EncodeLayerData(const std::vector<uint32_t>& gids, uint32_t width, LayerEncoding encoding);

// The gids of text, exactly count of them, or the reason they can't be had: "damaged CSV
// data", "damaged base64 data", "damaged zlib data" (gzip, zstd likewise), "holds %llu cells"
// when the count differs (at least count + 1 when there are more), "Can't allocate %llu".
struct DecodedLayer {
    std::optional<std::vector<uint32_t>> gids;
    std::string problem;
};
DecodedLayer DecodeLayerData(std::string_view text, LayerEncoding encoding, uint64_t count);

// The encoding <data encoding="..." compression="..."> names; nothing for a pair this build
// does not read (an unknown name, or zstd without libzstd). encoding "" is the element form
// (<tile gid="..."/> children), which the caller reads itself.
std::optional<LayerEncoding> ParseEncoding(std::string_view encoding, std::string_view compression);

}  // namespace qnm
