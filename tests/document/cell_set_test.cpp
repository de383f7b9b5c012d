// The set of selected cells: every operation against a plain array of booleans, on sizes
// around the 64-cell words (where the tail bits of a row hide), the exact bounding box after
// cells go out again, and a resize keeping the cells that remain.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "document/model/cell_set.h"

namespace qnm::test {
namespace {

// The plain model: a bool per cell.
struct Model {
    uint32_t w, h;
    // Row by row: cell (x, y) is at x + y * w.
    std::vector<bool> in;
    Model(uint32_t width, uint32_t height) : w(width), h(height), in(size_t(width) * height, false) {}
    // Signed 64-bit parameters take negative coordinates as well as the whole uint32_t range; a
    // cell outside the block counts as not selected.
    bool At(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < w && y < h && in[size_t(x) + size_t(y) * w];
    }
    // Scans every cell, so the box is exact whatever was done before. Right and bottom are
    // exclusive: cells (3, 2) and (70, 5) give {3, 2, 71, 6}. With no cell selected the default
    // Rect comes back.
    Rect Bounds() const {
        Rect b;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                if (At(x, y)) b = b.Empty() ? Rect{int(x), int(y), int(x) + 1, int(y) + 1}
                                            : Rect{std::min(b.left, int(x)), std::min(b.top, int(y)),
                                                   std::max(b.right, int(x) + 1), std::max(b.bottom, int(y) + 1)};
        return b;
    }
};

// Every cell, the runs, the count and the box agree with the model.
void ExpectSame(const CellSet& s, const Model& m, const std::string& what) {
    uint64_t count = 0;
    for (uint32_t y = 0; y < m.h; ++y) {
        std::vector<bool> fromRuns(m.w, false);
        // Holds the exclusive end of the previous run. Starting at -1 lets the first run begin at
        // column 0, and the strict comparison fails for a run ending at 5 followed by one starting
        // at 5, which should have been a single run.
        int last = -1;
        s.ForEachRun(y, [&](int x0, int x1) {
            EXPECT_LT(last, x0) << what << ": runs out of order or touching in row " << y;
            EXPECT_LT(x0, x1) << what;
            for (int x = x0; x < x1; ++x) fromRuns[size_t(x)] = true;
            last = x1;
        });
        for (uint32_t x = 0; x < m.w; ++x) {
            ASSERT_EQ(s.Contains(x, y), m.At(x, y)) << what << " at " << x << " " << y;
            ASSERT_EQ(fromRuns[x], m.At(x, y)) << what << " runs at " << x << " " << y;
            count += m.At(x, y);
        }
        // Bits past the width stay clear, or Invert and equality would see ghosts.
        // (A set whose bits are not made yet holds no cell.)
        if (!s.Held()) {
            EXPECT_EQ(s.Count(), 0u) << what;
            continue;
        }
        const uint64_t* words = s.RowWords(y);
        // At width 65 the last word holds one cell, so shifting by 65 % 64 = 1 leaves just the
        // unused bits. A width that is a multiple of 64 has no such bits, and a shift by 0 would
        // test real cells.
        if (m.w % 64 != 0) {
            EXPECT_EQ(words[s.WordsPerRow() - 1] >> (m.w % 64), 0u) << what << " row " << y;
        }
    }
    EXPECT_EQ(s.Count(), count) << what;
    EXPECT_EQ(s.Bounds(), m.Bounds()) << what;
    EXPECT_EQ(s.Empty(), count == 0) << what;
}

TEST(CellSet, EveryOperationMatchesACellByCellModel) {
    // The fixed seed gives the same steps on each run, so the size and step in a failure message
    // lead back to the same state.
    std::mt19937 random(19);
    for (const auto& [w, h] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {63, 5}, {64, 3}, {65, 7}, {130, 9}}) {
        CellSet s(w, h);
        Model m(w, h);
        ExpectSame(s, m, "fresh");
        for (int step = 0; step < 400; ++step) {
            const int kind = int(random() % 10);
            // Corners range from -2 to one past the block's size and extents start at 0, so
            // rectangles come out empty, partly outside or wholly outside as well as inside.
            const int x0 = int(random() % (w + 4)) - 2, y0 = int(random() % (h + 4)) - 2;
            const Rect r{x0, y0, x0 + int(random() % (w + 2)), y0 + int(random() % (h / 2 + 2))};
            std::string what = "size " + std::to_string(w) + "x" + std::to_string(h) + " step " + std::to_string(step);
            switch (kind) {
                case 0: case 1: case 2:
                case 3: {
                    const bool on = kind < 2;
                    s.SetRect(r, on);
                    // The model clips cell by cell, which is what SetRect has to match for
                    // rectangles that overhang the block.
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x)
                            if (x >= 0 && y >= 0 && x < int(w) && y < int(h)) m.in[size_t(x) + size_t(y) * w] = on;
                    break;
                }
                case 4:
                case 5: {
                    const bool on = kind == 4;
                    s.Set(x0, y0, on);
                    if (x0 >= 0 && y0 >= 0 && x0 < int(w) && y0 < int(h)) m.in[size_t(x0) + size_t(y0) * w] = on;
                    break;
                }
                case 6:
                    s.Invert();
                    for (size_t i = 0; i < m.in.size(); ++i) m.in[i] = !m.in[i];
                    break;
                case 7:
                    // Fill and Clear act on about one draw in eight. Acting each time, they would
                    // keep wiping out the mixed state the other operations build up.
                    if (random() % 8 == 0) {
                        s.Fill();
                        std::fill(m.in.begin(), m.in.end(), true);
                    }
                    break;
                case 8:
                    if (random() % 8 == 0) {
                        s.Clear();
                        std::fill(m.in.begin(), m.in.end(), false);
                    }
                    break;
                case 9: {
                    CellSet other(w, h);
                    other.SetRect(r, true);
                    // Add is a union: it turns on the other set's cells and leaves the rest as
                    // they were.
                    s.Add(other);
                    for (int y = r.top; y < r.bottom; ++y)
                        for (int x = r.left; x < r.right; ++x)
                            if (x >= 0 && y >= 0 && x < int(w) && y < int(h)) m.in[size_t(x) + size_t(y) * w] = true;
                    break;
                }
            }
            ExpectSame(s, m, what);
            // A failed ASSERT leaves only ExpectSame, so without this check the remaining steps
            // would run on and repeat the failure.
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(CellSet, TakingOutTheCellsOnTheEdgeShrinksTheBoxToWhatIsLeft) {
    CellSet s(200, 10);
    s.Set(3, 2, true);
    s.Set(150, 8, true);
    s.Set(70, 5, true);
    EXPECT_EQ(s.Bounds(), (Rect{3, 2, 151, 9}));
    // Cell (150, 8) alone held the right and bottom edges. What is left reaches column 70 and row
    // 5, so the box must fall back to 71 and 6.
    s.Set(150, 8, false);
    EXPECT_EQ(s.Bounds(), (Rect{3, 2, 71, 6}));
    s.SetRect({0, 0, 10, 10}, false);
    EXPECT_EQ(s.Bounds(), (Rect{70, 5, 71, 6}));
    s.Set(70, 5, false);
    EXPECT_TRUE(s.Empty());
    EXPECT_TRUE(s.Bounds().Empty());
}

TEST(CellSet, AResizedSetKeepsTheCellsThatRemainInPlace) {
    // From 130 x 9 these cut inside a row's second word, exactly at a word's end and inside the
    // first word, then grow both ways, then leave one row with a single cell in its last word.
    const struct {
        uint32_t w, h;
    } sizes[] = {{70, 6}, {64, 6}, {3, 2}, {200, 12}, {65, 1}};
    for (const auto& size : sizes) {
        CellSet s(130, 9);
        s.SetRect({1, 1, 129, 8}, true);
        s.Set(0, 0, true);
        const CellSet r = s.Resized(size.w, size.h);
        // The expected cells are read from s at the new size. Where the block grew, Contains is
        // asked beyond 130 x 9 and must answer false, so the added cells are expected clear.
        Model m(size.w, size.h);
        for (uint32_t y = 0; y < size.h; ++y)
            for (uint32_t x = 0; x < size.w; ++x) m.in[size_t(x) + size_t(y) * size.w] = s.Contains(x, y);
        ExpectSame(r, m, "resized to " + std::to_string(size.w) + "x" + std::to_string(size.h));
    }
}

TEST(CellSet, SetsAreEqualOnlyOverTheSameBlockWithTheSameCells) {
    CellSet a(65, 3), b(65, 3), c(66, 3);
    a.SetRect({10, 1, 64, 2}, true);
    b.SetRect({10, 1, 64, 2}, true);
    EXPECT_EQ(a, b);
    // Column 64 is the only cell in the second word of a 65-wide row, so equality has to look at
    // that word too.
    b.Set(64, 1, true);
    EXPECT_FALSE(a == b);
    c.SetRect({10, 1, 64, 2}, true);
    EXPECT_FALSE(a == c);
    // Adding a set of another block adds nothing.
    a.Add(c);
    // With b back to its earlier cells, equality shows that Add(c) left a unchanged.
    b.Set(64, 1, false);
    EXPECT_EQ(a, b);
}

TEST(CellSet, SelectingAllOfTheLargestMapAndInvertingItStaysExact) {
    CellSet s(4096, 4096);
    s.Fill();
    EXPECT_EQ(s.Count(), uint64_t(4096) * 4096);
    EXPECT_EQ(s.Bounds(), (Rect{0, 0, 4096, 4096}));
    // Clearing the last cell and inverting leaves that cell alone, so one miscounted cell among
    // the 16777216, or a box still spanning the full map, would show.
    s.Set(4095, 4095, false);
    s.Invert();
    EXPECT_EQ(s.Count(), 1u);
    EXPECT_EQ(s.Bounds(), (Rect{4095, 4095, 4096, 4096}));
}

}  // namespace
}  // namespace qnm::test
