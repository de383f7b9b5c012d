#include "document/history/region_edits.h"

#include <algorithm>
#include <new>
#include <vector>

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

// The runs of a set of the map's size, row by row.
auto RunsOf(const CellSet& cells) {
    return [&cells](int y, auto f) { cells.ForEachRun(uint32_t(y), f); };
}
// Every cell of a rectangle, as one run a row.
auto WholeRows(const Rect& r) {
    return [r](int, auto f) { f(r.left, r.right); };
}

}  // namespace

template <class Runs, class Write>
Rect RegionEdits::Edit(Rect area, Runs runs, Write write, uint8_t layers, const char* name,
                       std::unique_ptr<AddTilesCommand> tiles, int tilesFrom) {
    area = area.Intersect({0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (area.Empty() && !tiles) return {};
    std::unique_ptr<AreaCommand> command;
    try {
        command = std::make_unique<AreaCommand>(project_, area);
    } catch (const std::bad_alloc&) {
        if (tiles) tiles->Revert(project_);
        return {};
    }
    uint64_t changed = 0;
    Rect touched;
    for (int y = area.top; y < area.bottom; ++y) {
        MapCell* row = project_.mapData.Row(uint32_t(y)).data();
        int low = INT32_MAX, high = -1;
        runs(y, [&](int x0, int x1) {
            x0 = std::max(x0, area.left);
            x1 = std::min(x1, area.right);
            for (int x = x0; x < x1; ++x) {
                MapCell next = row[x];
                write(next, x, y);
                if (next == row[x]) continue;
                row[x] = next;
                ++changed;
                low = std::min(low, x);
                high = x;
            }
        });
        if (high >= 0) touched = Bounding(touched, {low, y, high + 1, y + 1});
    }
    if (changed == 0 && !tiles) return {};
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
    return Edit(
        cells.Bounds(), RunsOf(cells),
        [layer](MapCell& c, int, int) {
            switch (layer) {
                case RegionLayer::FieldB:
                case RegionLayer::FieldA: PutTile(c, layer, 0, 0); break;
                case RegionLayer::Sprites: c.sprite = 0; break;
                case RegionLayer::All: c.fieldB = c.fieldA = c.sprite = c.prop = 0; break;
            }
        },
        LayerBits(layer), name);
}

Rect RegionEdits::Fill(const CellSet& cells, RegionLayer layer, uint16_t value, uint8_t attr) {
    if (layer == RegionLayer::All) return {};
    return Edit(
        cells.Bounds(), RunsOf(cells),
        [layer, value, attr](MapCell& c, int, int) {
            if (layer == RegionLayer::Sprites) c.sprite = value;
            else PutTile(c, layer, value, attr);
        },
        LayerBits(layer), "Fill");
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

Pasted RegionEdits::Paste(const Region& region, Point at, RegionLayer layer, Person& person) {
    Pasted result;
    if (region.Empty() || !region.FitsLayer(layer)) return result;
    const Rect area =
        Rect{at.x, at.y, int(int64_t(at.x) + region.width), int(int64_t(at.y) + region.height)}.Intersect(
            {0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())});
    if (area.Empty()) return result;
    // Which tile layers the paste writes, and in what part of the region it lands.
    const bool fieldB = layer == RegionLayer::FieldB || layer == RegionLayer::All;
    const bool fieldA = layer == RegionLayer::FieldA || layer == RegionLayer::All;
    std::vector<uint16_t> wanted;
    if (region.kind != RegionKind::Sprites && layer != RegionLayer::Sprites) {
        std::vector<bool> seen(65536, false);
        for (int y = area.top; y < area.bottom; ++y)
            region.mask.ForEachRun(uint32_t(y - at.y), [&](int x0, int x1) {
                for (int rx = std::max(x0, area.left - at.x); rx < std::min(x1, area.right - at.x); ++rx) {
                    const MapCell& c = region.At(uint32_t(rx), uint32_t(y - at.y));
                    if (region.kind == RegionKind::Tiles || fieldB) seen[c.fieldB] = true;
                    if (region.kind == RegionKind::AllLayers && fieldA) seen[c.fieldA] = true;
                }
            });
        for (uint32_t t = 1; t < seen.size(); ++t)
            if (seen[t]) wanted.push_back(uint16_t(t));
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
    const std::unordered_map<uint16_t, TileRef>& byIndex = matched.tiles->byIndex;
    auto mapped = [&](uint16_t tile, uint8_t attr) -> std::pair<uint16_t, uint8_t> {
        const auto it = byIndex.find(tile);
        if (tile == 0 || it == byIndex.end()) return {tile, attr};
        // A tile that is colour 0 throughout became the empty tile.
        if (it->second.tile == 0) return {0, 0};
        return {it->second.tile, uint8_t(attr ^ it->second.flip)};
    };
    auto runs = [&](int y, auto f) {
        region.mask.ForEachRun(uint32_t(y - at.y), [&](int x0, int x1) { f(x0 + at.x, x1 + at.x); });
    };
    auto write = [&](MapCell& c, int x, int y) {
        const uint32_t rx = uint32_t(x - at.x), ry = uint32_t(y - at.y);
        const MapCell& from = region.At(rx, ry);
        if (layer == RegionLayer::Sprites) {
            c.sprite = from.sprite;
            return;
        }
        if (layer == RegionLayer::All) {
            const auto [b, battr] = mapped(from.fieldB, uint8_t(from.prop & 0xFF));
            const auto [a, aattr] = mapped(from.fieldA, uint8_t(from.prop >> 8));
            c.fieldB = b;
            c.fieldA = a;
            c.sprite = from.sprite;
            c.prop = uint16_t(battr | (aattr << 8));
            return;
        }
        const auto [tile, attr] = region.TileOf(rx, ry, layer);
        const auto [t, ta] = mapped(tile, attr);
        PutTile(c, layer, t, ta);
    };
    const uint8_t layers = LayerBits(layer);
    result.cells = Edit(area, runs, write, layers, "Paste", std::move(tiles), tilesFrom);
    return result;
}

}  // namespace qnm
