#pragma once
// A 32-bit pixel buffer in place of device contexts and bitmaps.
// Pixels are 0xFFRRGGBB, rows top to bottom, the layout of QImage::Format_RGB32,
// so the Qt view can wrap the buffer without a copy.

#include <cstdint>
#include <ostream>
#include <vector>

namespace qnm {

// A rectangle in pixels (or cells, where a caller says so); right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    Rect Intersect(const Rect& o) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};
std::ostream& operator<<(std::ostream& os, const Rect& r);

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
std::ostream& operator<<(std::ostream& os, const Point& p);

// Colour in the surface's own form.
constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}
// A colour as the settings keep it, red | green << 8 | blue << 16 (0x00BBGGRR), in the
// surface's form, and back.
constexpr uint32_t FromBgr(uint32_t cr) {
    return Rgb(uint8_t(cr & 0xFF), uint8_t((cr >> 8) & 0xFF), uint8_t((cr >> 16) & 0xFF));
}
constexpr uint32_t ToBgr(uint32_t px) {
    return ((px >> 16) & 0xFF) | (px & 0xFF00) | ((px & 0xFF) << 16);
}

class Surface {
public:
    Surface() = default;
    // A surface of width x height pixels, all black. Sizes below 0 count as 0.
    Surface(int width, int height);

    // Makes this a width x height surface of one colour, reusing the pixel memory it already
    // holds: rebuilding the work surface on every tab change then costs no fresh pages.
    void Reset(int width, int height, uint32_t colour = 0xFF000000u);
    // Makes this a width x height surface starting at picture row top whose pixels are left
    // as the memory holds them: for a band the painters cover whole before anyone reads it.
    void ResetUnfilled(int width, int height, int top);

    // A surface can stand for a band of rows of a taller picture: Top() is the picture row its
    // first row holds, and every operation below takes picture rows, so the same painters
    // draw a whole picture or one band of it. 0 unless set.
    void SetTop(int top) { top_ = top; }
    int Top() const { return top_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // The pixels the surface holds, in picture coordinates.
    Rect Bounds() const { return {0, top_, width_, top_ + height_}; }

    // Picture row y (Top() <= y < Top() + Height()).
    uint32_t* Row(int y) { return pixels_.data() + size_t(y - top_) * size_t(width_); }
    const uint32_t* Row(int y) const { return pixels_.data() + size_t(y - top_) * size_t(width_); }
    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored by SetPixel and read as 0 by GetPixel.
    void SetPixel(int x, int y, uint32_t colour);
    uint32_t GetPixel(int x, int y) const;

    // Fills the part of r that lies on the surface.
    void FillRect(const Rect& r, uint32_t colour);
    // Copies a w x h block from src at (sx, sy) to (dx, dy), clipped to both surfaces.
    void Blit(int dx, int dy, const Surface& src, int sx, int sy, int w, int h);
    // Stretches the src rectangle onto the destination rectangle (nearest pixel), clipped.
    void StretchBlit(const Rect& dst, const Surface& src, const Rect& srcRect);
    // 1-pixel lines; the end point is not drawn, as with a GDI pen.
    void HLine(int x0, int x1, int y, uint32_t colour);
    void VLine(int x, int y0, int y1, uint32_t colour);
    // Dotted lines: every other pixel from the start point, the first one drawn.
    void DottedHLine(int x0, int x1, int y, uint32_t colour);
    void DottedVLine(int x, int y0, int y1, uint32_t colour);

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    int top_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace qnm
