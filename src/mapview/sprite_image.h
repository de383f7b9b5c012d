#pragma once
// Objects are 16-colour BMP files kept byte for byte in the object store. This decodes one
// into 32-bit pixels with our own reader (never reading outside the object's bytes) and draws
// it, for the map's sprite layer, the tile pane and the properties pop-up.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "document/project.h"
#include "platform/surface.h"

namespace qnm {

// An object's picture, rows top to bottom, in the surface's pixel form.
struct SpritePicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width x height
};

// Decodes a 4-bit BMP file with a 40-byte info header and its 16-entry colour table, pixel
// bits at offset 118, bottom-up rows padded to 4 bytes. Nothing when the bytes do not hold
// that layout completely (too short, other depth or header size, width or height 0 or above
// 4096, a top-down bitmap).
std::optional<SpritePicture> DecodeSpriteBmp(std::span<const uint8_t> bytes);

// Draws a picture at (x, y) of target, each pixel a zoom x zoom block, clipped; zoom 0 draws
// nothing.
void DrawSpritePicture(const SpritePicture& picture, Surface& target, int x, int y, int zoom);
// The same, limited to the pixels of clip.
void DrawSpritePicture(const SpritePicture& picture, Surface& target, int x, int y, int zoom, const Rect& clip);

class SpriteImage {
public:
    // The project outlives this.
    explicit SpriteImage(const Project& project);

    // Draws object index at (x, y) of target, each pixel a zoom x zoom block; zoom 255 takes
    // the largest whole factor that fits the target (at least 1). Draws nothing for an index
    // the object store does not hold or whose BMP does not decode.
    void DrawSprite(int index, Surface& target, int x, int y, uint8_t zoom) const;
    // The decoded picture of object index, or nothing as for DrawSprite.
    std::optional<SpritePicture> Picture(int index) const;

private:
    const Project& project_;
};

}  // namespace qnm
