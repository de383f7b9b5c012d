#pragma once
// PNG files built in the test with libpng, in any colour type, bit depth and interlacing, so
// the image import is tried on what paint programs write.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace qnm::test {

enum class PngKind { Grey, GreyAlpha, Rgb, Rgba, Indexed };

struct PngRecipe {
    uint32_t width = 8;
    uint32_t height = 8;
    PngKind kind = PngKind::Rgb;
    int bitDepth = 8;
    bool interlaced = false;
    // Samples row by row, channels per pixel as the kind has them (indices for Indexed), each
    // in the bit depth's range.
    std::vector<uint16_t> samples;
    std::vector<std::array<uint8_t, 3>> plte;  // Indexed: the palette
    std::vector<uint8_t> plteAlpha;            // Indexed: a tRNS chunk of these alphas
    // Grey or Rgb: a tRNS chunk naming this colour (one or three samples) as see-through.
    std::optional<std::array<uint16_t, 3>> transparentColour;
};

// The file; empty when libpng refused the recipe (a mistake in the test).
std::vector<uint8_t> EncodePng(const PngRecipe& recipe);

// An 8-bit RGBA picture (0xAARRGGBB per pixel, rows top to bottom) in the given kind and
// depth: channels scaled to the depth (value x 257 for 16 bits), grey taken from red, alpha
// dropped for kinds without it.
std::vector<uint8_t> EncodeRgbaPng(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb, PngKind kind,
                                   int bitDepth = 8, bool interlaced = false);

// Replaces the width and height in a PNG's header chunk, keeping its checksum right.
void SetPngSize(std::vector<uint8_t>& file, uint32_t width, uint32_t height);

// A chunk of type with data and its checksum; its length field says announced when given
// (a chunk that claims more than it holds), else the data's length.
std::vector<uint8_t> PngChunk(const char* type, const std::vector<uint8_t>& data,
                              std::optional<uint32_t> announced = std::nullopt);
// file with bytes put in before its first chunk of type before ("IEND" to put them last).
std::vector<uint8_t> WithChunkBefore(const std::vector<uint8_t>& file, const char* before,
                                     const std::vector<uint8_t>& bytes);
// An 8-bit grey picture of w x h pixels, all 0, whose image data is raw (the filter byte and
// pixels of each row) plus extra bytes, compressed as one stream.
std::vector<uint8_t> GreyPngWithExtraData(uint32_t w, uint32_t h, size_t extra);
// data deflated as zlib does it.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data);

}  // namespace qnm::test
