#pragma once
// The cells of a Tiled tile layer as the <data> element holds them: global tile ids (gids)
// row by row, as decimal text separated by commas (CSV) or as little-endian 32-bit words in
// base64, plain or compressed with zlib, gzip or (where the build has libzstd) zstd. The
// readers never produce more ids than they are asked for and never allocate more than that.

#include <cstdint>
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

// The text of <data> for width x (gids.size() / width) cells: CSV as rows ending in a line
// break (the last row without its comma), base64 on one line. Empty on a failure of the
// compressor (it ran out of memory).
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
