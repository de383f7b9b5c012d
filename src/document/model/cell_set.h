#pragma once
// A set of cells of a width x height block (the map, or a clipboard region), of any shape: one
// bit per cell, each row a run of 64-bit words, with the bounding box of the cells it holds
// kept exact. Selecting all, inverting and comparing two sets walk words rather than cells, so
// they stay cheap on the largest map (2^24 cells are 2 MiB of bits). The bits take no memory
// until a cell first goes in: an empty selection of any map costs nothing.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/surface.h"

namespace qnm {

class CellSet {
public:
    // The set of a 0 x 0 block: no cells.
    CellSet() = default;
    // An empty set of a width x height block (its bits not made yet).
    CellSet(uint32_t width, uint32_t height);

    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    // No cell is in the set.
    bool Empty() const { return bounds_.Empty(); }
    // The smallest rectangle holding every cell of the set, in cells; empty for none.
    const Rect& Bounds() const { return bounds_; }
    // Whether cell (x, y) is in the set; false outside the block.
    bool Contains(int64_t x, int64_t y) const {
        if (x < bounds_.left || y < bounds_.top || x >= bounds_.right || y >= bounds_.bottom) return false;
        return (words_[size_t(y) * stride_ + size_t(x >> 6)] >> (x & 63)) & 1u;
    }
    // How many cells the set holds.
    uint64_t Count() const;

    // No cell / every cell of the block. The operations that put cells in make the bits first,
    // and may throw std::bad_alloc then.
    void Clear();
    void Fill();
    // Every cell that was out is in, and the other way round.
    void Invert();
    // The cells of r that lie in the block go in (on) or out.
    void SetRect(const Rect& r, bool on);
    // Cell (x, y) goes in or out; nothing outside the block.
    void Set(int64_t x, int64_t y, bool on);
    // Every cell of other (a set of the same block) goes in; nothing for another block.
    void Add(const CellSet& other);
    // The set of a width x height block holding the cells of this one that lie in it (the
    // top-left corner stays in place). May throw std::bad_alloc.
    CellSet Resized(uint32_t width, uint32_t height) const;
    // The set of a width x height block whose rows are words, laid out as RowWords gives them
    // ((width + 63) / 64 words a row); bits past the width are dropped. Nothing for a block of
    // words of another length.
    static std::optional<CellSet> FromWords(uint32_t width, uint32_t height, std::vector<uint64_t> words);

    // Whether the bits are made (always so once a cell went in; an empty set may have none).
    bool Held() const { return !words_.empty(); }
    // Row y as words, while Held(): bit x & 63 of word x >> 6 is cell x; bits past the width
    // are 0.
    const uint64_t* RowWords(uint32_t y) const { return words_.data() + size_t(y) * stride_; }
    size_t WordsPerRow() const { return stride_; }
    // Calls run(x0, x1) for every run of cells x0 .. x1 - 1 of row y in the set, left to right.
    template <class Run>
    void ForEachRun(uint32_t y, Run run) const {
        if (int64_t(y) < bounds_.top || int64_t(y) >= bounds_.bottom) return;
        const uint64_t* row = RowWords(y);
        int64_t x = 0;
        const int64_t w = width_;
        while (x < w) {
            x = NextIn(row, x, w);
            if (x >= w) return;
            const int64_t end = NextOut(row, x, w);
            run(int(x), int(end));
            x = end;
        }
    }

    // Bytes of the bits.
    uint64_t Bytes() const { return words_.capacity() * sizeof(uint64_t); }
    friend bool operator==(const CellSet& a, const CellSet& b) {
        if (a.width_ != b.width_ || a.height_ != b.height_ || !(a.bounds_ == b.bounds_)) return false;
        return a.bounds_.Empty() || a.words_ == b.words_;
    }

private:
    // The first cell at or after x of the row that is in the set (out of it), or w for none.
    static int64_t NextIn(const uint64_t* row, int64_t x, int64_t w);
    static int64_t NextOut(const uint64_t* row, int64_t x, int64_t w);
    // The bits of the last word of a row that lie in the block.
    uint64_t TailMask() const { return (width_ & 63) ? (uint64_t(1) << (width_ & 63)) - 1 : ~uint64_t(0); }
    void Grow(const Rect& r);
    // Makes the bits, all clear, if they are not made yet. May throw std::bad_alloc.
    void Hold();
    void FindBounds();

    uint32_t width_ = 0;
    uint32_t height_ = 0;
    size_t stride_ = 0;
    std::vector<uint64_t> words_;
    Rect bounds_;
};
std::ostream& operator<<(std::ostream& os, const CellSet& s);

}  // namespace qnm
