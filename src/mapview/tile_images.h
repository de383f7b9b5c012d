#pragma once
// The tile image cache: every tile of the current tile set turned into 32-bit pixels once per
// project, with its left-right mirror beside it, so drawing never reads the palette again and
// a mirrored draw costs the same as a plain one.

#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "mapview/console_painter.h"
#include "platform/person.h"
#include "platform/surface.h"

namespace qnm {

class TileImages {
public:
    // The project and the person outlive the cache.
    TileImages(const Project& project, Person& person);

    // Builds the cache for the current tile set; does nothing when no project is open. On
    // failure it shows "Can't create Tiles images" (no cache) or "Can't add Tiles images"
    // (a cache without images), caption "Error loading mapping"; the project stays open.
    void Rebuild();
    // Draws tile index with its top-left corner at (x, y) of target in pixels, each tile pixel
    // a zoom x zoom block; flags bit 0 mirrors left-right, bit 1 top-bottom, other bits are
    // ignored. Draws nothing for an index at or above the image count, without a cache or at
    // zoom 0; clipped to the target.
    void DrawTile(unsigned index, Surface& target, int x, int y, uint8_t zoom, uint16_t flags) const;
    // DrawTile limited to the pixels of clip (a rectangle of target).
    void DrawTileClipped(unsigned index, Surface& target, int x, int y, uint8_t zoom, uint16_t flags,
                         const Rect& clip) const;
    // Releases the cache; does nothing when there is none.
    void Release();

    // True once a cache exists (possibly without images after the second failure).
    bool Built() const { return cacheBuilt_; }
    // Number of images in the cache; 0 without one.
    unsigned ImageCount() const { return imageCount_; }
    // Every colour the images hold, sorted, each once: at most the 256 palette entries.
    std::vector<uint32_t> Colours() const;
    // The average colour of tile index's pixels (each channel rounded), made once when the
    // cache is built; the caller checks index < ImageCount().
    uint32_t Average(unsigned index) const { return averages_[index]; }
    // The tiles and palette as the console holds them, made with the images (empty before).
    const ConsoleTiles& Console() const { return console_; }
    // Tile size in pixels as the cache was built.
    int TileWidth() const { return width_; }
    int TileHeight() const { return height_; }
    // Row y (0 at the top of the unmirrored tile) of image index, mirrored left-right when
    // mirrored is set: TileWidth() pixels. The caller checks index < ImageCount() and y.
    const uint32_t* ImageRow(unsigned index, int y, bool mirrored) const {
        return pixels_.data() + (size_t(index) * 2 + (mirrored ? 1 : 0)) * tilePixels_ + size_t(y) * size_t(width_);
    }

private:
    // Draws the whole tile at zoom 1 or 2; kWidth is the tile width when known at compile
    // time, else 0.
    template <int kWidth>
    void DrawWhole(unsigned index, Surface& target, int x, int y, int zoom, bool mirrorX, bool mirrorY) const;

    const Project& project_;
    Person& person_;
    bool cacheBuilt_ = false;
    unsigned imageCount_ = 0;
    int width_ = 0;
    int height_ = 0;
    size_t tilePixels_ = 0;
    // Per tile: the plain image, then its left-right mirror, each width x height pixels.
    std::vector<uint32_t> pixels_;
    std::vector<uint32_t> averages_;
    ConsoleTiles console_;
};

}  // namespace qnm
