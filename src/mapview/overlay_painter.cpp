#include "mapview/overlay_painter.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "mapview/value_painter.h"

namespace qnm {
namespace {

// A quarter of the way from p to colour, channel by channel.
uint32_t Tint(uint32_t p, uint32_t colour) {
    uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = int((p >> shift) & 0xFF), b = int((colour >> shift) & 0xFF);
        out |= uint32_t(a + (b - a) / 4) << shift;
    }
    return out;
}

// Tint for every pixel of one colour: a table a channel, each entry the tinted channel in its
// place, so a pixel costs three look-ups.
struct TintTable {
    explicit TintTable(uint32_t colour) {
        for (int c = 0; c < 3; ++c)
            for (int a = 0; a < 256; ++a) channel[c][a] = Tint(uint32_t(a) << (8 * c), colour) & (0xFFu << (8 * c));
    }
    uint32_t operator()(uint32_t p) const {
        return 0xFF000000u | channel[0][p & 0xFF] | channel[1][(p >> 8) & 0xFF] | channel[2][(p >> 16) & 0xFF];
    }
    uint32_t channel[3][256];
};

// Half of each, each channel (a + b) / 2 rounded down: a colour mixed with itself stays as it
// is, so the brush's preview over a cell that holds what it shows leaves the cell as it was.
uint32_t Mix(uint32_t a, uint32_t b) {
    return 0xFF000000u | ((((a & 0xFEFEFEu) >> 1) + ((b & 0xFEFEFEu) >> 1)) + (a & b & 0x010101u));
}

// Whether the dash pattern draws picture pixel (x, y): four on, four off along both axes.
bool Dash(int x, int y) { return ((x + y) / 4) % 2 == 0; }

}  // namespace

OverlayPainter::OverlayPainter(const Project& project, const TileImages& tiles) : project_(project), tiles_(tiles) {}

void OverlayPainter::DrawSelection(Surface& dc, const Rect& clip, const MapScene& scene,
                                   const CellSet& selection) const {
    // Every tab of the map's cells shows its selection, the value tabs too.
    if (!ShowsTileLayers(scene.tab) && scene.tab != MapTab::Sprites && !ShowsValues(scene.tab)) return;
    const int cw = project_.tileHeader.width * scene.zoom, ch = project_.tileHeader.height * scene.zoom;
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty() || cw <= 0 || ch <= 0 || selection.Empty()) return;
    const Rect cells = Rect{c.left / cw, c.top / ch, (c.right + cw - 1) / cw, (c.bottom + ch - 1) / ch}.Intersect(
        selection.Bounds());
    const uint32_t colour = scene.markColour;
    const TintTable tint(colour);
    for (int y = cells.top; y < cells.bottom; ++y) {
        selection.ForEachRun(uint32_t(y), [&](int x0, int x1) {
            x0 = std::max(x0, cells.left);
            x1 = std::min(x1, cells.right);
            if (x0 >= x1) return;
            // The tint over the run, row by row of pixels.
            const int top = std::max(y * ch, c.top), bottom = std::min((y + 1) * ch, c.bottom);
            const int left = std::max(x0 * cw, c.left), right = std::min(x1 * cw, c.right);
            for (int py = top; py < bottom; ++py) {
                uint32_t* row = dc.At(left, py);
                for (int px = left; px < right; ++px, ++row) *row = tint(*row);
            }
            // The edges: a selected cell's side along an unselected neighbour.
            auto dot = [&](int px, int py) {
                if (c.Contains(px, py) && Dash(px, py)) *dc.At(px, py) = colour;
            };
            for (int x = x0; x < x1; ++x) {
                const int l = x * cw, t = y * ch, r = l + cw - 1, b = t + ch - 1;
                if (!selection.Contains(x, y - 1))
                    for (int px = std::max(l, c.left); px <= std::min(r, c.right - 1); ++px) dot(px, t);
                if (!selection.Contains(x, y + 1))
                    for (int px = std::max(l, c.left); px <= std::min(r, c.right - 1); ++px) dot(px, b);
                if (!selection.Contains(x - 1, y))
                    for (int py = std::max(t, c.top); py <= std::min(b, c.bottom - 1); ++py) dot(l, py);
                if (!selection.Contains(x + 1, y))
                    for (int py = std::max(t, c.top); py <= std::min(b, c.bottom - 1); ++py) dot(r, py);
            }
        });
    }
}

