#pragma once
// An object's picture: objects are 16-colour BMP files, decoded here into 32-bit pixels with
// our own reader (never reading outside the object's bytes), once, when the object comes into
// the object store; whoever draws an object reads the picture.

#include <cstdint>
#include <span>
#include <vector>

namespace qnm {

// An object's picture, rows top to bottom, in the surface's pixel form (0xFFRRGGBB).
struct ObjectPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width x height
};

// Why an object's bytes hold no picture we draw.
enum class ObjectFault : uint8_t {
    None,        // decoded
    TooShort,    // shorter than the headers and the colour table (118 bytes)
    NotBmp,      // not starting with "BM"
    InfoHeader,  // an info header other than the 40-byte one
    Size,        // width or height 0, above 4096, or negative (a top-down bitmap)
    Depth,       // other than 4 bits per pixel
    Compressed,  // not stored uncompressed
    Colours,     // a colour table of fewer than 16 colours
    PixelsCut,   // the pixel rows pass the end of the object
    NoMemory,    // the picture's pixels could not be allocated
};

// Decodes a 4-bit BMP file with a 40-byte info header and its 16-entry colour table, pixel
// bits at offset 118, bottom-up rows padded to 4 bytes, into picture. ObjectFault::None when
// it did; otherwise why not, with picture left empty.
ObjectFault DecodeObjectBmp(std::span<const uint8_t> bytes, ObjectPicture& picture);

}  // namespace qnm
