#include "document/history/region_edits.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "document/history/add_tiles_command.h"
#include "document/history/area_command.h"
#include "document/history/paste_command.h"
#include "document/operations/tile_matching.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

uint8_t LayerBits(RegionLayer layer) {
    switch (layer) {
        case RegionLayer::FieldB: return kLayerFieldB;
        case RegionLayer::FieldA: return kLayerFieldA;
        case RegionLayer::Sprites: return kLayerSprite;
        case RegionLayer::All: return kLayerFieldB | kLayerFieldA | kLayerSprite;
    }
    return 0;
}

// Puts tile with its attribute byte into a tile layer of c; tile 0 carries no attribute bits.
void PutTile(MapCell& c, RegionLayer layer, uint16_t tile, uint8_t attr) {
    if (tile == 0) attr = 0;
    if (layer == RegionLayer::FieldB) {
        c.fieldB = tile;
        c.prop = uint16_t((c.prop & 0xFF00) | attr);
    } else {
        c.fieldA = tile;
        c.prop = uint16_t((attr << 8) | (c.prop & 0x00FF));
    }
}

uint16_t TileIn(const MapCell& c, RegionLayer layer) { return layer == RegionLayer::FieldB ? c.fieldB : c.fieldA; }
uint8_t AttrIn(const MapCell& c, RegionLayer layer) {
    return layer == RegionLayer::FieldB ? uint8_t(c.prop & 0xFF) : uint8_t(c.prop >> 8);
}

// The head (CellHead: fieldB, fieldA, sprite and prop, a cell's first eight bytes, as one word)
// of given fields. Masks made of heads keep or set fields whatever the byte order.
uint64_t Head(uint16_t fieldB, uint16_t fieldA, uint16_t sprite, uint16_t prop) {
    return CellHead(MapCell{fieldB, fieldA, sprite, prop, 0, 0});
}
// The head bits a write of the layer leaves alone.
uint64_t KeptBy(RegionLayer layer) {
    switch (layer) {
        case RegionLayer::FieldB: return Head(0, 0xFFFF, 0xFFFF, 0xFF00);
        case RegionLayer::FieldA: return Head(0xFFFF, 0, 0xFFFF, 0x00FF);
        case RegionLayer::Sprites: return Head(0xFFFF, 0xFFFF, 0, 0xFFFF);
        case RegionLayer::All: break;
    }
    return 0;
}
// The head bits of a tile with its attribute byte on a tile layer, or of a sprite; tile 0
// carries no attribute bits.
inline uint64_t LayerHead(RegionLayer layer, uint16_t value, uint8_t attr) {
    if (value == 0) attr = 0;
    switch (layer) {
        case RegionLayer::FieldB: return Head(value, 0, 0, attr);
        case RegionLayer::FieldA: return Head(0, value, 0, uint16_t(attr << 8));
        case RegionLayer::Sprites: return Head(0, 0, value, 0);
        case RegionLayer::All: break;
    }
    return 0;
}

// The runs of a set of the map's size, row by row.
auto RunsOf(const CellSet& cells) {
    return [&cells](int y, auto f) { cells.ForEachRun(uint32_t(y), f); };
}
// Every cell of a rectangle, as one run a row.
auto WholeRows(const Rect& r) {
    return [r](int, auto f) { f(r.left, r.right); };
}

// Tells the feed's listeners-before of the cells a verb is about to write, or calls that off.
// Kept out of line: inlined into a verb's loop it would cost the loop its registers.
[[gnu::noinline]] void AnnounceCells(const ChangeFeed& feed, const Rect& cells, uint8_t layers) {
    Change coming;
    coming.cells = cells;
    coming.layers = cells.Empty() ? 0 : layers;
    feed.Announce(coming);
}
[[gnu::noinline]] void CallOffCells(const ChangeFeed& feed) { feed.CallOff(); }

