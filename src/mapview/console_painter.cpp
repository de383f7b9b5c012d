#include "mapview/console_painter.h"

#include <algorithm>

#include "document/model/console_colour.h"
#include "document/model/palette_lines.h"
#include "document/model/records.h"

namespace qnm {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// A row of see-through pixels, for a plane without a tile.
const uint32_t kClearRow[8] = {};

// The tile row a plane shows in a cell: its pixels, or the clear row without a tile.
const uint32_t* PlaneRow(const ConsoleTiles& tiles, uint16_t tile, unsigned attr, int y) {
    if (tile == 0 || tile >= tiles.Count()) return kClearRow;
    return tiles.Row(tile, attr & (kFlipH | kFlipV), y);
}

// Writes picture pixels left .. right - 1 of rows picture rows from out on (stride pixels
// apart) that show one row of a cell whose first pixel is at cellLeft: the front plane's
// pixel where it shows, else the back one's, else the backdrop; each console pixel zoom pixels
// wide.
template <int kZoom>
void MixRows(uint32_t* out, ptrdiff_t stride, int rows, const uint32_t* front, const uint32_t* back,
             uint32_t backdrop, int64_t cellLeft, int left, int right, int zoom) {
    const int z = kZoom > 0 ? kZoom : zoom;
    uint32_t mixed[8];
    for (int x = 0; x < 8; ++x) {
        const uint32_t f = front[x], b = back[x];
        mixed[x] = f ? f : (b ? b : backdrop);
    }
    if (left == cellLeft && right - left == 8 * z) {
        for (int r = 0; r < rows; ++r) {
            uint32_t* row = out + r * stride;
            for (int x = 0; x < 8; ++x)
                for (int i = 0; i < z; ++i) row[x * z + i] = mixed[x];
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        uint32_t* row = out + r * stride;
        for (int x = left; x < right; ++x) row[x - left] = mixed[int((x - cellLeft) / z)];
    }
}

// Paints the cells of the rectangle cells (in map cells) that lie in cellsPx (picture pixels),
// each console pixel a zoom x zoom block (kZoom when known at compile time, else scene.zoom).
template <int kZoom>
void PaintCells(const Project& project, const ConsoleTiles& tiles, Surface& dc, const ConsoleScene& scene,
                const Rect& cells, const Rect& cellsPx, uint32_t backdrop) {
    const int z = kZoom > 0 ? kZoom : std::max(scene.zoom, 1);
    const int64_t cw = int64_t(scene.cellWidth) * z, ch = int64_t(scene.cellHeight) * z;
    const int64_t cx0 = cells.left, cx1 = cells.right, cy0 = cells.top, cy1 = cells.bottom;
    const bool showA = scene.tab == MapTab::Combined || scene.tab == MapTab::FieldA;
    const bool showB = scene.tab == MapTab::Combined || scene.tab == MapTab::FieldB;
    // Cells of another size than the console's hold nothing it can show.
    const bool consoleCells = scene.cellWidth == 8 && scene.cellHeight == 8;
    for (int64_t cy = cy0; cy < cy1; ++cy) {
        const int top = int(std::max<int64_t>(cy * ch, cellsPx.top)), bottom = int(std::min<int64_t>((cy + 1) * ch, cellsPx.bottom));
        for (int64_t cx = cx0; cx < cx1; ++cx) {
            const int left = int(std::max<int64_t>(cx * cw, cellsPx.left)), right = int(std::min<int64_t>((cx + 1) * cw, cellsPx.right));
            const MapCell& cell = project.Cell(uint32_t(cx), uint32_t(cy));
            const uint16_t tileA = showA ? cell.fieldA : 0, tileB = showB ? cell.fieldB : 0;
            const unsigned attrA = unsigned(cell.prop >> 8), attrB = unsigned(cell.prop & 0xFF);
            const bool hatch = scene.hatchUnloadable && (tileA >= kConsoleTileSlots || tileB >= kConsoleTileSlots);
            const bool anyTile = (tileA != 0 && tileA < tiles.Count()) || (tileB != 0 && tileB < tiles.Count());
            if (hatch || !anyTile || !consoleCells) {
                for (int y = top; y < bottom; ++y) {
                    uint32_t* row = dc.At(left, y);
                    std::fill(row, row + (right - left), backdrop);
                    if (!hatch) continue;
                    // Diagonal lines every four pixels of the picture, from the cell's corner.
                    const int64_t ly = y - cy * ch;
                    for (int x = left; x < right; ++x)
                        if ((x - cx * cw + ly) % 4 == 0) row[x - left] = scene.hatchColour;
                }
                continue;
            }
            // Front to back as the VDP mixes them: high A, high B, low A, low B, backdrop; so
            // Field B is in front only where it alone has priority.
            const bool bFront = (attrB & kPriority) && !(attrA & kPriority);
            const ptrdiff_t stride = dc.Width();
            for (int y = top; y < bottom;) {
                // The picture rows of one console row: z of them, fewer at the clip's edges.
                const int ty = int((y - cy * ch) / z);
                const int rows = std::min<int>(bottom - y, int(cy * ch + int64_t(ty + 1) * z - y));
                const uint32_t* a = PlaneRow(tiles, tileA, attrA, ty);
                const uint32_t* b = PlaneRow(tiles, tileB, attrB, ty);
                MixRows<kZoom>(dc.At(left, y), stride, rows, bFront ? b : a, bFront ? a : b, backdrop, cx * cw, left,
                               right, z);
                y += rows;
            }
        }
    }
}
}  // namespace

ConsoleTiles::ConsoleTiles() { colours_.fill(Rgb(0, 0, 0)); }

void ConsoleTiles::Release() {
    count_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();

    colours_.fill(Rgb(0, 0, 0));
}

void ConsoleTiles::Build(const Project& project) {
    Release();
    const TileSetHeader& h = project.tileHeader;
    const auto& pal = h.palette;
    for (size_t i = 0; i < colours_.size(); ++i) {
        const size_t at = i * 3;
        if (at + 2 >= pal.size()) break;
        colours_[i] = Rgb(LevelByte(ConsoleLevel(pal[at])), LevelByte(ConsoleLevel(pal[at + 1])),
                          LevelByte(ConsoleLevel(pal[at + 2])));
    }
    if (h.width != 8 || h.height != 8) return;
    count_ = unsigned(std::min<size_t>(h.count, size_t(kConsoleTileSlots)));
    pixels_.assign(size_t(count_) * 4 * 64, 0);

    const std::vector<uint8_t>& data = project.tileData;
    for (unsigned t = 1; t < count_; ++t) {
        // The console gives the whole tile one line, that of its first opaque pixel.
        const int line = ScanTileLines(h, data, t).ConsoleLine();
        for (unsigned flips = 0; flips < 4; ++flips)
            for (int y = 0; y < 8; ++y) {
                uint32_t* row = pixels_.data() + ((size_t(t) * 4 + flips) * 8 + size_t(y)) * 8;
                const int sy = (flips & kFlipV) ? 7 - y : y;
                for (int x = 0; x < 8; ++x) {
                    const int sx = (flips & kFlipH) ? 7 - x : x;
                    const size_t at = size_t(t) * 64 + size_t(sy) * 8 + size_t(sx);
                    const int colour = at < data.size() ? (data[at] & 0x0F) : 0;
                    row[x] = colour == 0 ? 0 : colours_[size_t(line * 16 + colour)];
                }
            }
    }
}

void PaintConsole(const Project& project, const ConsoleTiles& tiles, Surface& dc, const Rect& clip,
                  const ConsoleScene& scene) {
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty()) return;
    const uint32_t backdrop = tiles.Colour(0);
    const int zoom = std::max(scene.zoom, 1);
    const int64_t cw = int64_t(std::max(scene.cellWidth, 1)) * zoom, ch = int64_t(std::max(scene.cellHeight, 1)) * zoom;
    const MapGrid& map = project.mapData;
    const int64_t mapW = project.IsOpen() ? int64_t(map.Width()) : 0, mapH = project.IsOpen() ? int64_t(map.Height()) : 0;
    // The map's cells the clip touches; everything else is backdrop.
    const int64_t cx0 = std::max<int64_t>(0, FloorDiv(c.left, cw)), cx1 = std::min(mapW, FloorDiv(c.right - 1, cw) + 1);
    const int64_t cy0 = std::max<int64_t>(0, FloorDiv(c.top, ch)), cy1 = std::min(mapH, FloorDiv(c.bottom - 1, ch) + 1);
    if (cx0 >= cx1 || cy0 >= cy1) {
        dc.FillRect(c, backdrop);
        return;
    }
    const Rect cellsPx{int(std::clamp<int64_t>(cx0 * cw, c.left, c.right)), int(std::clamp<int64_t>(cy0 * ch, c.top, c.bottom)),
                       int(std::clamp<int64_t>(cx1 * cw, c.left, c.right)), int(std::clamp<int64_t>(cy1 * ch, c.top, c.bottom))};
    dc.FillRect({c.left, c.top, c.right, cellsPx.top}, backdrop);
    dc.FillRect({c.left, cellsPx.bottom, c.right, c.bottom}, backdrop);
    dc.FillRect({c.left, cellsPx.top, cellsPx.left, cellsPx.bottom}, backdrop);
    dc.FillRect({cellsPx.right, cellsPx.top, c.right, cellsPx.bottom}, backdrop);

    if (zoom == 1) PaintCells<1>(project, tiles, dc, scene, {int(cx0), int(cy0), int(cx1), int(cy1)}, cellsPx, backdrop);
    else if (zoom == 2) PaintCells<2>(project, tiles, dc, scene, {int(cx0), int(cy0), int(cx1), int(cy1)}, cellsPx, backdrop);
    else PaintCells<0>(project, tiles, dc, scene, {int(cx0), int(cy0), int(cx1), int(cy1)}, cellsPx, backdrop);
}

}  // namespace qnm
