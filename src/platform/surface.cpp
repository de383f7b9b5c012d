/*
 * Draws into a block of pixels that may stand for part of a larger picture. Callers give picture
 * coordinates; each operation clips them to Bounds and Row or At subtracts the origin, so a
 * painter needs no change to draw a band. Solid lines are thin FillRect calls and dotted ones go
 * through SetPixel, so both inherit that clipping. The Reset methods set size and origin together,
 * and must come before drawing because they decide what Bounds covers.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qnm {

Rect Rect::Intersect(const Rect& o) const {
    Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    // Rectangles that don't meet would give a negative width or height; returning all zeros lets
    // callers loop or fill without a further test.
    if (r.Empty()) return {};
    return r;
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << "Point{" << p.x << ", " << p.y << "}"; }

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(size_t(width_) * size_t(height_), Rgb(0, 0, 0)) {}

void Surface::Reset(int width, int height, uint32_t colour) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    left_ = top_ = 0;
    pixels_.resize(size_t(width_) * size_t(height_));
    std::fill(pixels_.begin(), pixels_.end(), colour);
}

void Surface::ResetUnfilled(int width, int height, int top) { ResetUnfilled(width, height, Point{0, top}); }

// Pixels kept from earlier use hold old colours, so the caller must paint the whole block before
// reading it.
void Surface::ResetUnfilled(int width, int height, Point origin) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    left_ = origin.x;
    top_ = origin.y;
    // Shrinking keeps the capacity, so bands of one picture reuse the same memory.
    pixels_.resize(size_t(width_) * size_t(height_));
}

void Surface::Release() {
    width_ = height_ = left_ = top_ = 0;
    // Swapping with an empty temporary frees the memory, whereas clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels_);
}

void Surface::SetPixel(int x, int y, uint32_t colour) {
    if (!Bounds().Contains(x, y)) return;
    *At(x, y) = colour;
}

uint32_t Surface::GetPixel(int x, int y) const {
    if (!Bounds().Contains(x, y)) return 0;
    return *At(x, y);
}

void Surface::FillRect(const Rect& r, uint32_t colour) {
    Rect c = r.Intersect(Bounds());
    for (int y = c.top; y < c.bottom; ++y) std::fill_n(At(c.left, y), c.Width(), colour);
}

void Surface::Blit(int dx, int dy, const Surface& src, int sx, int sy, int w, int h) {
    // In the surfaces' own rows and columns from here on.
    dx -= left_;
    dy -= top_;
    sx -= src.left_;
    sy -= src.top_;
    // Clip against the source first, then the destination, moving both origins together.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    // With dx = -3, sx = 0 and w = 10, the copy starts at source column 3 with 7 pixels left. This
    // step only raises sx, so the source clipping above still holds.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    // Either size may come out zero or negative when the blocks miss each other, which the next
    // test catches.
    w = std::min({w, src.width_ - sx, width_ - dx});
    h = std::min({h, src.height_ - sy, height_ - dy});
    if (w <= 0 || h <= 0) return;
    for (int y = 0; y < h; ++y)
        std::memmove(Row(top_ + dy + y) + dx, src.Row(src.top_ + sy + y) + sx, size_t(w) * sizeof(uint32_t));
}

void Surface::StretchBlit(const Rect& dst, const Surface& src, const Rect& srcRect) {
    if (dst.Empty() || srcRect.Empty()) return;
    Rect clip = dst.Intersect(Bounds());
    if (clip.Empty()) return;
    // The products below are taken in 64 bits, so a large offset times a large size doesn't
    // overflow.
    const int64_t dw = dst.Width(), dh = dst.Height();
    const int64_t sw = srcRect.Width(), sh = srcRect.Height();
    const Rect from = src.Bounds();
    // The source column of every destination column, once; a row that repeats the source row
    // of the row above is a copy of it, when every column of that row came from the source.
    std::vector<int> columns(size_t(clip.Width()));
    bool wholeRows = true;
    for (int x = clip.left; x < clip.right; ++x) {
        // Measured from dst.left, not from the clipped edge, so a band gets the same pixels as the
        // whole picture would. Stretching 2 columns to 4 gives source columns 0, 0, 1, 1.
        const int sx = srcRect.left + int((int64_t(x - dst.left) * sw) / dw);
        columns[size_t(x - clip.left)] = sx;
        // One column outside the source turns off row copying: such pixels keep what the
        // destination had, and a copy would bring down those of the row above.
        wholeRows = wholeRows && sx >= from.left && sx < from.right;
    }
    int lastSource = -1;
    bool lastCopied = false;
    for (int y = clip.top; y < clip.bottom; ++y) {
        int sy = srcRect.top + int((int64_t(y - dst.top) * sh) / dh);
        if (sy < from.top || sy >= from.bottom) {
            // This row was left untouched, so the next one must not be copied from it.
            lastCopied = false;
            continue;
        }
        uint32_t* drow = At(clip.left, y);
        // After a copy both variables stay as they are, so a long run of repeated rows is copied
        // one from the next.
        if (wholeRows && lastCopied && sy == lastSource) {
            std::copy_n(At(clip.left, y - 1), clip.Width(), drow);
            continue;
        }
        const uint32_t* srow = src.Row(sy);
        for (int x = clip.left; x < clip.right; ++x) {
            const int sx = columns[size_t(x - clip.left)];
            if (sx < from.left || sx >= from.right) continue;
            drow[x - clip.left] = srow[sx - from.left];
        }
        lastSource = sy;
        lastCopied = true;
    }
}

void Surface::HLine(int x0, int x1, int y, uint32_t colour) {
    if (x1 < x0) std::swap(x0, x1);
    FillRect({x0, y, x1, y + 1}, colour);
}

void Surface::VLine(int x, int y0, int y1, uint32_t colour) {
    if (y1 < y0) std::swap(y0, y1);
    FillRect({x, y0, x + 1, y1}, colour);
}

// The count runs over pixels outside the surface too, so the dots stay in place when only a band
// is drawn. From 5 to 2 it draws 5 and 3.
void Surface::DottedHLine(int x0, int x1, int y, uint32_t colour) {
    int step = x1 >= x0 ? 1 : -1;
    for (int x = x0, i = 0; x != x1; x += step, ++i)
        if (i % 2 == 0) SetPixel(x, y, colour);
}

void Surface::DottedVLine(int x, int y0, int y1, uint32_t colour) {
    int step = y1 >= y0 ? 1 : -1;
    for (int y = y0, i = 0; y != y1; y += step, ++i)
        if (i % 2 == 0) SetPixel(x, y, colour);
}

}  // namespace qnm