// Rewrites the heads of count cells as (head & keep) | the bits bits gives for them, keeping
// each as it was in kept[i]; how many changed. bits.Two(i) gives the bits of cells i and i + 1
// side by side in one register, bits.One(i) those of cell i.
template <class Bits>
uint64_t PutRun(MapCell* cells, uint64_t* kept, uint64_t keep, int count, const Bits& bits) {
    int i = 0;
    uint64_t n = 0;
#if defined(__SSE2__)
    // Two heads side by side in one register: loaded from their cells, kept, masked and put
    // over in one go, and counted where all four of their 32-bit halves came out the same.
    const __m128i keep2 = _mm_set1_epi64x(static_cast<long long>(keep));
    __m128i same = _mm_setzero_si128();
    for (; i + 2 <= count; i += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i + 1));
        const __m128i before = _mm_unpacklo_epi64(a, b);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(kept + i), before);
        const __m128i after = _mm_or_si128(_mm_and_si128(before, keep2), bits.Two(i));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + i), after);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(cells + i + 1), _mm_unpackhi_epi64(after, after));
        const __m128i halves = _mm_cmpeq_epi32(after, before);
        same = _mm_sub_epi64(same, _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1))));
    }
    alignas(16) uint64_t lanes[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), same);
    n = uint64_t(i) - lanes[0] - lanes[1];
#endif
    for (; i < count; ++i) {
        const uint64_t before = CellHead(cells[i]);
        kept[i] = before;
        const uint64_t after = (before & keep) | bits.One(i);
        PutCellHead(cells[i], after);
        n += after != before;
    }
    return n;
}

// A writer that puts bits over what a layer's write leaves of each head: put[x - at.x + (y -
// at.y) * width] over head & keep. Its runs go through PutRun.
struct PutBits {
    const uint64_t* put;
    size_t width;
    Point at;
    uint64_t keep;
    uint64_t operator()(uint64_t head, int x, int y) const {
        return (head & keep) | put[size_t(x - at.x) + size_t(y - at.y) * width];
    }
    uint64_t Run(MapCell* cells, uint64_t* kept, int x, int y, int count) const {
        struct Bits {
            const uint64_t* put;
#if defined(__SSE2__)
            __m128i Two(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(put + i)); }
#endif
            uint64_t One(int i) const { return put[i]; }
        };
        return PutRun(cells, kept, keep, count, Bits{put + size_t(x - at.x) + size_t(y - at.y) * width});
    }
};

// A writer that puts the same bits over what a layer's write leaves of every head (a fill, an
// erase). Its runs go through PutRun.
struct SameBits {
    uint64_t keep;
    uint64_t put;
    uint64_t operator()(uint64_t head, int, int) const { return (head & keep) | put; }
    uint64_t Run(MapCell* cells, uint64_t* kept, int, int, int count) const {
        struct Bits {
#if defined(__SSE2__)
            __m128i two;
            __m128i Two(int) const { return two; }
#endif
            uint64_t one;
            uint64_t One(int) const { return one; }
        };
#if defined(__SSE2__)
        const Bits bits{_mm_set1_epi64x(static_cast<long long>(put)), put};
#else
        const Bits bits{put};
#endif
        return PutRun(cells, kept, keep, count, bits);
    }
};

// What a paste's writer reads: the region's cells, where its top-left cell lands, the table of
// the tiles it renumbers (the tile an index becomes, the flips XORed into its attribute byte and
// the attribute bits kept) and the head bits the layer's write leaves alone. The writer holds a
// copy, not references: the cells it stores could otherwise be the region's or the table's as
// far as the compiler knows, and each would be read again for every cell.
struct PasteSource {
    const MapCell* cells;
    size_t width;
    Point at;
    const uint32_t* table;
    size_t tableSize;
    uint64_t keep;
};

