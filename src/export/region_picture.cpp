/*
 * Turns the selected cells into a PNG held in memory: the painter draws one row of cells at a time
 * into a reused band, the selected cells' pixels go from there into an RGBA buffer the size of the
 * selection's bounding box, and libpng encodes that buffer.
 */
#include "export/region_picture.h"

#include <png.h>

#include <new>

namespace qnm {

std::vector<uint8_t> RegionPicturePng(const MapPainter& painter, MapScene scene, const CellSet& selection) {
    scene.zoom = 1;
    scene.grid = false;
    scene.showPriority = false;
    // The copied cells as their own layer shows them: the dimmed others only help painting.
    scene.otherLayers = false;
    const Rect box = selection.Bounds();
    const int cw = painter.CellWidth(scene), ch = painter.CellHeight(scene);
    if (box.Empty() || cw <= 0 || ch <= 0) return {};
    const uint64_t w = uint64_t(box.Width()) * uint64_t(cw), h = uint64_t(box.Height()) * uint64_t(ch);
    const PictureSize picture = painter.Picture(scene);
    // The limit keeps the RGBA buffer within 4096 x 4096 x 4 bytes, 64 MiB. The picture's own
    // width is checked too, because the band is that wide and its width is cast to int.
    if (w * h > kMaxClipboardPicturePixels || picture.width <= 0 || picture.width > INT32_MAX) return {};
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> png;
    try {
        // Zero alpha everywhere is what leaves unselected cells transparent, since the loop below
        // skips over them without writing.
        rgba.assign(size_t(w * h * 4), 0);
        // One row of cells at a time, as wide as the picture; only the box's columns are drawn.
        Surface band(int(picture.width), ch);
        const Rect columns{box.left * cw, 0, box.right * cw, 0};
        for (int row = box.top; row < box.bottom; ++row) {
            band.SetTop(row * ch);
            painter.Paint(band, {columns.left, row * ch, columns.right, (row + 1) * ch}, scene);
            for (int cy = 0; cy < ch; ++cy) {
                const uint32_t* in = band.Row(row * ch + cy);
                uint8_t* out = rgba.data() + (size_t(row - box.top) * size_t(ch) + size_t(cy)) * size_t(w) * 4;
                for (int x = box.left; x < box.right; ++x) {
                    if (!selection.Contains(x, row)) {
                        out += size_t(cw) * 4;
                        continue;
                    }
                    for (int px = x * cw; px < (x + 1) * cw; ++px) {
                        const uint32_t c = in[px];
                        *out++ = uint8_t(c >> 16);
                        *out++ = uint8_t(c >> 8);
                        *out++ = uint8_t(c);
                        *out++ = 255;
                    }
                }
            }
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = uint32_t(w);
        image.height = uint32_t(h);
        image.format = PNG_FORMAT_RGBA;
        png_alloc_size_t size = 0;
        // Without a buffer this call only measures, setting size to the bytes needed; the second
        // call does the writing. A row stride of 0 means tightly packed rows.
        if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
        png.resize(size);
        if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
        png.resize(size);
    } catch (const std::bad_alloc&) {
        return {};
    }
    return png;
}

}  // namespace qnm
