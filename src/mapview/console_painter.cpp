#include "mapview/console_painter.h"

#include <algorithm>

#include "document/model/console_colour.h"
#include "document/model/palette_lines.h"
#include "document/model/records.h"

namespace qnm {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// One plane of a cell as the console mixes it: its tile's entries (null when see-through),
// the flips and whether it is of high priority.
struct Plane {
    const uint8_t* entries = nullptr;
    bool mirrorX = false;
    bool mirrorY = false;
    bool high = false;
    bool unloadable = false;
};

Plane PlaneOf(const ConsoleTiles& tiles, uint16_t tile, unsigned attr) {
    Plane p;
    p.unloadable = tile >= kConsoleTileSlots;
    if (tile != 0 && tile < tiles.Count()) p.entries = tiles.TileEntries(tile);
    p.mirrorX = (attr & kFlipH) != 0;
    p.mirrorY = (attr & kFlipV) != 0;
    p.high = (attr & kPriority) != 0;
    return p;
}

// Entry of console pixel (x, y) of the plane's tile; 0 (see-through) without one.
int EntryOf(const Plane& p, int x, int y) {
    if (!p.entries) return 0;
    return p.entries[size_t(p.mirrorY ? 7 - y : y) * 8 + size_t(p.mirrorX ? 7 - x : x)];
}
}  // namespace

ConsoleTiles::ConsoleTiles() { colours_.fill(Rgb(0, 0, 0)); }

void ConsoleTiles::Release() {
    count_ = 0;
    entries_.clear();
    entries_.shrink_to_fit();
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
    entries_.assign(size_t(count_) * 64, 0);
    const std::vector<uint8_t>& data = project.tileData;
    for (unsigned t = 1; t < count_; ++t) {
        // The console gives the whole tile one line, that of its first opaque pixel.
        const int line = ScanTileLines(h, data, t).ConsoleLine();
        uint8_t* out = entries_.data() + size_t(t) * 64;
        for (size_t i = 0; i < 64; ++i) {
            const size_t at = size_t(t) * 64 + i;
            const int colour = at < data.size() ? (data[at] & 0x0F) : 0;
            out[i] = uint8_t(line * 16 + colour);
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

    const bool showA = scene.tab == MapTab::Combined || scene.tab == MapTab::FieldA;
    const bool showB = scene.tab == MapTab::Combined || scene.tab == MapTab::FieldB;
    const std::array<uint32_t, 64>& colours = tiles.Colours();
    const int tileW = scene.cellWidth, tileH = scene.cellHeight;
    for (int64_t cy = cy0; cy < cy1; ++cy) {
        const int top = int(std::max<int64_t>(cy * ch, cellsPx.top)), bottom = int(std::min<int64_t>((cy + 1) * ch, cellsPx.bottom));
        for (int64_t cx = cx0; cx < cx1; ++cx) {
            const int left = int(std::max<int64_t>(cx * cw, cellsPx.left)), right = int(std::min<int64_t>((cx + 1) * cw, cellsPx.right));
            const MapCell& cell = project.Cell(uint32_t(cx), uint32_t(cy));
            Plane a, b;
            if (showA) a = PlaneOf(tiles, cell.fieldA, unsigned(cell.prop >> 8));
            if (showB) b = PlaneOf(tiles, cell.fieldB, unsigned(cell.prop & 0xFF));
            const bool hatch = scene.hatchUnloadable && (a.unloadable || b.unloadable);
            // Cells of another size than the console's hold nothing it can show.
            if (hatch || (!a.entries && !b.entries) || tileW != 8 || tileH != 8) {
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
            for (int y = top; y < bottom; ++y) {
                const int ty = int((y - cy * ch) / zoom);
                uint32_t* row = dc.At(left, y);
                for (int x = left; x < right; ++x) {
                    const int tx = int((x - cx * cw) / zoom);
                    const int ea = EntryOf(a, tx, ty), eb = EntryOf(b, tx, ty);
                    const bool aShows = (ea & 0x0F) != 0, bShows = (eb & 0x0F) != 0;
                    // Front to back as the VDP mixes them: high A, high B, low A, low B, backdrop.
                    int shown = 0;
                    if (aShows && a.high) shown = ea;
                    else if (bShows && b.high) shown = eb;
                    else if (aShows) shown = ea;
                    else if (bShows) shown = eb;
                    row[x - left] = colours[size_t(shown)];
                }
            }
        }
    }
}

}  // namespace qnm
