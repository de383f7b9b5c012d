#pragma once
// The map's cells as one value that always holds exactly width x height of them, row by row.
// A grid is made only by Make or FromCells, which check the size, so nobody who reads a cell
// has to ask whether the block holds it; cells change in place, the size never does (another
// size is another grid).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "document/model/records.h"

namespace qnm {

class MapGrid {
public:
    using value_type = MapCell;
    using iterator = MapCell*;
    using const_iterator = const MapCell*;

    // The grid of no cells, 0 x 0: the map before a project is open.
    MapGrid() = default;
    // A copy may throw std::bad_alloc; an assignment that throws leaves the grid as it was.
    MapGrid(const MapGrid&) = default;
    MapGrid& operator=(const MapGrid& other);
    // The grid moved from is left 0 x 0, never with a size its cells do not have.
    MapGrid(MapGrid&& other) noexcept;
    MapGrid& operator=(MapGrid&& other) noexcept;

    // width x height empty cells; nothing when they would pass kMaxBlockBytes or the memory
    // can't be had.
    static std::optional<MapGrid> Make(uint32_t width, uint32_t height);
    // The grid of cells, row by row; nothing unless they are exactly width x height (and
    // within kMaxBlockBytes).
    static std::optional<MapGrid> FromCells(uint32_t width, uint32_t height, std::vector<MapCell> cells);

    // Size in cells. One side may be large while the other is 0 (a grid of no cells).
    uint32_t Width() const { return width_; }
    uint32_t Height() const { return height_; }
    bool Contains(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < int64_t(width_) && y < int64_t(height_);
    }

    // Cell (x, y); the caller keeps to Contains.
    MapCell& At(uint32_t x, uint32_t y) { return cells_[size_t(x) + size_t(y) * width_]; }
    const MapCell& At(uint32_t x, uint32_t y) const { return cells_[size_t(x) + size_t(y) * width_]; }
    // Cell i of the rows laid end to end (x + y * width); the caller keeps below size().
    MapCell& operator[](size_t i) { return cells_[i]; }
    const MapCell& operator[](size_t i) const { return cells_[i]; }
    // Row y, Width() cells; y below Height().
    std::span<MapCell> Row(uint32_t y) { return {cells_.data() + size_t(y) * width_, width_}; }
    std::span<const MapCell> Row(uint32_t y) const { return {cells_.data() + size_t(y) * width_, width_}; }

    // Every cell, row after row.
    size_t size() const { return cells_.size(); }
    bool empty() const { return cells_.empty(); }
    MapCell* data() { return cells_.data(); }
    const MapCell* data() const { return cells_.data(); }
    iterator begin() { return cells_.data(); }
    iterator end() { return cells_.data() + cells_.size(); }
    const_iterator begin() const { return cells_.data(); }
    const_iterator end() const { return cells_.data() + cells_.size(); }

    void swap(MapGrid& other) noexcept;
    friend bool operator==(const MapGrid& a, const MapGrid& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.cells_ == b.cells_;
    }

private:
    MapGrid(uint32_t width, uint32_t height, std::vector<MapCell> cells)
        : cells_(std::move(cells)), width_(width), height_(height) {}

    std::vector<MapCell> cells_;
    uint32_t width_ = 0;
    uint32_t height_ = 0;
};

}  // namespace qnm
