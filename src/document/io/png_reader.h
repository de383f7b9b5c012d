#pragma once
// PNG pictures read for the image import, through libpng. Every colour type and bit depth,
// interlaced or not, comes out in one of two forms: palette indices with the PLTE entries
// (indexed pictures), or 8-bit red, green, blue and alpha (everything else). The sizes are
// checked before any pixel block is allocated, and libpng's own failures come back as our
// messages, never as an ended program.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

// The most pixels a picture may have: 4096 x 4096, whatever its shape. The decoded picture
// then takes at most 64 MiB.
constexpr uint64_t kMaxImagePixels = uint64_t(4096) * 4096;
// The largest PNG file read (its bytes are held in memory while it is decoded).
constexpr uint64_t kMaxPngFileBytes = uint64_t(256) << 20;

struct PngPicture {
    uint32_t width = 0;   // pixels, a multiple of 8 unless decoded as a tile sheet
    uint32_t height = 0;  // pixels, a multiple of 8 unless decoded as a tile sheet
    bool indexed = false;
    // Indexed pictures: one palette index per pixel, rows top to bottom, and the PLTE
    // entries (red, green, blue) in file order.
    std::vector<uint8_t> indices;
    std::vector<std::array<uint8_t, 3>> plte;
    // Other pictures: red, green, blue, alpha per pixel, rows top to bottom; 16-bit channels
    // keep their high byte, grey becomes three equal channels, a tRNS colour becomes alpha 0.
    std::vector<uint8_t> rgba;
    // True when the file carries transparency (an alpha channel or a tRNS chunk).
    bool alpha = false;
};

// The most bytes libpng may hold at once for one picture (its rows, its inflate state, the
// chunks it keeps): a picture of the allowed size needs far less. The pixel block itself is
// ours, sized from the checked header.
constexpr uint64_t kMaxDecoderBytes = uint64_t(16) << 20;
// The largest chunk libpng reads whole into memory; a longer one is damage or an attack.
constexpr uint64_t kMaxChunkBytes = uint64_t(4) << 20;

// The picture, or the message that says why not.
struct PngDecoded {
    std::optional<PngPicture> picture;
    std::string message;
    // What the picture holds that was not read, each said as a notice: "%s\nThe file holds
    // image data after the last row; it was not read.", "%s\nThe file is an animation; only
    // its first frame was read.".
    std::vector<std::string> notices;
    // The most bytes libpng held at once while decoding (at most kMaxDecoderBytes).
    uint64_t decoderPeakBytes = 0;
};

// Decodes size bytes at data. name is the file named in the messages: "%s\nNot a PNG file",
// "%s\nTruncated PNG file" (also, before anything is read, for a chunk longer than the bytes
// the file has left), "%s\nDamaged PNG file: %s" (with libpng's reason), "Image width %d is
// not a multiple of 8", "Image height %d is not a multiple of 8", "Image %u x %u is too large:
// a picture may have at most %llu pixels", "Can't allocate %llu". Text, palette-suggestion,
// colour-profile and other chunks the import has no use for are skipped unread. A tile sheet
// (wholeTiles false: tiles with a margin and spacing between them) may have any size.
PngDecoded DecodePng(const uint8_t* data, size_t size, const std::string& name, bool wholeTiles = true);

// Reads the file at path and decodes it; on failure shows the message ("File %s not found"
// when it cannot be opened, "%s\nNot a PNG file" when it is no regular file) with caption
// "Error" and gives nothing. The notices of a picture that was read are shown, caption
// "Notice".
std::optional<PngPicture> ReadPngFile(Files& files, Person& person, const std::string& path);

}  // namespace qnm
