#include "mapview/map_painter.h"

#include <algorithm>
#include <cstring>

#include "mapview/sprite_image.h"
#include "mapview/value_painter.h"

namespace qnm {

namespace {
// A map grid holds at most 2^24 cells, so no side of a map with cells is longer; the other
// side of a map of no cells (0 rows or columns) is cut there.
constexpr uint32_t kMaxExtentSide = uint32_t(1) << 24;
// Dims the pixels of r (cut to clip and the surface) toward the background. The average of
// each byte is taken without carries between them, (a & b) + ((a ^ b) >> 1 within each byte),
// which is DimmedColour's rounding down and keeps an alpha of 0xFF.
void DimRect(Surface& dc, const Rect& r, const Rect& clip, uint32_t background) {
    const Rect c = r.Intersect(clip).Intersect(dc.Bounds());
    const uint32_t b = background | 0xFF000000u;
    const uint64_t bb = uint64_t(b) << 32 | b;  // two pixels a step
    for (int y = c.top; y < c.bottom; ++y) {
        uint32_t* row = dc.At(c.left, y);
        const int n = c.right - c.left;
        int i = 0;
        for (; i + 2 <= n; i += 2) {
            uint64_t v;
            std::memcpy(&v, row + i, sizeof v);
            v = (v & bb) + (((v ^ bb) & 0xFEFEFEFEFEFEFEFEull) >> 1);
            std::memcpy(row + i, &v, sizeof v);
        }
        for (; i < n; ++i) row[i] = (row[i] & b) + (((row[i] ^ b) & 0xFEFEFEFEu) >> 1);
    }
}
}  // namespace

bool ShowsLayer(const MapScene& scene, MapTab layer) {
    if (scene.tab == MapTab::Combined || scene.tab == layer) return true;
    if (ShowsValues(scene.tab)) return layer == MapTab::FieldB || layer == MapTab::FieldA || layer == MapTab::Sprites;
    return scene.otherLayers && (scene.tab == MapTab::FieldB || scene.tab == MapTab::FieldA || scene.tab == MapTab::Sprites);
}

bool DimsLayer(const MapScene& scene, MapTab layer) {
    return scene.tab != MapTab::Combined && scene.tab != layer && ShowsLayer(scene, layer);
}

MapPainter::MapPainter(const Project& project, const TileImages& tiles) : project_(project), tiles_(tiles) {}

ConsoleScene MapPainter::ConsoleOf(const MapScene& scene) const {
    ConsoleScene console;
    console.tab = scene.tab;
    console.zoom = scene.zoom;
    console.cellWidth = project_.tileHeader.width;
    console.cellHeight = project_.tileHeader.height;
    console.hatchUnloadable = true;
    console.hatchColour = scene.markColour;
    return console;
}

Point MapPainter::Extent(const MapScene& scene) const {
    if (scene.tab == MapTab::GroupEdit) {
        const int g = scene.group;
        if (g < 0 || size_t(g) >= project_.groupData.size() || g >= project_.groupHeader.count) return {0, 0};
        return {project_.groupData[size_t(g)].width, project_.groupData[size_t(g)].height};
    }
    return {int(std::min<uint32_t>(project_.mapData.Width(), kMaxExtentSide)),
            int(std::min<uint32_t>(project_.mapData.Height(), kMaxExtentSide))};
}

PictureSize MapPainter::Picture(const MapScene& scene) const {
    if (!project_.IsOpen()) return {};
    const Point e = Extent(scene);
    return {int64_t(e.x) * CellWidth(scene), int64_t(e.y) * CellHeight(scene)};
}

Rect MapPainter::Reach(const Rect& r, const MapScene& scene, const Rect& bounds, bool spritesChanged) const {
    const int64_t cw = CellWidth(scene), ch = CellHeight(scene);
    // A sprite reaches right and down from its cell: the old and the new one of a changed
    // cell cover at most the widest and tallest object.
    const bool sprites = spritesChanged && !scene.ShowsConsole() && ShowsLayer(scene, MapTab::Sprites);
    const int64_t reachX = sprites ? int64_t(project_.objects.MaxWidth()) * scene.zoom : 0;
    const int64_t reachY = sprites ? int64_t(project_.objects.MaxHeight()) * scene.zoom : 0;
    return {int(std::clamp<int64_t>(r.left * cw, bounds.left, bounds.right)),
            int(std::clamp<int64_t>(r.top * ch, bounds.top, bounds.bottom)),
            int(std::clamp<int64_t>(r.right * cw + reachX, bounds.left, bounds.right)),
            int(std::clamp<int64_t>(r.bottom * ch + reachY, bounds.top, bounds.bottom))};
}

std::optional<std::vector<uint32_t>> MapPainter::Colours(size_t limit, const MapScene& scene) const {
    if (scene.ShowsConsole()) {
        // The console's 64 colours (the backdrop among them) and the hatch's.
        const auto& console = tiles_.Console().Colours();
        std::vector<uint32_t> colours(console.begin(), console.end());
        colours.push_back(scene.markColour);
        std::sort(colours.begin(), colours.end());
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        if (colours.size() > limit) return std::nullopt;
        return colours;
    }
    // The values' colours over every colour of the picture: not known before drawing.
    if (ShowsValues(scene.tab)) return std::nullopt;
    const uint32_t background = project_.tileHeader.Colour(0);
    std::vector<uint32_t> colours{background};
    if (scene.grid || scene.showPriority) colours.push_back(scene.markColour);
    const bool fieldB = ShowsLayer(scene, MapTab::FieldB), fieldA = ShowsLayer(scene, MapTab::FieldA);
    if (scene.tab == MapTab::GroupEdit || fieldB || fieldA) {
        const std::vector<uint32_t> tiles = tiles_.Colours();
        // A tile layer shown only dimmed holds only dimmed colours; one in full, the colours.
        const bool full = scene.tab == MapTab::GroupEdit || (fieldB && !DimsLayer(scene, MapTab::FieldB)) ||
                          (fieldA && !DimsLayer(scene, MapTab::FieldA));
        const bool dimmed = DimsLayer(scene, MapTab::FieldB) || DimsLayer(scene, MapTab::FieldA);
        if (full) colours.insert(colours.end(), tiles.begin(), tiles.end());
        if (dimmed)
            for (uint32_t c : tiles) colours.push_back(DimmedColour(c, background));
    }
    const bool dimSprites = DimsLayer(scene, MapTab::Sprites);
    if (ShowsLayer(scene, MapTab::Sprites)) {
        for (int i = 0; i < int(project_.objects.Count()); ++i) {
            const ObjectPicture* picture = project_.objects.Picture(i);
            if (!picture) continue;
            for (uint32_t c : picture->pixels) {
                colours.push_back(dimSprites ? DimmedColour(c, background) : c);
                // Objects have 16 colours each; keep the list short while walking big ones.
                if (colours.size() > 4 * limit + 64) {
                    std::sort(colours.begin(), colours.end());
                    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
                    if (colours.size() > limit) return std::nullopt;
                }
            }
        }
    }
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    if (colours.size() > limit) return std::nullopt;
    return colours;
}

bool MapPainter::Drawable(unsigned tile) const {
    return tile != 0 && tile < tiles_.ImageCount() && tiles_.TileWidth() == project_.tileHeader.width &&
           tiles_.TileHeight() == project_.tileHeader.height;
}

const GroupCell* MapPainter::GroupCells(const MapScene& scene) const {
    if (scene.tab != MapTab::GroupEdit) return nullptr;
    const int g = scene.group;
    if (g < 0) return nullptr;
    const std::optional<size_t> first = project_.FirstGroupCell(unsigned(g));
    return first ? project_.groupSubData.data() + *first : nullptr;
}

Rect MapPainter::CellsOf(const Rect& clip, const MapScene& scene) const {
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    const Point e = Extent(scene);
    if (cw == 0 || ch == 0 || clip.Empty()) return {};
    Rect cells{clip.left / cw, clip.top / ch, (clip.right + cw - 1) / cw, (clip.bottom + ch - 1) / ch};
    return cells.Intersect({0, 0, e.x, e.y});
}

void MapPainter::Paint(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const MapTab t = scene.tab;
    const Rect c = clip.Intersect(dc.Bounds());
    const int ch = std::max(CellHeight(scene), 1);
    const uint32_t background = project_.tileHeader.Colour(0);
    // One band of cell rows at a time, so each band is painted layer over layer while it is
    // still in the cache; every painter clips to the band, so the pixels are the same.
    for (int top = c.top; top < c.bottom;) {
        const int bottom = std::min(c.bottom, (top / ch + 1) * ch);
        const Rect band{c.left, top, c.right, bottom};
        if (scene.ShowsConsole()) {
            PaintConsole(project_, tiles_.Console(), dc, band, ConsoleOf(scene));
            if (scene.showPriority) DrawPriority(dc, band, scene);
            if (scene.grid) DrawGrid(dc, band, scene);
            top = bottom;
            continue;
        }
        FillBackground(dc, band, scene);
        // The dimmed layers under the tab's own are dimmed together, the band at once (the
        // background stays as it is); those over it dim what each of them draws.
        if (ShowsLayer(scene, MapTab::FieldB)) DrawFieldB(dc, band, scene);
        if (t == MapTab::FieldA && DimsLayer(scene, MapTab::FieldB)) DimRect(dc, band, band, background);
        if (ShowsLayer(scene, MapTab::FieldA)) DrawFieldA(dc, band, scene);
        if (t == MapTab::Sprites && DimsLayer(scene, MapTab::FieldA)) DimRect(dc, band, band, background);
        if (ShowsLayer(scene, MapTab::Sprites)) DrawSprites(dc, band, scene);
        if (t == MapTab::GroupEdit) DrawGroup(dc, band, scene);
        if (ShowsValues(t)) {
            // The combined picture, dimmed as a whole, with the values over it.
            DimRect(dc, band, band, background);
            DrawValues(dc, band, scene);
        }
        if (scene.showPriority) DrawPriority(dc, band, scene);
        if (scene.grid) DrawGrid(dc, band, scene);
        top = bottom;
    }
}

void MapPainter::FillBackground(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty()) return;
    const uint32_t background = project_.tileHeader.Colour(0);
    const bool fieldB = ShowsLayer(scene, MapTab::FieldB), fieldA = ShowsLayer(scene, MapTab::FieldA);
    const bool mapCells = fieldB || fieldA;
    const GroupCell* group = GroupCells(scene);
    if (!mapCells && !group) {
        dc.FillRect(c, background);
        return;
    }
    // Everything outside the extent's cells, then each cell no opaque tile will cover.
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    const Point e = Extent(scene);
    const Rect cellsPx{0, 0, int(std::min<int64_t>(int64_t(e.x) * cw, dc.Bounds().right)),
                       int(std::min<int64_t>(int64_t(e.y) * ch, dc.Bounds().bottom))};
    dc.FillRect({c.left, std::max(c.top, cellsPx.bottom), c.right, c.bottom}, background);
    dc.FillRect({std::max(c.left, cellsPx.right), c.top, c.right, c.bottom}, background);
    const Rect cells = CellsOf(c, scene);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            bool covered;
            if (group) {
                covered = Drawable(group[size_t(x) + size_t(y) * size_t(e.x)].tile);
            } else {
                const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
                covered = (fieldB && Drawable(m.fieldB)) || (fieldA && Drawable(m.fieldA));
            }
            if (!covered) dc.FillRect(Rect{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch}.Intersect(c), background);
        }
    }
}