const uint32_t* OverlayPainter::TileColours::Of(const RegionTile& t) {
    const size_t slot = size_t(&t - region.tiles.data());
    if (rgb.empty()) {
        rgb.resize(region.tiles.size());
        made.assign(region.tiles.size(), 0);
    }
    if (!made[slot]) {
        for (size_t i = 0; i < 64; ++i) {
            const size_t p = t.pixels[i];
            rgb[slot][i] = Rgb(region.palette[p * 3], region.palette[p * 3 + 1], region.palette[p * 3 + 2]);
        }
        made[slot] = 1;
    }
    return rgb[slot].data();
}

void OverlayPainter::TileInto(uint32_t* cell, int cw, int ch, int zoom, TileColours& colours, uint16_t tile,
                              uint8_t attr) const {
    if (tile == 0) return;
    const bool mirrorX = attr & kFlipH, mirrorY = attr & kFlipV;
    if (const RegionTile* t = colours.region.Tile(tile); t && cw == 8 * zoom && ch == 8 * zoom) {
        const uint32_t* rgb = colours.Of(*t);
        for (int y = 0; y < ch; ++y) {
            const uint32_t* from = rgb + (mirrorY ? 7 - y / zoom : y / zoom) * 8;
            uint32_t* to = cell + y * cw;
            if (zoom == 1 && !mirrorX) std::copy(from, from + 8, to);
            else
                for (int x = 0; x < cw; ++x) to[x] = from[mirrorX ? 7 - x / zoom : x / zoom];
        }
        return;
    }
    // A tile the region does not carry keeps its number: the project's tile of that number.
    if (tile >= tiles_.ImageCount() || tiles_.TileWidth() * zoom != cw || tiles_.TileHeight() * zoom != ch) return;
    const int th = tiles_.TileHeight();
    for (int y = 0; y < ch; ++y) {
        const int sy = y / zoom;
        const uint32_t* row = tiles_.ImageRow(tile, mirrorY ? th - 1 - sy : sy, mirrorX);
        for (int x = 0; x < cw; ++x) cell[y * cw + x] = row[x / zoom];
    }
}

void OverlayPainter::FloatCell(uint32_t* cell, int cw, int ch, const MapScene& scene, TileColours& colours,
                               uint32_t x, uint32_t y) const {
    const Region& region = colours.region;
    std::fill(cell, cell + cw * ch, project_.tileHeader.Colour(0));
    const MapCell& c = region.At(x, y);
    const MapTab tab = scene.tab;
    if (ShowsValues(tab)) {
        // A copy of values keeps each cell's value in its flags: drawn as the tab draws a value
        // over the background.
        const uint32_t value = region.kind == RegionKind::Values ? c.flags : 0;
        if (value == 0) return;
        const uint32_t colour = scene.values ? scene.values->ColourOf(value) : DerivedValueColour(value);
        Surface one;
        one.Reset(cw, ch, project_.tileHeader.Colour(0));
        const Rect r{0, 0, cw, ch};
        FillValue(one, r, r, colour);
        DrawValueDigits(one, r, r, uint8_t(value & 0xFF), DigitScale(cw, ch, scene.zoom), DigitColour(colour));
        std::copy(one.Data(), one.Data() + size_t(cw) * size_t(ch), cell);
        return;
    }
    const bool all = region.kind == RegionKind::AllLayers;
    if (region.kind == RegionKind::Tiles) {
        TileInto(cell, cw, ch, scene.zoom, colours, c.fieldB, uint8_t(c.prop & 0xFF));
        return;
    }
    if (all && (tab == MapTab::Combined || tab == MapTab::FieldB))
        TileInto(cell, cw, ch, scene.zoom, colours, c.fieldB, uint8_t(c.prop & 0xFF));
    if (all && (tab == MapTab::Combined || tab == MapTab::FieldA))
        TileInto(cell, cw, ch, scene.zoom, colours, c.fieldA, uint8_t(c.prop >> 8));
    if ((tab == MapTab::Combined || tab == MapTab::Sprites) && c.sprite != 0) {
        const ObjectPicture* p = project_.objects.Picture(c.sprite);
        if (!p) return;
        // The part of the object that lies in its own cell.
        for (int py = 0; py < std::min(ch, p->height * scene.zoom); ++py)
            for (int px = 0; px < std::min(cw, p->width * scene.zoom); ++px)
                cell[py * cw + px] = p->pixels[size_t(py / scene.zoom) * size_t(p->width) + size_t(px / scene.zoom)];
    }
}

