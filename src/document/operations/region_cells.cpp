#include "document/operations/region_cells.h"

#include <algorithm>
#include <vector>

namespace qnm {

LayerValue ValueOf(const MapCell& c, RegionLayer layer) {
    switch (layer) {
        case RegionLayer::FieldB: return {c.fieldB, uint8_t(c.prop & 0xFF)};
        case RegionLayer::FieldA: return {c.fieldA, uint8_t(c.prop >> 8)};
        case RegionLayer::Sprites: return {c.sprite, 0};
        case RegionLayer::All: break;
    }
    return {};
}

namespace {

// Scan-line filling of the cells for which `joins` holds, 4-connected to from: each run of a
// row is found whole, and the rows above and below are looked at along it.
template <class Joins>
CellSet Spread(const Project& project, Point from, Joins joins) {
    const MapGrid& map = project.mapData;
    CellSet out(map.Width(), map.Height());
    if (!map.Contains(from.x, from.y) || !joins(uint32_t(from.x), uint32_t(from.y))) return out;
    const int width = int(map.Width()), height = int(map.Height());
    std::vector<Point> seeds{from};
    while (!seeds.empty()) {
        const Point s = seeds.back();
        seeds.pop_back();
        if (out.Contains(s.x, s.y)) continue;
        int left = s.x, right = s.x + 1;
        while (left > 0 && !out.Contains(left - 1, s.y) && joins(uint32_t(left - 1), uint32_t(s.y))) --left;
        while (right < width && !out.Contains(right, s.y) && joins(uint32_t(right), uint32_t(s.y))) ++right;
        out.SetRect({left, s.y, right, s.y + 1}, true);
        // One seed for each run of joining cells above and below the run.
        for (const int y : {s.y - 1, s.y + 1}) {
            if (y < 0 || y >= height) continue;
            bool inRun = false;
            for (int x = left; x < right; ++x) {
                const bool j = !out.Contains(x, y) && joins(uint32_t(x), uint32_t(y));
                if (j && !inRun) seeds.push_back({x, y});
                inRun = j;
            }
        }
    }
    return out;
}

}  // namespace

CellSet FloodCells(const Project& project, Point from, RegionLayer layer, const CellSet* within) {
    const MapGrid& map = project.mapData;
    if (!map.Contains(from.x, from.y) || layer == RegionLayer::All) return CellSet(map.Width(), map.Height());
    const LayerValue start = ValueOf(map.At(uint32_t(from.x), uint32_t(from.y)), layer);
    if (within && !within->Contains(from.x, from.y)) return CellSet(map.Width(), map.Height());
    return Spread(project, from, [&](uint32_t x, uint32_t y) {
        return (!within || within->Contains(x, y)) && ValueOf(map.At(x, y), layer) == start;
    });
}

CellSet CellsHolding(const Project& project, RegionLayer layer, uint16_t value, std::optional<uint8_t> flips,
                     std::optional<Point> contiguousFrom) {
    const MapGrid& map = project.mapData;
    auto holds = [&](uint32_t x, uint32_t y) {
        const LayerValue v = ValueOf(map.At(x, y), layer);
        return v.value == value && (!flips || (v.attr & (kFlipH | kFlipV)) == *flips);
    };
    if (contiguousFrom) return Spread(project, *contiguousFrom, holds);
    CellSet out(map.Width(), map.Height());
    for (uint32_t y = 0; y < map.Height(); ++y) {
        uint32_t x = 0;
        while (x < map.Width()) {
            if (!holds(x, y)) {
                ++x;
                continue;
            }
            uint32_t end = x + 1;
            while (end < map.Width() && holds(end, y)) ++end;
            out.SetRect({int(x), int(y), int(end), int(y) + 1}, true);
            x = end;
        }
    }
    return out;
}

std::optional<Region> CopyRegion(const Project& project, const CellSet& selection, RegionLayer layer) {
    if (selection.Empty()) return std::nullopt;
    const Rect box = selection.Bounds();
    Region r;
    r.kind = layer == RegionLayer::All ? RegionKind::AllLayers
             : layer == RegionLayer::Sprites ? RegionKind::Sprites
                                             : RegionKind::Tiles;
    r.width = uint32_t(box.Width());
    r.height = uint32_t(box.Height());
    r.mask = CellSet(r.width, r.height);
    r.cells.resize(size_t(r.width) * r.height);
    std::vector<bool> used(65536, false);
    for (int y = box.top; y < box.bottom; ++y) {
        selection.ForEachRun(uint32_t(y), [&](int x0, int x1) {
            r.mask.SetRect({x0 - box.left, y - box.top, x1 - box.left, y - box.top + 1}, true);
        });
        for (int x = box.left; x < box.right; ++x) {
            const MapCell& c = project.Cell(uint32_t(x), uint32_t(y));
            MapCell& out = r.cells[size_t(x - box.left) + size_t(y - box.top) * r.width];
            switch (layer) {
                case RegionLayer::FieldB: out.fieldB = c.fieldB, out.prop = uint16_t(c.prop & 0xFF); break;
                case RegionLayer::FieldA: out.fieldB = c.fieldA, out.prop = uint16_t(c.prop >> 8); break;
                case RegionLayer::Sprites: out.sprite = c.sprite; break;
                case RegionLayer::All:
                    out.fieldB = c.fieldB, out.fieldA = c.fieldA, out.sprite = c.sprite, out.prop = c.prop;
                    break;
            }
            if (!selection.Contains(x, y)) continue;
            if (layer != RegionLayer::Sprites) used[out.fieldB] = true;
            if (layer == RegionLayer::All) used[out.fieldA] = true;
        }
    }
    // The tiles' pixels travel only for a set of 8 x 8 tiles whose block holds them.
    const TileSetHeader& h = project.tileHeader;
    if (h.width == 8 && h.height == 8) {
        for (uint32_t t = 1; t < h.count && size_t(t + 1) * 64 <= project.tileData.size(); ++t) {
            if (!used[t]) continue;
            RegionTile tile;
            tile.index = uint16_t(t);
            std::copy_n(project.tileData.begin() + std::ptrdiff_t(t) * 64, 64, tile.pixels.begin());
            for (uint8_t p : tile.pixels) r.entries[p] = true;
            r.tiles.push_back(tile);
        }
        for (size_t e = 0; e < 256; ++e)
            if (r.entries[e]) std::copy_n(h.palette.begin() + std::ptrdiff_t(e * 3), 3, r.palette.begin() + std::ptrdiff_t(e * 3));
    }
    return r;
}

}  // namespace qnm