void MapPainter::DrawFieldB(Surface& dc, const Rect& clip, const MapScene& scene) const {
    // Where Field A is drawn too, an opaque Field A tile hides this one completely.
    const bool underA = ShowsLayer(scene, MapTab::FieldA);
    const Rect cells = CellsOf(clip, scene);
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            if (!Drawable(m.fieldB) || (underA && Drawable(m.fieldA))) continue;
            tiles_.DrawTileClipped(m.fieldB, dc, x * cw, y * ch, scene.zoom, uint16_t(m.prop & 0xFF), clip);
        }
    }
}

void MapPainter::DrawFieldA(Surface& dc, const Rect& clip, const MapScene& scene) const {
    // Over Field B's own tab, each tile dims itself; under the sprites' tab, Paint dims them.
    const bool dim = scene.tab == MapTab::FieldB && DimsLayer(scene, MapTab::FieldA);
    const uint32_t background = project_.tileHeader.Colour(0);
    const Rect cells = CellsOf(clip, scene);
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            if (!Drawable(m.fieldA)) continue;
            tiles_.DrawTileClipped(m.fieldA, dc, x * cw, y * ch, scene.zoom, uint16_t(m.prop >> 8), clip);
            if (dim) DimRect(dc, {x * cw, y * ch, (x + 1) * cw, (y + 1) * ch}, clip, background);
        }
    }
}

