/*
 * Draws an object's picture, enlarged by a whole factor, into a surface and clips it to a
 * rectangle. DrawSprite looks the picture up and settles the zoom, then DrawSpritePicture does the
 * drawing.
 */
#include "mapview/sprite_image.h"

#include <algorithm>

#include "mapview/pixel_rows.h"

namespace qnm {

void DrawSpritePicture(const ObjectPicture& picture, Surface& target, int x, int y, int zoom) {
    DrawSpritePicture(picture, target, x, y, zoom, target.Bounds());
}

void DrawSpritePicture(const ObjectPicture& picture, Surface& target, int x, int y, int zoom, const Rect& clip) {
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
        uint32_t* first = target.At(int(x0), int(ty));
        // A source row is stretched once and then copied to the remaining target rows of its
        // block. With y = -3 and zoom 4 the first block ends at row 1, so only one of its four
        // rows is drawn.
        StretchPixels(first, row, x0 - x, n, z);
        const int64_t end = std::min<int64_t>(y + (sy + 1) * z, y1);
        for (++ty; ty < end; ++ty) CopyPixels(target.At(int(x0), int(ty)), first, n);
    }
}

SpriteImage::SpriteImage(const Project& project) : project_(project) {}

void SpriteImage::DrawSprite(int index, Surface& target, int x, int y, uint8_t zoom) const {
    const ObjectPicture* picture = project_.objects.Picture(index);
    if (!picture) return;
    int z = zoom;
    if (zoom == 255) {
        // The largest whole enlargement that fits the window the target stands for.
        z = std::min(std::min(target.Width() / picture->width, 255), target.Height() / picture->height);
        // Reached when the picture is wider or taller than the target, which then shows it
        // unenlarged and clipped.
        if (z == 0) z = 1;
    }
    DrawSpritePicture(*picture, target, x, y, z);
}

}  // namespace qnm
