/*
 * Turns the project's palette-indexed tiles into 32-bit images, each with its mirror, and copies
 * or enlarges them onto a surface. Rebuild has to run before a draw shows anything: imageCount_
 * stays 0 until its last step, and the draws test that count first. DrawTile hands over to
 * DrawTileClipped, which sends a whole tile at zoom 1 or 2 to DrawWhole and stretches the rest row
 * by row. Both take their pixels from ImageRow, so the layout Rebuild writes must match the one it
 * reads.
 */
#include "mapview/tile_images.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "mapview/pixel_rows.h"
#include "platform/messages.h"

namespace qnm {

namespace {
// The cache keeps two 32-bit forms of every pixel; past this size (a tile set no program
// would make) the build is refused as the platform would refuse a huge image list.
constexpr uint64_t kMaxCacheBytes = uint64_t(1) << 30;

void ShowLoadError(Person& person, const char* text) { person.MessageBox(text, "Error loading mapping", Icon::Error); }
}  // namespace

TileImages::TileImages(const Project& project, Person& person) : project_(project), person_(person) {}

void TileImages::Rebuild() {
    if (!project_.IsOpen()) return;
    // The old images go first, so a build that fails below leaves none of the previous tile set to
    // draw.
    Release();
    console_.Build(project_);
    const TileSetHeader& h = project_.tileHeader;
    const uint64_t tilePixels = uint64_t(h.width) * h.height;
    const uint64_t cacheBytes = tilePixels * h.count * 2 * sizeof(uint32_t);
    // Refusing empty tiles here also keeps the averages below from dividing by zero.
    if (tilePixels == 0 || cacheBytes > kMaxCacheBytes) {
        ShowLoadError(person_, "Can't create Tiles images");
        return;
    }
    // Set before the pixels exist: from here on a failure leaves a cache that counts as built but
    // holds no images.
    cacheBuilt_ = true;
    width_ = h.width;
    height_ = h.height;
    tilePixels_ = size_t(tilePixels);
    if (project_.tileData.size() < h.DataSize()) {
        // The pixels do not cover the tile set: an image list without images.
        ShowLoadError(person_, "Can't add Tiles images");
        return;
    }
    std::array<uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) colours[size_t(i)] = h.Colour(i);
    try {
        pixels_.assign(size_t(cacheBytes / sizeof(uint32_t)), 0);
        averages_.assign(h.count, 0);
    } catch (const std::bad_alloc&) {
        // The second allocation can fail after the first succeeded, so both are emptied.
        pixels_.clear();
        averages_.clear();
        ShowLoadError(person_, "Can't add Tiles images");
        return;
    }
    // One byte per pixel, tile after tile and row after row; src just runs on, so the loops must
    // keep this order.
    const uint8_t* src = project_.tileData.data();
    for (unsigned t = 0; t < h.count; ++t) {
        // Two images per tile: with 8 x 8 tiles, tile 3 starts at element 384 and its mirror at
        // 448.
        uint32_t* plain = pixels_.data() + size_t(t) * 2 * tilePixels_;
        uint32_t* mirror = plain + tilePixels_;
        uint64_t r = 0, g = 0, b = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const uint32_t c = colours[*src++];
                plain[size_t(y) * size_t(width_) + size_t(x)] = c;
                mirror[size_t(y) * size_t(width_) + size_t(width_ - 1 - x)] = c;
                r += (c >> 16) & 0xFF;
                g += (c >> 8) & 0xFF;
                b += c & 0xFF;
            }
        }
        // Adding half before dividing rounds to nearest: a sum of 100 over 64 pixels gives 132 /
        // 64 = 2, not 1.
        const uint64_t n = tilePixels_, half = n / 2;
        averages_[t] = Rgb(uint8_t((r + half) / n), uint8_t((g + half) / n), uint8_t((b + half) / n));
    }
    // Set last, once every image is filled, since this count is what lets the draws through.
    imageCount_ = h.count;
}