void MapPainter::DrawSprites(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    if (cw == 0 || ch == 0) return;
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty()) return;
    // Over a layer's own tab each object dims itself; a values tab dims the whole picture at once.
    const bool dim = DimsLayer(scene, MapTab::Sprites) && !ShowsValues(scene.tab);
    const uint32_t background = project_.tileHeader.Colour(0);
    // Every cell whose object can reach into the clip, in row order so later cells lie on top.
    const int64_t reachX = int64_t(project_.objects.MaxWidth()) * scene.zoom;
    const int64_t reachY = int64_t(project_.objects.MaxHeight()) * scene.zoom;
    const Point e = Extent(scene);
    const int x0 = int(std::max<int64_t>(0, (c.left - reachX) / cw));
    const int y0 = int(std::max<int64_t>(0, (c.top - reachY) / ch));
    const int x1 = std::min(e.x, (c.right + cw - 1) / cw), y1 = std::min(e.y, (c.bottom + ch - 1) / ch);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint16_t s = project_.Cell(uint32_t(x), uint32_t(y)).sprite;
            if (s == 0) continue;
            const ObjectPicture* p = project_.objects.Picture(s);
            if (!p) continue;
            const int px = x * cw, py = y * ch;
            if (px + int64_t(p->width) * scene.zoom <= c.left || py + int64_t(p->height) * scene.zoom <= c.top)
                continue;
            DrawSpritePicture(*p, dc, px, py, scene.zoom, c);
            if (dim)
                DimRect(dc,
                        {px, py, int(std::min<int64_t>(px + int64_t(p->width) * scene.zoom, c.right)),
                         int(std::min<int64_t>(py + int64_t(p->height) * scene.zoom, c.bottom))},
                        c, background);
        }
    }
}