void OverlayPainter::DrawFloat(Surface& dc, const Rect& clip, const MapScene& scene, const FloatingPaste& paste) const {
    if (!paste.region || (!ShowsTileLayers(scene.tab) && scene.tab != MapTab::Sprites && !ShowsValues(scene.tab))) return;
    const Region& region = *paste.region;
    const int cw = project_.tileHeader.width * scene.zoom, ch = project_.tileHeader.height * scene.zoom;
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty() || cw <= 0 || ch <= 0) return;
    const Rect map{0, 0, int(project_.mapData.Width()), int(project_.mapData.Height())};
    const Rect cells = Rect{c.left / cw, c.top / ch, (c.right + cw - 1) / cw, (c.bottom + ch - 1) / ch}
                           .Intersect(paste.Cells())
                           .Intersect(map);
    std::vector<uint32_t> cell(size_t(cw) * size_t(ch));
    TileColours colours{region, {}, {}};
    for (int y = cells.top; y < cells.bottom; ++y) {
        const uint32_t ry = uint32_t(y - paste.at.y);
        region.mask.ForEachRun(ry, [&](int x0, int x1) {
            for (int x = std::max(x0 + paste.at.x, cells.left); x < std::min(x1 + paste.at.x, cells.right); ++x) {
                FloatCell(cell.data(), cw, ch, scene, colours, uint32_t(x - paste.at.x), ry);
                const int top = std::max(y * ch, c.top), bottom = std::min((y + 1) * ch, c.bottom);
                const int left = std::max(x * cw, c.left), right = std::min((x + 1) * cw, c.right);
                for (int py = top; py < bottom; ++py) {
                    uint32_t* row = dc.At(left, py);
                    const uint32_t* from = cell.data() + size_t(py - y * ch) * size_t(cw);
                    for (int px = left; px < right; ++px, ++row) *row = Mix(*row, from[px - x * cw]);
                }
            }
        });
    }
    // A sprite reaches right and down from its cell, as the map draws it: the part beyond its
    // cell is mixed over whatever lies there, the region's sprites in row order.
    if (!FloatSprites(scene, region)) return;
    const int64_t reachX = int64_t(project_.objects.MaxWidth()) * scene.zoom;
    const int64_t reachY = int64_t(project_.objects.MaxHeight()) * scene.zoom;
    const Rect from = Rect{int(std::max<int64_t>(0, (c.left - reachX) / cw)), int(std::max<int64_t>(0, (c.top - reachY) / ch)),
                           (c.right + cw - 1) / cw, (c.bottom + ch - 1) / ch}
                          .Intersect(paste.Cells())
                          .Intersect(map);
    for (int y = from.top; y < from.bottom; ++y) {
        const uint32_t ry = uint32_t(y - paste.at.y);
        region.mask.ForEachRun(ry, [&](int x0, int x1) {
            for (int x = std::max(x0 + paste.at.x, from.left); x < std::min(x1 + paste.at.x, from.right); ++x) {
                const uint16_t sprite = region.At(uint32_t(x - paste.at.x), ry).sprite;
                const ObjectPicture* p = sprite != 0 ? project_.objects.Picture(sprite) : nullptr;
                if (!p) continue;
                const int sx = x * cw, sy = y * ch;
                const Rect whole = Rect{sx, sy, int(std::min<int64_t>(sx + int64_t(p->width) * scene.zoom, INT32_MAX)),
                                        int(std::min<int64_t>(sy + int64_t(p->height) * scene.zoom, INT32_MAX))}
                                       .Intersect(c);
                const Rect own{sx, sy, sx + cw, sy + ch};
                for (int py = whole.top; py < whole.bottom; ++py) {
                    const uint32_t* pictureRow = p->pixels.data() + size_t((py - sy) / scene.zoom) * size_t(p->width);
                    for (int px = whole.left; px < whole.right; ++px) {
                        if (own.Contains(px, py)) continue;  // drawn with its cell
                        uint32_t* at = dc.At(px, py);
                        *at = Mix(*at, pictureRow[(px - sx) / scene.zoom]);
                    }
                }
            }
        });
    }
}

bool OverlayPainter::FloatSprites(const MapScene& scene, const Region& region) {
    // The console's picture shows no sprites beyond their cells either.
    return (region.kind == RegionKind::Sprites || region.kind == RegionKind::AllLayers) && !scene.ShowsConsole() &&
           (scene.tab == MapTab::Combined || scene.tab == MapTab::Sprites);
}

}  // namespace qnm
