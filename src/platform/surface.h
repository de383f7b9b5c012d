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
    // holds: rebuilding a surface of the same size costs no fresh pages. Its origin is (0, 0).
    void Reset(int width, int height, uint32_t colour = 0xFF000000u);
    // Makes this a width x height surface starting at picture row top whose pixels are left
    // as the memory holds them: for a band the painters cover whole before anyone reads it.
    void ResetUnfilled(int width, int height, int top);
    // The same for a block of a larger picture whose first pixel is picture pixel (left, top).
    void ResetUnfilled(int width, int height, Point origin);
    // Gives the memory back: an empty surface at (0, 0).
    void Release();

    // A surface can stand for a part of a larger picture: a band of its rows, or a block of
    // rows and columns. (Left(), Top()) is the picture pixel its first pixel holds, and every
    // operation below takes picture coordinates, so the same painters draw a whole picture,
    // one band of it or one block. (0, 0) unless set.
    void SetTop(int top) { top_ = top; }
    void SetOrigin(Point origin) { left_ = origin.x; top_ = origin.y; }
    int Left() const { return left_; }
    int Top() const { return top_; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    // The pixels the surface holds, in picture coordinates.
    Rect Bounds() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // The bytes its pixels take (what it holds, not what it has room for).
    size_t Bytes() const { return pixels_.size() * sizeof(uint32_t); }

    // Picture row y (Top() <= y < Top() + Height()): Width() pixels from picture column Left().
    uint32_t* Row(int y) { return pixels_.data() + size_t(y - top_) * size_t(width_); }
    const uint32_t* Row(int y) const { return pixels_.data() + size_t(y - top_) * size_t(width_); }
    // Picture pixel (x, y), which the surface holds, and the pixels after it in its row.
    uint32_t* At(int x, int y) { return Row(y) + (x - left_); }
    const uint32_t* At(int x, int y) const { return Row(y) + (x - left_); }
    uint32_t* Data() { return pixels_.data(); }
    const uint32_t* Data() const { return pixels_.data(); }
    const std::vector<uint32_t>& Pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored by SetPixel and read as 0 by GetPixel.
    void SetPixel(int x, int y, uint32_t colour);
    uint32_t GetPixel(int x, int y) const;

    // Fills the part of r that lies on the surface.
    void FillRect(const Rect& r, uint32_t colour);
    // Copies a w x h block from src at (sx, sy) to (dx, dy), clipped to both surfaces (both in
    // the picture coordinates of their own surface).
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
    int left_ = 0;
    int top_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace qnm
