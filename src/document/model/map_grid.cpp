/*
 * Makes, copies and moves grids so that the cell vector and the two sides agree at every step.
 * Make and FromCells both pass through CellCount before they reach the private constructor. Both
 * assignments build a temporary and swap with it, which leaves the old cells to be freed with the
 * temporary.
 */
#include "document/model/map_grid.h"

#include <utility>

#include "document/model/block_limit.h"
#include "platform/alloc.h"

namespace qnm {
namespace {

// The cell count of a width x height grid, or nothing past the block limit.
std::optional<size_t> CellCount(uint32_t width, uint32_t height) {
    const uint64_t cells = uint64_t(width) * height;  // below 2^64: both sides are 32 bits
    // The limit is divided rather than the count multiplied, so the comparison itself can't
    // overflow.
    if (cells > kMaxBlockBytes / MapCell::kSize) return std::nullopt;
    return size_t(cells);
}

}  // namespace

MapGrid& MapGrid::operator=(const MapGrid& other) {
    if (this != &other) {
        // The copy is the one step that may throw, and it is done before this grid is touched.
        MapGrid copy(other);
        swap(copy);
    }
    return *this;
}

MapGrid::MapGrid(MapGrid&& other) noexcept
    : cells_(std::move(other.cells_)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)) {
    // The length has to match the 0 x 0 sides set above.
    other.cells_.clear();
}

MapGrid& MapGrid::operator=(MapGrid&& other) noexcept {
    if (this != &other) {
        MapGrid taken(std::move(other));
        swap(taken);
    }
    return *this;
}

void MapGrid::swap(MapGrid& other) noexcept {
    cells_.swap(other.cells_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
}

std::optional<MapGrid> MapGrid::Make(uint32_t width, uint32_t height) {
    const std::optional<size_t> count = CellCount(width, height);
    if (!count) return std::nullopt;
    std::vector<MapCell> cells;
    if (!TryResize(cells, *count)) return std::nullopt;
    return MapGrid(width, height, std::move(cells));
}

std::optional<MapGrid> MapGrid::FromCells(uint32_t width, uint32_t height, std::vector<MapCell> cells) {
    const std::optional<size_t> count = CellCount(width, height);
    // The vector must match exactly: a 3 x 2 grid takes 6 cells, and neither 5 nor 7 will do.
    if (!count || cells.size() != *count) return std::nullopt;
    return MapGrid(width, height, std::move(cells));
}

}  // namespace qnm
