#include "mapview/sprite_image.h"

#include <algorithm>

#include "mapview/pixel_rows.h"
#include "platform/bytes.h"

namespace qnm {

namespace {
constexpr size_t kPixelOffset = 118;  // 14-byte file header, 40-byte info header, 16 colours
constexpr int32_t kMaxSide = 4096;
}  // namespace

std::optional<SpritePicture> DecodeSpriteBmp(std::span<const uint8_t> bytes) {
    if (bytes.size() < kPixelOffset) return std::nullopt;
    const uint8_t* p = bytes.data();
    if (p[0] != 'B' || p[1] != 'M') return std::nullopt;
    if (GetLE32(p + 14) != 40) return std::nullopt;
    const int32_t width = int32_t(GetLE32(p + 18));
    const int32_t height = int32_t(GetLE32(p + 22));
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    if (GetLE16(p + 28) != 4 || GetLE32(p + 30) != 0) return std::nullopt;  // 4 bits, uncompressed
    const uint32_t colorsUsed = GetLE32(p + 46);
    if (colorsUsed != 0 && colorsUsed < 16) return std::nullopt;
    const uint64_t stride = (uint64_t(width) * 4 + 31) / 32 * 4;
    if (kPixelOffset + stride * uint64_t(height) > bytes.size()) return std::nullopt;

    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) {
        const uint8_t* e = p + 54 + 4 * i;  // blue, green, red, reserved
        colours[i] = Rgb(e[2], e[1], e[0]);
    }
    SpritePicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * size_t(height));
    for (int32_t y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const uint8_t* row = p + kPixelOffset + stride * uint64_t(height - 1 - y);
        uint32_t* out = picture.pixels.data() + size_t(y) * size_t(width);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t b = row[x / 2];
            out[x] = colours[(x & 1) ? (b & 0x0F) : (b >> 4)];
        }
    }
    return picture;
}

void DrawSpritePicture(const SpritePicture& picture, Surface& target, int x, int y, int zoom) {
    DrawSpritePicture(picture, target, x, y, zoom, target.Bounds());
}

void DrawSpritePicture(const SpritePicture& picture, Surface& target, int x, int y, int zoom, const Rect& clip) {
    if (zoom <= 0) return;
    const int64_t z = zoom;
    const Rect c = clip.Intersect(target.Bounds());
    const int64_t x0 = std::max<int64_t>(x, c.left), x1 = std::min<int64_t>(x + picture.width * z, c.right);
    const int64_t y0 = std::max<int64_t>(y, c.top), y1 = std::min<int64_t>(y + picture.height * z, c.bottom);
    if (x0 >= x1 || y0 >= y1) return;
    const int64_t n = x1 - x0;
    for (int64_t ty = y0; ty < y1;) {
        const int64_t sy = (ty - y) / z;
        const uint32_t* row = picture.pixels.data() + size_t(sy) * size_t(picture.width);
        uint32_t* first = target.Row(int(ty)) + x0;
        StretchPixels(first, row, x0 - x, n, z);
        const int64_t end = std::min<int64_t>(y + (sy + 1) * z, y1);
        for (++ty; ty < end; ++ty) CopyPixels(target.Row(int(ty)) + x0, first, n);
    }
}

SpriteImage::SpriteImage(const Project& project) : project_(project) {}

std::optional<SpritePicture> SpriteImage::Picture(int index) const {
    const std::optional<ObjectSpan> span = project_.GetObject(index);
    if (!span) return std::nullopt;
    return DecodeSpriteBmp(std::span<const uint8_t>(project_.objectData).subspan(span->offset, span->size));
}

void SpriteImage::DrawSprite(int index, Surface& target, int x, int y, uint8_t zoom) const {
    const std::optional<SpritePicture> picture = Picture(index);
    if (!picture) return;
    int z = zoom;
    if (zoom == 255) {
        // The largest whole enlargement that fits the window the target stands for.
        z = std::min(std::min(target.Width() / picture->width, 255), target.Height() / picture->height);
        if (z == 0) z = 1;
    }
    DrawSpritePicture(*picture, target, x, y, z);
}

}  // namespace qnm