// The writer of a paste into one layer, the layer fixed so the head is made without asking it
// again; kFromFieldA takes Field A's half of an all-layers region. What it makes is always the
// map's head masked by source.keep with the region cell's bits put over it.
template <RegionLayer kLayer, bool kRenumbers, bool kFromFieldA>
auto PasteWriter(const PasteSource& source) {
    return [source](uint64_t head, int x, int y) -> uint64_t {
        const PasteSource& s = source;
        auto mapped = [&s](uint16_t tile, uint8_t attr) -> std::pair<uint16_t, uint8_t> {
            if (!kRenumbers || tile >= s.tableSize) return {tile, attr};
            const uint32_t e = s.table[tile];
            return {uint16_t(e), uint8_t((attr ^ (e >> 16)) & (e >> 24))};
        };
        const MapCell& from = s.cells[size_t(x - s.at.x) + size_t(y - s.at.y) * s.width];
        if constexpr (kLayer == RegionLayer::Sprites) {
            return (head & s.keep) | Head(0, 0, from.sprite, 0);
        } else if constexpr (kLayer == RegionLayer::All) {
            const auto [b, battr] = mapped(from.fieldB, uint8_t(from.prop & 0xFF));
            const auto [a, aattr] = mapped(from.fieldA, uint8_t(from.prop >> 8));
            return Head(b, a, from.sprite, uint16_t(battr | (aattr << 8)));
        } else {
            const uint16_t tile = kFromFieldA ? from.fieldA : from.fieldB;
            const uint8_t attr = kFromFieldA ? uint8_t(from.prop >> 8) : uint8_t(from.prop & 0xFF);
            const auto [t, ta] = mapped(tile, attr);
            return (head & s.keep) | LayerHead(kLayer, t, ta);
        }
    };
}

// f(writer) with the writer of a paste of region into layer (one the region fits).
template <bool kRenumbers, class F>
auto WithPasteWriter(const Region& region, RegionLayer layer, const PasteSource& source, F&& f) {
    switch (layer) {
        case RegionLayer::FieldB: return f(PasteWriter<RegionLayer::FieldB, kRenumbers, false>(source));
        case RegionLayer::FieldA:
            if (region.kind == RegionKind::AllLayers) return f(PasteWriter<RegionLayer::FieldA, kRenumbers, true>(source));
            return f(PasteWriter<RegionLayer::FieldA, kRenumbers, false>(source));
        case RegionLayer::Sprites: return f(PasteWriter<RegionLayer::Sprites, kRenumbers, false>(source));
        case RegionLayer::All: break;
    }
    return f(PasteWriter<RegionLayer::All, kRenumbers, false>(source));
}

#if defined(__SSE2__)
// A paste's writer where no tile is renumbered (write, cell by cell), whose runs make each
// cell's bits from the region's cells two at a time: the fields of the region's head the layer
// takes (take), moved from Field B's places to Field A's for a tile region pasted into Field A
// (kToFieldA), and no bits at all where the tile, in word kTileWord of the bits, is 0 (-1: no
// tile). It makes what write makes: (head & keep) | write(0, x, y).
template <class Writer, bool kToFieldA, int kTileWord>
struct RegionBits {
    Writer write;
    const MapCell* cells;
    size_t width;
    Point at;
    uint64_t keep;
    uint64_t take;
    uint64_t operator()(uint64_t head, int x, int y) const { return write(head, x, y); }
    uint64_t Run(MapCell* map, uint64_t* kept, int x, int y, int count) const {
        struct Bits {
            const MapCell* from;
            __m128i take;
            const Writer& write;
            int x, y;
            __m128i Two(int i) const {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 1));
                __m128i m = _mm_and_si128(_mm_unpacklo_epi64(a, b), take);
                if constexpr (kToFieldA) {
                    // The tile from bits 0-15 to 16-31 (the attribute byte, at 48-55, shifts out),
                    // and the attribute byte to 56-63.
                    const __m128i attr = _mm_set1_epi64x(static_cast<long long>(Head(0, 0, 0, 0xFF00)));
                    m = _mm_or_si128(_mm_slli_epi64(m, 16), _mm_and_si128(_mm_slli_epi64(m, 8), attr));
                }
                if constexpr (kTileWord >= 0) {
                    constexpr int kWord = kTileWord == 0 ? _MM_SHUFFLE(0, 0, 0, 0) : _MM_SHUFFLE(1, 1, 1, 1);
                    const __m128i tile = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, kWord), kWord);
                    m = _mm_andnot_si128(_mm_cmpeq_epi16(tile, _mm_setzero_si128()), m);
                }
                return m;
            }
            uint64_t One(int i) const { return write(0, x + i, y); }
        };
        const Bits bits{cells + size_t(x - at.x) + size_t(y - at.y) * width,
                        _mm_set1_epi64x(static_cast<long long>(take)), write, x, y};
        return PutRun(map, kept, keep, count, bits);
    }
};
#endif

}  // namespace