void MapPainter::DrawGroup(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const GroupCell* group = GroupCells(scene);
    if (!group) return;
    const Point e = Extent(scene);
    const Rect cells = CellsOf(clip, scene);
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const GroupCell& g = group[size_t(x) + size_t(y) * size_t(e.x)];
            if (!Drawable(g.tile)) continue;
            tiles_.DrawTileClipped(g.tile, dc, x * cw, y * ch, scene.zoom, g.attr, clip);
        }
    }
}

void MapPainter::DrawValues(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const bool flags = scene.tab == MapTab::Flags;
    const Rect cells = CellsOf(clip, scene);
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    const int scale = DigitScale(cw, ch, scene.zoom);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            const uint32_t value = flags ? m.flags : m.specials;
            if (value == 0) continue;
            const uint32_t colour = scene.values ? scene.values->ColourOf(value) : DerivedValueColour(value);
            const Rect cell{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch};
            FillValue(dc, cell, clip, colour);
            if (scale > 0) DrawValueDigits(dc, cell, clip, uint8_t(value & 0xFF), scale, DigitColour(colour));
        }
    }
}

void MapPainter::DrawPriority(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const Rect c = clip.Intersect(dc.Bounds());
    const MapTab t = scene.tab;
    const GroupCell* group = GroupCells(scene);
    const bool mapCells = ShowsTileLayers(t);
    if (c.Empty() || (!group && !mapCells)) return;
    const uint32_t colour = scene.markColour;
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    const int side = std::max(1, std::min(cw, ch) / 2);
    const Point e = Extent(scene);
    // A right triangle of `side` pixels along two edges of the cell's corner: row i of it
    // holds side - i pixels, the rows starting at the corner.
    const auto triangle = [&](int x0, int y0, bool topLeft) {
        for (int i = 0; i < side; ++i) {
            const int y = topLeft ? y0 + i : y0 + ch - 1 - i;
            if (y < c.top || y >= c.bottom) continue;
            const int left = topLeft ? x0 : x0 + cw - (side - i), right = topLeft ? x0 + (side - i) : x0 + cw;
            const int from = std::max(left, c.left), to = std::min(right, c.right);
            if (from < to) std::fill_n(dc.At(from, y), to - from, colour);
        }
    };
    const Rect cells = CellsOf(c, scene);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            if (group) {
                const GroupCell& g = group[size_t(x) + size_t(y) * size_t(e.x)];
                if (g.tile != 0 && (g.attr & kPriority)) triangle(x * cw, y * ch, true);
                continue;
            }
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            if (t != MapTab::FieldB && m.fieldA != 0 && ((m.prop >> 8) & kPriority)) triangle(x * cw, y * ch, true);
            if (t != MapTab::FieldA && m.fieldB != 0 && (m.prop & kPriority)) triangle(x * cw, y * ch, false);
        }
    }
}

void MapPainter::DrawGrid(Surface& dc, const Rect& clip, const MapScene& scene) const {
    const Rect c = clip.Intersect(dc.Bounds());
    const int cw = CellWidth(scene), ch = CellHeight(scene);
    if (c.Empty() || cw == 0 || ch == 0) return;
    const uint32_t colour = scene.markColour;
    const Point e = Extent(scene);
    const int bottom = int(std::min<int64_t>(int64_t(e.y) * ch, c.bottom));
    const int right = int(std::min<int64_t>(int64_t(e.x) * cw, c.right));
    // Lines on the cell borders inside the extent, none along its outer edges: vertical ones
    // from the top to the extent's bottom, horizontal ones from the left to its right. Drawn
    // row by row, so the surface is walked in memory order.
    const int firstColumn = std::max(1, (c.left + cw - 1) / cw);
    for (int y = c.top; y < bottom; ++y) {
        // Indexed by picture column: the pointer is never formed beyond the row's pixels.
        uint32_t* row = dc.At(c.left, y);
        if (y % ch == 0 && y / ch >= 1 && y / ch < e.y) {
            std::fill(row, row + std::max(0, right - c.left), colour);
            continue;
        }
        for (int i = firstColumn; i < e.x && i * cw < c.right; ++i) row[i * cw - c.left] = colour;
    }
}

}  // namespace qnm
