/*
 * Stores a set of grid cells as one bit each, in rows of 64-bit words, with a bounding box kept
 * beside them. The words are allocated by the first operation that needs them, so an empty set may
 * have none. Bits past the width in a row's last word must stay 0, because counting, merging and
 * the bounds search work on whole words. Adding cells can just widen the box, while removing them
 * may need a new search.
 */
#include "document/model/cell_set.h"

#include <algorithm>

#include "document/model/change.h"

namespace qnm {

CellSet::CellSet(uint32_t width, uint32_t height)
    : width_(width), height_(height), stride_((size_t(width) + 63) / 64) {
    // If either side is 0 both become 0, so Fill and Invert need to test only the stride.
    // Otherwise the stride rounds up: 64 cells take one word, 65 take two.
    if (width == 0 || height == 0) width_ = height_ = 0, stride_ = 0;
}

void CellSet::Hold() {
    if (words_.empty()) words_.assign(stride_ * height_, 0);
}

uint64_t CellSet::Count() const {
    uint64_t n = 0;
    for (uint64_t w : words_) n += uint64_t(std::popcount(w));
    return n;
}

int64_t CellSet::NextIn(const uint64_t* row, int64_t x, int64_t w) {
    size_t i = size_t(x >> 6);
    // Drops the cells before x: for x = 70 this is word 1 with its bits 0 to 5 cleared. The word
    // is read before any range check, so x must lie inside the row.
    uint64_t word = row[i] & (~uint64_t(0) << (x & 63));
    const size_t words = size_t((w + 63) >> 6);
    while (word == 0) {
        if (++i >= words) return w;
        word = row[i];
    }
    return std::min<int64_t>(w, int64_t(i) * 64 + std::countr_zero(word));
}

int64_t CellSet::NextOut(const uint64_t* row, int64_t x, int64_t w) {
    size_t i = size_t(x >> 6);
    uint64_t word = ~row[i] & (~uint64_t(0) << (x & 63));
    const size_t words = size_t((w + 63) >> 6);
    while (word == 0) {
        if (++i >= words) return w;
        word = ~row[i];
    }
    // Inverting turns the unused bits past the width into ones, so the result is capped at w.
    return std::min<int64_t>(w, int64_t(i) * 64 + std::countr_zero(word));
}

void CellSet::Clear() {
    // The words stay allocated, ready for the next use.
    std::fill(words_.begin(), words_.end(), 0);
    bounds_ = {};
}

void CellSet::Fill() {
    if (stride_ == 0) return;
    Hold();
    std::fill(words_.begin(), words_.end(), ~uint64_t(0));
    const uint64_t tail = TailMask();
    for (uint32_t y = 0; y < height_; ++y) words_[size_t(y) * stride_ + stride_ - 1] &= tail;
    bounds_ = {0, 0, int(width_), int(height_)};
}

void CellSet::Invert() {
    if (stride_ == 0) return;
    Hold();
    const uint64_t tail = TailMask();
    for (uint32_t y = 0; y < height_; ++y) {
        uint64_t* row = words_.data() + size_t(y) * stride_;
        for (size_t i = 0; i < stride_; ++i) row[i] = ~row[i];
        row[stride_ - 1] &= tail;
    }
    // The complement's box can't be derived from the old one.
    FindBounds();
}

void CellSet::SetRect(const Rect& rect, bool on) {
    const Rect r = rect.Intersect({0, 0, int(width_), int(height_)});
    // Clearing in an empty set returns before Hold, so it allocates nothing.
    if (r.Empty() || (!on && bounds_.Empty())) return;
    Hold();
    const size_t first = size_t(r.left) >> 6, last = size_t(r.right - 1) >> 6;
    const uint64_t firstMask = ~uint64_t(0) << (r.left & 63);
    // right is exclusive, hence right - 1. Columns 60 to 69 take bits 60 to 63 of word 0 and bits
    // 0 to 5 of word 1; when both ends share a word, both masks apply to it.
    const uint64_t lastMask = ~uint64_t(0) >> (63 - ((r.right - 1) & 63));
    for (int y = r.top; y < r.bottom; ++y) {
        uint64_t* row = words_.data() + size_t(y) * stride_;
        for (size_t i = first; i <= last; ++i) {
            uint64_t mask = ~uint64_t(0);
            if (i == first) mask &= firstMask;
            if (i == last) mask &= lastMask;
            row[i] = on ? row[i] | mask : row[i] & ~mask;
        }
    }
    if (on) Grow(r);
    else FindBounds();
}

void CellSet::Set(int64_t x, int64_t y, bool on) {
    if (x < 0 || y < 0 || x >= int64_t(width_) || y >= int64_t(height_)) return;
    if (!on && !Contains(x, y)) return;
    Hold();
    uint64_t& word = words_[size_t(y) * stride_ + size_t(x >> 6)];
    const uint64_t bit = uint64_t(1) << (x & 63);
    if (on) {
        word |= bit;
        Grow({int(x), int(y), int(x) + 1, int(y) + 1});
        return;
    }
    if (!(word & bit)) return;
    word &= ~bit;
    // Only a cell on the box's edge can move it.
    if (x == bounds_.left || y == bounds_.top || x == bounds_.right - 1 || y == bounds_.bottom - 1) FindBounds();
}

void CellSet::Add(const CellSet& other) {
    // The merge below pairs words by index, so the sizes must agree; an empty set may have no
    // words to read.
    if (other.width_ != width_ || other.height_ != height_ || other.Empty()) return;
    Hold();
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
    Grow(other.bounds_);
}

CellSet CellSet::Resized(uint32_t width, uint32_t height) const {
    CellSet out(width, height);
    if (Empty() || out.stride_ == 0) return out;
    out.Hold();
    const uint32_t rows = std::min(height, height_);
    const size_t words = std::min(out.stride_, stride_);
    for (uint32_t y = 0; y < rows; ++y) {
        const uint64_t* from = RowWords(y);
        uint64_t* to = out.words_.data() + size_t(y) * out.stride_;
        // Both rows start on a word boundary, so whole words can be copied without shifting. Going
        // from width 130 to 70 copies two words and then cuts the second to six bits; words added
        // by a wider grid stay 0.
        std::copy(from, from + words, to);
        // A narrower block cuts inside its last word.
        if (words > 0 && out.stride_ <= stride_) to[out.stride_ - 1] &= out.TailMask();
    }
    // The cut may have removed the cells that formed the old box.
    out.FindBounds();
    return out;
}

std::optional<CellSet> CellSet::FromWords(uint32_t width, uint32_t height, std::vector<uint64_t> words) {
    CellSet out;
    out.width_ = width;
    out.height_ = height;
    out.stride_ = (size_t(width) + 63) / 64;
    if (words.size() != out.stride_ * height) return std::nullopt;
    out.words_ = std::move(words);
    // A width or height of 0 becomes the same empty grid the constructor makes.
    if (out.words_.empty()) {
        out.width_ = out.height_ = 0;
        out.stride_ = 0;
        return out;
    }
    const uint64_t tail = out.TailMask();
    // The caller's words may have bits set past the width; they are dropped before the bounds are
    // searched.
    for (uint32_t y = 0; y < height; ++y) out.words_[size_t(y) * out.stride_ + out.stride_ - 1] &= tail;
    out.FindBounds();
    return out;
}

void CellSet::Grow(const Rect& r) { bounds_ = r.Empty() ? bounds_ : Bounding(bounds_, r); }

void CellSet::FindBounds() {
    bounds_ = {};
    if (words_.empty()) return;
    int top = -1, bottom = -1;
    size_t lowWord = SIZE_MAX, highWord = 0;
    for (uint32_t y = 0; y < height_; ++y) {
        const uint64_t* row = RowWords(y);
        size_t i = 0;
        while (i < stride_ && row[i] == 0) ++i;
        // Skipping empty rows also guarantees that the backward search below meets a word that
        // isn't 0.
        if (i == stride_) continue;
        if (top < 0) top = int(y);
        bottom = int(y) + 1;
        size_t j = stride_ - 1;
        while (row[j] == 0) --j;
        lowWord = std::min(lowWord, i);
        highWord = std::max(highWord, j);
    }
    if (top < 0) return;
    // The leftmost and rightmost cells lie in those two words of some row.
    uint64_t lowBits = 0, highBits = 0;
    for (int y = top; y < bottom; ++y) {
        // Merging the rows makes the lowest bit the leftmost cell and the highest bit the
        // rightmost one.
        lowBits |= RowWords(uint32_t(y))[lowWord];
        highBits |= RowWords(uint32_t(y))[highWord];
    }
    const int left = int(lowWord * 64) + std::countr_zero(lowBits);
    // Exclusive, like bottom: highWord 1 with bit 5 as its highest gives 64 + 64 - 58 = 70, one
    // past column 69.
    const int right = int(highWord * 64) + 64 - std::countl_zero(highBits);
    bounds_ = {left, top, right, bottom};
}

std::ostream& operator<<(std::ostream& os, const CellSet& s) {
    return os << "CellSet{" << s.Width() << " x " << s.Height() << ", " << s.Count() << " cells in " << s.Bounds()
              << "}";
}

}  // namespace qnm
