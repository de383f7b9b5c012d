#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "document/model/block_limit.h"
#include "document/model/map_grid.h"

namespace qnm {
namespace {

// A cell that says where it lies, so a cell read from the wrong place shows.
MapCell Marked(uint32_t x, uint32_t y) { return MapCell{uint16_t(x), uint16_t(y), uint16_t(x * 100 + y), 0, 0, 0}; }

std::vector<MapCell> MarkedCells(uint32_t w, uint32_t h) {
    std::vector<MapCell> cells;
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) cells.push_back(Marked(x, y));
    return cells;
}

TEST(MapGrid, MakeGivesExactlyWidthTimesHeightEmptyCellsOrNothing) {
    // 4096 x 4096 cells of 16 bytes are exactly the block limit: one row or column more is
    // refused, whatever the shape.
    static_assert(uint64_t(4096) * 4096 * MapCell::kSize == kMaxBlockBytes);
    const struct {
        uint32_t w, h;
        bool made;
    } cases[] = {
        {3, 2, true},
        {1, 1, true},
        {0, 0, true},
        {0, 7, true},
        {1u << 30, 0, true},  // a map of no rows may be as wide as its header says
        {1, 1u << 16, true},
        {4097, 4096, false},
        {4096, 4097, false},
        {1, (1u << 24) + 1, false},
        {1u << 16, 1u << 16, false},
        {UINT32_MAX, UINT32_MAX, false},  // 64-bit products, no wrap
    };
    for (const auto& c : cases) {
        const std::optional<MapGrid> g = MapGrid::Make(c.w, c.h);
        ASSERT_EQ(g.has_value(), c.made) << c.w << " x " << c.h;
        if (!g) continue;
        EXPECT_EQ(g->Width(), c.w);
        EXPECT_EQ(g->Height(), c.h);
        ASSERT_EQ(g->size(), size_t(uint64_t(c.w) * c.h));
        if (g->size() > 16) continue;  // the big one is checked by its size alone
        for (const MapCell& cell : *g) EXPECT_EQ(cell, MapCell{});
    }
}

TEST(MapGrid, FromCellsTakesOnlyTheExactCount) {
    EXPECT_FALSE(MapGrid::FromCells(3, 2, MarkedCells(3, 1)));
    EXPECT_FALSE(MapGrid::FromCells(3, 2, std::vector<MapCell>(7)));
    EXPECT_FALSE(MapGrid::FromCells(2, 3, std::vector<MapCell>(5)));
    EXPECT_FALSE(MapGrid::FromCells(4097, 4096, {}));
    EXPECT_TRUE(MapGrid::FromCells(0, 9, {}));
    const std::optional<MapGrid> g = MapGrid::FromCells(3, 2, MarkedCells(3, 2));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Width(), 3u);
    EXPECT_EQ(g->Height(), 2u);
    EXPECT_EQ(g->size(), 6u);
}

TEST(MapGrid, CellsAreReadByPlaceByIndexAndByRowInRowOrder) {
    MapGrid g = *MapGrid::FromCells(4, 3, MarkedCells(4, 3));
    for (uint32_t y = 0; y < 3; ++y) {
        const std::span<const MapCell> row = std::as_const(g).Row(y);
        ASSERT_EQ(row.size(), 4u);
        for (uint32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(g.At(x, y), Marked(x, y)) << x << "," << y;
            EXPECT_EQ(g[x + y * 4], Marked(x, y)) << x << "," << y;
            EXPECT_EQ(row[x], Marked(x, y)) << x << "," << y;
            EXPECT_EQ(&row[x], g.data() + x + y * 4);
        }
    }
    EXPECT_EQ(g.end() - g.begin(), 12);
    // Writing through any of them changes the one cell.
    g.At(1, 2).fieldA = 77;
    g.Row(0)[3].sprite = 5;
    g[4].prop = 0x0102;
    EXPECT_EQ(g[1 + 2 * 4].fieldA, 77);
    EXPECT_EQ(g.At(3, 0).sprite, 5);
    EXPECT_EQ(g.At(0, 1).prop, 0x0102);
    size_t changed = 0;
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x) changed += !(g.At(x, y) == Marked(x, y));
    EXPECT_EQ(changed, 3u);
}

TEST(MapGrid, ContainsIsTheRectangleOfItsCells) {
    const MapGrid g = *MapGrid::Make(5, 2);
    const struct {
        int64_t x, y;
        bool in;
    } cases[] = {{0, 0, true},   {4, 1, true},    {5, 0, false}, {0, 2, false},
                 {-1, 0, false}, {0, -1, false}, {int64_t(1) << 33, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(g.Contains(c.x, c.y), c.in) << c.x << "," << c.y;
    EXPECT_FALSE(MapGrid().Contains(0, 0));
    EXPECT_FALSE(MapGrid::Make(1u << 30, 0)->Contains(5, 0));
}

TEST(MapGrid, AGridMovedFromIsLeftEmptyNeverWithASizeItsCellsLack) {
    MapGrid a = *MapGrid::FromCells(3, 2, MarkedCells(3, 2));
    MapGrid b(std::move(a));
    EXPECT_EQ(b.Width(), 3u);
    EXPECT_EQ(b.size(), 6u);
    EXPECT_EQ(a.Width(), 0u);   // NOLINT(bugprone-use-after-move): the state after a move is the point
    EXPECT_EQ(a.Height(), 0u);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.size(), 0u);    // NOLINT(bugprone-use-after-move)
    MapGrid c = *MapGrid::Make(7, 7);
    c = std::move(b);
    EXPECT_EQ(c, *MapGrid::FromCells(3, 2, MarkedCells(3, 2)));
    EXPECT_EQ(b.Width(), 0u);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(b.size(), 0u);   // NOLINT(bugprone-use-after-move)
}

TEST(MapGrid, GridsAreEqualOnlyWithTheSameSizeAndCells) {
    const MapGrid a = *MapGrid::Make(3, 2);
    EXPECT_EQ(a, *MapGrid::Make(3, 2));
    // The same six cells laid out otherwise are another map.
    EXPECT_NE(a, *MapGrid::Make(2, 3));
    EXPECT_NE(a, *MapGrid::Make(6, 1));
    MapGrid b = a;
    b.At(2, 1).specials = 1;
    EXPECT_NE(a, b);
    b = a;
    EXPECT_EQ(a, b);
    // Two maps of no cells differ by their sides too.
    EXPECT_NE(*MapGrid::Make(0, 4), *MapGrid::Make(0, 5));
}

}  // namespace
}  // namespace qnm
