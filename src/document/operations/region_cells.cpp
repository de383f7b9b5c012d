#include "document/operations/region_cells.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>

namespace qnm {

namespace {

// A cell's first eight bytes (fieldB, fieldA, sprite, prop) as one word.
uint64_t HeadOf(const MapCell& c) {
    static_assert(offsetof(MapCell, flags) == 8);
    uint64_t w;
    std::memcpy(&w, &c, sizeof w);
    return w;
}

// A bit per cell of the map, row by row in 64-bit words, for the flood: the cells that may
// still join it.
class Bits {
public:
    Bits(uint32_t width, uint32_t height) : w_(width), stride_((size_t(width) + 63) / 64), words_(stride_ * height) {}

    uint64_t* Row(uint32_t y) { return words_.data() + size_t(y) * stride_; }
    bool Get(int64_t x, uint32_t y) const { return (words_[size_t(y) * stride_ + size_t(x >> 6)] >> (x & 63)) & 1u; }
    // The first cell at or after x (before end) whose bit is set, or end.
    int64_t NextSet(uint32_t y, int64_t x, int64_t end) const {
        const uint64_t* row = words_.data() + size_t(y) * stride_;
        while (x < end) {
            const uint64_t word = row[size_t(x >> 6)] >> (x & 63);
            if (word) return std::min(end, x + std::countr_zero(word));
            x = (x | 63) + 1;
        }
        return end;
    }
    // The first cell at or after x whose bit is clear, or the width.
    int64_t NextClear(uint32_t y, int64_t x) const {
        const uint64_t* row = words_.data() + size_t(y) * stride_;
        while (x < int64_t(w_)) {
            const uint64_t word = ~row[size_t(x >> 6)] >> (x & 63);
            if (word) return std::min<int64_t>(w_, x + std::countr_zero(word));
            x = (x | 63) + 1;
        }
        return w_;
    }
    // The last cell before x whose bit is clear, or -1.
    int64_t PrevClear(uint32_t y, int64_t x) const {
        const uint64_t* row = words_.data() + size_t(y) * stride_;
        while (x > 0) {
            const int64_t last = x - 1;
            const uint64_t word = ~row[size_t(last >> 6)] << (63 - (last & 63));
            if (word) return last - std::countl_zero(word);
            x = last & ~int64_t(63);
        }
        return -1;
    }
    // Clears (or sets) the bits of cells x0 .. x1 - 1.
    void Put(uint32_t y, int64_t x0, int64_t x1, bool on) {
        uint64_t* row = Row(y);
        for (int64_t x = x0; x < x1;) {
            const int64_t end = std::min<int64_t>(x1, (x | 63) + 1);
            const uint64_t mask = (end - x == 64 ? ~uint64_t(0) : ((uint64_t(1) << (end - x)) - 1)) << (x & 63);
            row[size_t(x >> 6)] = on ? row[size_t(x >> 6)] | mask : row[size_t(x >> 6)] & ~mask;
            x = end;
        }
    }
    std::vector<uint64_t> Take() { return std::move(words_); }

private:
    uint32_t w_;
    size_t stride_;
    std::vector<uint64_t> words_;
};

// The cells for which joins(cell) holds, as bits; a row's word is built a cell at a time in a
// register, so the map is read once, in order.
template <class Joins>
Bits Matching(const MapGrid& map, Joins joins) {
    Bits bits(map.Width(), map.Height());
    for (uint32_t y = 0; y < map.Height(); ++y) {
        const MapCell* row = map.Row(y).data();
        uint64_t* out = bits.Row(y);
        for (uint32_t x0 = 0; x0 < map.Width(); x0 += 64) {
            const uint32_t n = std::min<uint32_t>(64, map.Width() - x0);
            uint64_t word = 0;
            for (uint32_t b = 0; b < n; ++b) word |= uint64_t(joins(row[x0 + b], x0 + b, y)) << b;
            out[x0 / 64] = word;
        }
    }
    return bits;
}

// Scan-line filling over bits: the cells of `candidates` 4-connected to from, each run of a row
// taken whole, the rows above and below looked at a word at a time along it.
CellSet Spread(const MapGrid& map, Point from, Bits candidates) {
    const uint32_t width = map.Width(), height = map.Height();
    Bits out(width, height);
    if (!map.Contains(from.x, from.y) || !candidates.Get(from.x, uint32_t(from.y)))
        return *CellSet::FromWords(width, height, out.Take());
    std::vector<Point> seeds{from};
    while (!seeds.empty()) {
        const Point s = seeds.back();
        seeds.pop_back();
        const uint32_t y = uint32_t(s.y);
        if (!candidates.Get(s.x, y)) continue;
        const int64_t left = candidates.PrevClear(y, s.x) + 1, right = candidates.NextClear(y, s.x);
        candidates.Put(y, left, right, false);
        out.Put(y, left, right, true);
        for (const int64_t ny : {int64_t(y) - 1, int64_t(y) + 1}) {
            if (ny < 0 || ny >= int64_t(height)) continue;
            // One seed for each run of candidates along the run.
            for (int64_t x = candidates.NextSet(uint32_t(ny), left, right); x < right;) {
                seeds.push_back({int(x), int(ny)});
                x = candidates.NextSet(uint32_t(ny), candidates.NextClear(uint32_t(ny), x), right);
            }
        }
    }
    return *CellSet::FromWords(width, height, out.Take());
}

}  // namespace

CellSet FloodCells(const Project& project, Point from, RegionLayer layer, const CellSet* within) {
    const MapGrid& map = project.mapData;
    if (!map.Contains(from.x, from.y) || layer == RegionLayer::All) return CellSet(map.Width(), map.Height());
    if (within && !within->Contains(from.x, from.y)) return CellSet(map.Width(), map.Height());
    // The layer's value and attribute byte are bits of the cell's first eight bytes: a cell
    // joins when those bits are the starting cell's.
    MapCell bits{};
    if (layer == RegionLayer::FieldB) bits.fieldB = 0xFFFF, bits.prop = 0x00FF;
    else if (layer == RegionLayer::FieldA) bits.fieldA = 0xFFFF, bits.prop = 0xFF00;
    else bits.sprite = 0xFFFF;
    const uint64_t mask = HeadOf(bits), want = HeadOf(map.At(uint32_t(from.x), uint32_t(from.y))) & mask;
    Bits joining = Matching(map, [mask, want](const MapCell& c, uint32_t, uint32_t) { return (HeadOf(c) & mask) == want; });
    if (within) {
        // Inside the selection only: its rows' words over the cells'.
        if (within->Width() != map.Width() || within->Height() != map.Height() || !within->Held())
            return CellSet(map.Width(), map.Height());
        for (uint32_t y = 0; y < map.Height(); ++y) {
            uint64_t* row = joining.Row(y);
            const uint64_t* in = within->RowWords(y);
            for (size_t i = 0; i < within->WordsPerRow(); ++i) row[i] &= in[i];
        }
    }
    return Spread(map, from, std::move(joining));
}

CellSet CellsHolding(const Project& project, RegionLayer layer, uint16_t value, std::optional<uint8_t> flips,
                     std::optional<Point> contiguousFrom) {
    const MapGrid& map = project.mapData;
    Bits holding = Matching(map, [&](const MapCell& c, uint32_t, uint32_t) {
        const LayerValue v = ValueOf(c, layer);
        return v.value == value && (!flips || (v.attr & (kFlipH | kFlipV)) == *flips);
    });
    if (contiguousFrom) return Spread(map, *contiguousFrom, std::move(holding));
    return *CellSet::FromWords(map.Width(), map.Height(), holding.Take());
}

CellSet FloodValueCells(const Project& project, Point from, ValueWord word, const CellSet* within) {
    const MapGrid& map = project.mapData;
    if (!map.Contains(from.x, from.y) || (within && !within->Contains(from.x, from.y)))
        return CellSet(map.Width(), map.Height());
    if (within && (within->Width() != map.Width() || within->Height() != map.Height()))
        return CellSet(map.Width(), map.Height());
    const uint32_t want = ValueIn(map.At(uint32_t(from.x), uint32_t(from.y)), word);
    Bits joining = Matching(map, [&](const MapCell& c, uint32_t x, uint32_t y) {
        return ValueIn(c, word) == want && (!within || within->Contains(x, y));
    });
    return Spread(map, from, std::move(joining));
}

CellSet CellsHoldingValue(const Project& project, ValueWord word, uint32_t value, std::optional<Point> contiguousFrom) {
    const MapGrid& map = project.mapData;
    Bits holding = Matching(map, [&](const MapCell& c, uint32_t, uint32_t) { return ValueIn(c, word) == value; });
    if (contiguousFrom) return Spread(map, *contiguousFrom, std::move(holding));
    return *CellSet::FromWords(map.Width(), map.Height(), holding.Take());
}

std::optional<Region> CopyValues(const Project& project, const CellSet& selection, ValueWord word) {
    if (selection.Empty()) return std::nullopt;
    const Rect box = selection.Bounds();
    Region r;
    r.kind = RegionKind::Values;
    r.width = uint32_t(box.Width());
    r.height = uint32_t(box.Height());
    r.mask = CellSet(r.width, r.height);
    r.cells.resize(size_t(r.width) * r.height);
    for (int y = box.top; y < box.bottom; ++y) {
        selection.ForEachRun(uint32_t(y), [&](int x0, int x1) {
            r.mask.SetRect({x0 - box.left, y - box.top, x1 - box.left, y - box.top + 1}, true);
        });
        for (int x = box.left; x < box.right; ++x)
            r.cells[size_t(x - box.left) + size_t(y - box.top) * r.width].flags =
                ValueIn(project.Cell(uint32_t(x), uint32_t(y)), word);
    }
    return r;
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