std::vector<uint32_t> TileImages::Colours() const {
    // The palette entries the tiles' pixels name, read from the tile set: it is a quarter of
    // the cache's size and the entries are only 256.
    std::array<bool, 256> used{};
    // Without images the count is 0 and no colour is returned; otherwise the scan stays within
    // both the data and the cached tiles.
    const size_t n = std::min<size_t>(project_.tileData.size(), size_t(imageCount_) * tilePixels_);
    for (size_t i = 0; i < n; ++i) used[project_.tileData[i]] = true;
    std::vector<uint32_t> colours;
    for (int i = 0; i < 256; ++i)
        if (used[size_t(i)]) colours.push_back(project_.tileHeader.Colour(i));
    // Different palette entries can hold the same colour; sorting brings equals together, which
    // unique needs.
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours;
}

void TileImages::DrawTile(unsigned index, Surface& target, int x, int y, uint8_t zoom, uint16_t flags) const {
    DrawTileClipped(index, target, x, y, zoom, flags, target.Bounds());
}

void TileImages::DrawTileClipped(unsigned index, Surface& target, int x, int y, uint8_t zoom, uint16_t flags,
                                 const Rect& clip) const {
    if (index >= imageCount_ || zoom == 0) return;
    const bool mirrorX = flags & kFlipH;
    const bool mirrorY = flags & kFlipV;
    // 64 bits wide, so that the enlarged edges x + width_ * z and y + height_ * z are not computed
    // in int.
    const int64_t z = zoom;
    const Rect c = clip.Intersect(target.Bounds());
    // The enlarged tile cut to the clip, in target pixels.
    const int64_t x0 = std::max<int64_t>(x, c.left), x1 = std::min<int64_t>(x + width_ * z, c.right);
    const int64_t y0 = std::max<int64_t>(y, c.top), y1 = std::min<int64_t>(y + height_ * z, c.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    // DrawWhole does no clipping, so it is taken only when the cut removed nothing on any side.
    if (x0 == x && y0 == y && x1 == x + width_ * z && y1 == y + height_ * z && z <= 2) {
        // The whole tile: the common case of every map redraw.
        if (width_ == 8) DrawWhole<8>(index, target, x, y, int(z), mirrorX, mirrorY);
        else DrawWhole<0>(index, target, x, y, int(z), mirrorX, mirrorY);
        return;
    }
    const int64_t n = x1 - x0;
    for (int64_t ty = y0; ty < y1;) {
        // The tile row under this target row: with y = 10 and zoom 3, target row 14 shows tile row
        // 1, whose band ends before row 16.
        const int sy = int((ty - y) / z);
        const uint32_t* row = ImageRow(index, mirrorY ? height_ - 1 - sy : sy, mirrorX);
        uint32_t* first = target.At(int(x0), int(ty));
        StretchPixels(first, row, x0 - x, n, z);
        // The other target rows of this tile row are the same pixels.
        const int64_t end = std::min<int64_t>(y + (sy + 1) * z, y1);
        for (++ty; ty < end; ++ty) CopyPixels(target.At(int(x0), int(ty)), first, n);
    }
}

// Needs the whole enlarged tile to lie inside the target. A nonzero kWidth makes the row length a
// compile-time constant; 0 falls back to width_.
template <int kWidth>
void TileImages::DrawWhole(unsigned index, Surface& target, int x, int y, int zoom, bool mirrorX, bool mirrorY) const {
    const int w = kWidth ? kWidth : width_;
    const size_t stride = size_t(target.Width());
    uint32_t* out = target.At(x, y);
    for (int sy = 0; sy < height_; ++sy) {
        const uint32_t* row = ImageRow(index, mirrorY ? height_ - 1 - sy : sy, mirrorX);
        if (zoom == 1) {
            std::memcpy(out, row, size_t(w) * sizeof(uint32_t));
            out += stride;
        } else {
            // At zoom 2 each pixel is doubled sideways, then the finished row is copied to the one
            // below.
            for (int i = 0; i < w; ++i) out[2 * i] = out[2 * i + 1] = row[i];
            std::memcpy(out + stride, out, size_t(2 * w) * sizeof(uint32_t));
            out += 2 * stride;
        }
    }
}

void TileImages::Release() {
    // Ahead of the test, because Rebuild fills console_ even when it then refuses the cache.
    console_.Release();
    if (!cacheBuilt_) return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    std::vector<uint32_t>().swap(averages_);
    cacheBuilt_ = false;
    imageCount_ = 0;
    width_ = height_ = 0;
    tilePixels_ = 0;
}

}  // namespace qnm