ReadyPaste::ReadyPaste(std::shared_ptr<const Region> region, RegionLayer layer)
    : region_(std::move(region)), layer_(layer), keep_(KeptBy(layer)) {
    const Region& r = *region_;
    if (!r.FitsLayer(layer)) return;
    put_.resize(r.cells.size());
    // The bits are what the paste's own writer puts over a head of nothing.
    const PasteSource source{r.cells.data(), r.width, {0, 0}, nullptr, 0, keep_};
    WithPasteWriter<false>(r, layer, source, [&](auto write) {
        for (uint32_t y = 0; y < r.height; ++y)
            for (uint32_t x = 0; x < r.width; ++x) put_[size_t(x) + size_t(y) * r.width] = write(0, int(x), int(y));
    });
}

bool ReadyPaste::Of(const Region& region, RegionLayer layer) const {
    return region_.get() == &region && layer_ == layer && put_.size() == region.cells.size() && !put_.empty();
}

std::shared_ptr<const ReadyPaste> MakeReadyPaste(std::shared_ptr<const Region> region, RegionLayer layer) {
    try {
        return std::make_shared<const ReadyPaste>(std::move(region), layer);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

template <class Runs, class Write>
Rect RegionEdits::Edit(Rect area, Runs runs, Write write, uint8_t layers, const char* name,
                       std::unique_ptr<AddTilesCommand> tiles, int tilesFrom) {
    area = area.Intersect({0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (area.Empty() && !tiles) return {};
    std::unique_ptr<AreaCommand> command;
    try {
        command = std::make_unique<AreaCommand>(area, layers);
    } catch (const std::bad_alloc&) {
        if (tiles) tiles->Revert(project_);
        return {};
    }
    // The whole area is announced before it is written, one rectangle for the verb: whoever
    // counts what cells hold follows it in time proportional to the area, not to the map.
    // Which of its cells change is known only once written; none, and the announcement is
    // called off.
    AnnounceCells(project_.changes, area, layers);
    uint64_t changed = 0;
    Rect touched;
    constexpr bool kHeads = std::is_invocable_r_v<uint64_t, Write, uint64_t, int, int>;
    for (int y = area.top; y < area.bottom; ++y) {
        MapCell* row = project_.mapData.Row(uint32_t(y)).data();
        int low = INT32_MAX, high = -1;
        if constexpr (kHeads) {
            // A writer of the cell's head (fieldB, fieldA, sprite and prop, its first eight
            // bytes, all a verb writes) as one word: loaded once, kept for the history, made
            // and stored whole. The cells of the area's row between the runs are kept as they
            // are, so the row is read once.
            uint64_t* kept = command->KeptRow(y);
            int next = area.left;
            auto keepTo = [&](int end) {
                for (; next < end; ++next) kept[next - area.left] = CellHead(row[next]);
            };
            runs(y, [&](int x0, int x1) {
                x0 = std::max(x0, next);
                x1 = std::min(x1, area.right);
                if (x0 >= x1) return;
                keepTo(x0);
                // Stored whether it changed or not, and counted without a branch: the loop
                // then runs at the pace of the stores. Where the run changed lies is found
                // after it, from its ends, against what was kept: only a run that changed
                // is looked at, and the loop carries nothing from cell to cell but the count.
                // The writer, and the run's pointers and numbers, are copied into the run, so
                // what they hold lives in registers: the stores of heads could otherwise be
                // their words as far as the compiler knows (a head is stored through memcpy,
                // which may write anything), and it would read them again for every cell.
                auto w = write;
                MapCell* const cells = row + x0;
                uint64_t* const keptCells = kept + (x0 - area.left);
                const int count = x1 - x0, left = x0, top = y;
                uint64_t n = 0;
                if constexpr (requires { w.Run(cells, keptCells, left, top, count); }) {
                    n = w.Run(cells, keptCells, left, top, count);
                } else {
                    // Four cells a turn: the loads of the next cells start while the last ones
                    // are stored.
#pragma GCC unroll 4
                    for (int i = 0; i < count; ++i) {
                        const uint64_t before = CellHead(cells[i]);
                        keptCells[i] = before;
                        const uint64_t after = w(before, left + i, top);
                        PutCellHead(cells[i], after);
                        n += after != before;
                    }
                }
                next = x1;
                if (n == 0) return;
                changed += n;
                int first = x0, last = x1 - 1;
                while (CellHead(row[first]) == kept[first - area.left]) ++first;
                while (CellHead(row[last]) == kept[last - area.left]) --last;
                low = std::min(low, first);
                high = std::max(high, last);
            });
            keepTo(area.right);
        } else {
            command->KeepRow(project_, y);
            runs(y, [&](int x0, int x1) {
                x0 = std::max(x0, area.left);
                x1 = std::min(x1, area.right);
                // Only the head is taken from what the writer made: the history keeps no more.
                for (int x = x0; x < x1; ++x) {
                    MapCell next = row[x];
                    write(next, x, y);
                    const uint64_t head = CellHead(next);
                    if (head == CellHead(row[x])) continue;
                    PutCellHead(row[x], head);
                    ++changed;
                    low = std::min(low, x);
                    high = x;
                }
            });
        }
        if (high >= 0) touched = Bounding(touched, {low, y, high + 1, y + 1});
    }
    if (changed == 0 && !tiles) {
        if (!area.Empty()) CallOffCells(project_.changes);
        return {};
    }
    command->Written(project_, changed);
    Change change;
    change.cells = touched;
    change.layers = touched.Empty() ? 0 : layers;
    if (tiles) {
        change.tilesFrom = tilesFrom;
        history_.Record(std::make_unique<PasteCommand>(std::move(tiles), std::move(command)), name);
    } else {
        history_.Record(std::move(command), name);
    }
    project_.changes.Publish(change);
    return touched;
}

Rect RegionEdits::Erase(const CellSet& cells, RegionLayer layer, const char* name) {
    return Edit(cells.Bounds(), RunsOf(cells), SameBits{KeptBy(layer), 0}, LayerBits(layer), name);
}

Rect RegionEdits::Fill(const CellSet& cells, RegionLayer layer, uint16_t value, uint8_t attr) {
    if (layer == RegionLayer::All) return {};
    return Edit(cells.Bounds(), RunsOf(cells), SameBits{KeptBy(layer), LayerHead(layer, value, attr)}, LayerBits(layer),
                "Fill");
}

Rect RegionEdits::Flip(const Rect& box0, RegionLayer layer, bool horizontal) {
    if (layer == RegionLayer::Sprites) return {};
    const Rect box = box0.Intersect({0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (box.Empty()) return {};
    // The box as it was: each cell is written from its mirror image there.
    std::vector<MapCell> before;
    try {
        before.reserve(size_t(box.Width()) * size_t(box.Height()));
    } catch (const std::bad_alloc&) {
        return {};
    }
    for (int y = box.top; y < box.bottom; ++y) {
        const auto row = project_.mapData.Row(uint32_t(y));
        before.insert(before.end(), row.begin() + box.left, row.begin() + box.right);
    }
    const uint8_t bit = horizontal ? kFlipH : kFlipV;
    auto toggled = [bit](uint16_t tile, uint8_t attr) { return tile != 0 ? uint8_t(attr ^ bit) : attr; };
    return Edit(
        box, WholeRows(box),
        [&](MapCell& c, int x, int y) {
            const int mx = horizontal ? box.right - 1 - (x - box.left) : x;
            const int my = horizontal ? y : box.bottom - 1 - (y - box.top);
            const MapCell& m = before[size_t(mx - box.left) + size_t(my - box.top) * size_t(box.Width())];
            if (layer == RegionLayer::All) {
                const uint8_t b = toggled(m.fieldB, uint8_t(m.prop & 0xFF));
                const uint8_t a = toggled(m.fieldA, uint8_t(m.prop >> 8));
                c.fieldB = m.fieldB;
                c.fieldA = m.fieldA;
                c.sprite = m.sprite;
                c.prop = uint16_t(b | (a << 8));
                return;
            }
            const uint16_t tile = TileIn(m, layer);
            const uint8_t attr = toggled(tile, AttrIn(m, layer));
            if (layer == RegionLayer::FieldB) {
                c.fieldB = tile;
                c.prop = uint16_t((c.prop & 0xFF00) | attr);
            } else {
                c.fieldA = tile;
                c.prop = uint16_t((attr << 8) | (c.prop & 0x00FF));
            }
        },
        LayerBits(layer), "Flip");
}

Rect RegionEdits::SetPriority(const CellSet& cells, RegionLayer layer, bool on) {
    if (layer != RegionLayer::FieldB && layer != RegionLayer::FieldA) return {};
    return Edit(
        cells.Bounds(), RunsOf(cells),
        [layer, on](MapCell& c, int, int) {
            const uint16_t tile = TileIn(c, layer);
            if (tile == 0) return;
            const uint8_t attr = AttrIn(c, layer);
            PutTile(c, layer, tile, on ? uint8_t(attr | kPriority) : uint8_t(attr & ~kPriority));
        },
        LayerBits(layer), "Priority");
}

Rect RegionEdits::ReplaceTile(const CellSet* within, RegionLayer layer, uint16_t from, uint16_t to) {
    if (layer != RegionLayer::FieldB && layer != RegionLayer::FieldA) return {};
    const MapGrid& map = project_.mapData;
    // Only the rectangle of the cells that hold the tile is kept for Undo.
    Rect area;
    for (uint32_t y = 0; y < map.Height(); ++y) {
        const auto row = map.Row(y);
        for (uint32_t x = 0; x < map.Width(); ++x)
            if (TileIn(row[x], layer) == from && (!within || within->Contains(x, y)))
                area = Bounding(area, {int(x), int(y), int(x) + 1, int(y) + 1});
    }
    auto write = [&](MapCell& c, int x, int y) {
        if (TileIn(c, layer) != from || (within && !within->Contains(x, y))) return;
        PutTile(c, layer, to, AttrIn(c, layer));
    };
    return Edit(area, WholeRows(area), write, LayerBits(layer), "Replace");
}

Pasted RegionEdits::Paste(const Region& region, Point at, RegionLayer layer, Person& person,
                          const ReadyPaste* ready) {
    Pasted result;
    if (region.Empty() || !region.FitsLayer(layer)) return result;
    const Rect area =
        Rect{at.x, at.y, int(int64_t(at.x) + region.width), int(int64_t(at.y) + region.height)}.Intersect(
            {0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (area.Empty()) return result;
    // Which tile layers the paste writes, and in what part of the region it lands.
    const bool fieldB = layer == RegionLayer::FieldB || layer == RegionLayer::All;
    const bool fieldA = layer == RegionLayer::FieldA || layer == RegionLayer::All;
    // The tiles the cells landing in the map show: all of the region's when it lands whole.
    std::vector<uint16_t> wanted;
    const bool whole = area.Width() == int64_t(region.width) && area.Height() == int64_t(region.height);
    if (region.kind != RegionKind::Sprites && layer != RegionLayer::Sprites) {
        if (whole) {
            for (const RegionTile& t : region.tiles) wanted.push_back(t.index);
        } else {
            std::vector<uint8_t> seen(65536, 0);
            for (int y = area.top; y < area.bottom; ++y)
                region.mask.ForEachRun(uint32_t(y - at.y), [&](int x0, int x1) {
                    for (int rx = std::max(x0, area.left - at.x); rx < std::min(x1, area.right - at.x); ++rx) {
                        const MapCell& c = region.At(uint32_t(rx), uint32_t(y - at.y));
                        if (region.kind == RegionKind::Tiles || fieldB) seen[c.fieldB] = 1;
                        if (region.kind == RegionKind::AllLayers && fieldA) seen[c.fieldA] = 1;
                    }
                });
            for (uint32_t t = 1; t < seen.size(); ++t)
                if (seen[t]) wanted.push_back(uint16_t(t));
        }
    }
    TilesMatched matched = MatchRegionTiles(region, project_, wanted);
    if (!matched.tiles) {
        ShowError(person, matched.message);
        result.refused = true;
        return result;
    }
    std::unique_ptr<AddTilesCommand> tiles;
    int tilesFrom = -1;
    if (matched.tiles->adds) {
        try {
            tiles = std::make_unique<AddTilesCommand>(std::move(matched.tiles->pixels), matched.tiles->palette);
            tilesFrom = tiles->Apply(project_).tilesFrom;
        } catch (const std::bad_alloc&) {
            ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(project_.tileData.size())));
            result.refused = true;
            return result;
        }
        result.tilesAdded = matched.tiles->appended;
    }
    // The tiles found, by the region's index, as a table as long as the highest of them,
    // looked up for every cell written: the tile an index becomes, the flips XORed into its
    // attribute byte and the attribute bits kept (none where it became the empty tile, a tile
    // of colour 0 throughout). An index not in the table, and tile 0, stay as they are.
    uint32_t highest = 0;
    for (const auto& [index, ref] : matched.tiles->byIndex) highest = std::max<uint32_t>(highest, index);
    std::vector<uint32_t> byIndex(matched.tiles->byIndex.empty() ? 0 : highest + 1);
    for (uint32_t i = 0; i < byIndex.size(); ++i) byIndex[i] = i | 0xFF000000u;
    for (const auto& [index, ref] : matched.tiles->byIndex)
        if (index != 0) byIndex[index] = ref.tile == 0 ? 0 : ref.tile | uint32_t(ref.flip) << 16 | 0xFF000000u;
    auto runs = [&](int y, auto f) {
        region.mask.ForEachRun(uint32_t(y - at.y), [&](int x0, int x1) { f(x0 + at.x, x1 + at.x); });
    };
    const PasteSource source{region.cells.data(), region.width, at, byIndex.data(), byIndex.size(), KeptBy(layer)};
    // Where every tile stays at its own number (a paste within one unchanged project), the
    // writer never looks at the table: each cell is then the region's bits put over the map's,
    // and a region made ready for the layer while it floated has those bits at hand.
    bool renumbered = false;
    for (uint32_t i = 1; i < byIndex.size(); ++i) renumbered |= byIndex[i] != (i | 0xFF000000u);
    const uint8_t layers = LayerBits(layer);
    if (!renumbered && ready && ready->Of(region, layer)) {
        const PutBits bits{ready->put_.data(), region.width, at, ready->keep_};
        result.cells = Edit(area, runs, bits, layers, "Paste", std::move(tiles), tilesFrom);
        return result;
    }
#if defined(__SSE2__)
    if (!renumbered) {
        auto paste = [&](auto write, auto toFieldA, auto tileWord, uint64_t take) {
            const RegionBits<decltype(write), decltype(toFieldA)::value, decltype(tileWord)::value> bits{
                write, region.cells.data(), region.width, at, source.keep, take};
            return Edit(area, runs, bits, layers, "Paste", std::move(tiles), tilesFrom);
        };
        using Word0 = std::integral_constant<int, 0>;
        using Word1 = std::integral_constant<int, 1>;
        using NoTile = std::integral_constant<int, -1>;
        const uint64_t fieldBBits = Head(0xFFFF, 0, 0, 0x00FF);
        switch (layer) {
            case RegionLayer::FieldB:
                result.cells = paste(PasteWriter<RegionLayer::FieldB, false, false>(source), std::false_type{}, Word0{},
                                     fieldBBits);
                break;
            case RegionLayer::FieldA:
                result.cells = region.kind == RegionKind::AllLayers
                                   ? paste(PasteWriter<RegionLayer::FieldA, false, true>(source), std::false_type{},
                                           Word1{}, Head(0, 0xFFFF, 0, 0xFF00))
                                   : paste(PasteWriter<RegionLayer::FieldA, false, false>(source), std::true_type{},
                                           Word1{}, fieldBBits);
                break;
            case RegionLayer::Sprites:
                result.cells = paste(PasteWriter<RegionLayer::Sprites, false, false>(source), std::false_type{},
                                     NoTile{}, Head(0, 0, 0xFFFF, 0));
                break;
            case RegionLayer::All:
                result.cells = paste(PasteWriter<RegionLayer::All, false, false>(source), std::false_type{}, NoTile{},
                                     ~uint64_t(0));
                break;
        }
        return result;
    }
#endif
    auto paste = [&](auto write) { return Edit(area, runs, write, layers, "Paste", std::move(tiles), tilesFrom); };
    result.cells = renumbered ? WithPasteWriter<true>(region, layer, source, paste)
                              : WithPasteWriter<false>(region, layer, source, paste);
    return result;
}

}  // namespace qnm
