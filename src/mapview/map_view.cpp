#include "mapview/map_view.h"

#include <algorithm>
#include <array>
#include <new>
#include <thread>

#include "platform/bytes.h"
#include "platform/ids.h"
#include "platform/messages.h"

namespace qnm {

namespace {
// A work surface past this many pixels (2 GiB of memory and more) is not made: the map is
// shown as empty and the person is told why.
constexpr uint64_t kMaxWorkPixels = uint64_t(1) << 29;
constexpr uint32_t kMaxExtentSide = uint32_t(1) << 24;
constexpr int kMaxRedrawThreads = 8;
constexpr int kTabAll = 0, kTabFieldB = 1, kTabFieldA = 2, kTabSprites = 3, kTabGroup = 4;
// The largest object side the decoder accepts; an object store whose walk we cannot follow
// is assumed to hold objects that large.
constexpr int kMaxSpriteSide = 4096;
}  // namespace

MapView::MapView(const Project& project, Port& port, MapViewHost& host, const TileImages& tiles,
                 const SpriteImage& sprites, const Configuration& config)
    : project_(project), port_(port), host_(host), tiles_(tiles), sprites_(sprites), config_(config) {}

void MapView::InitDrawMap() {
    zoomFactor = 1;
    viewZoom_ = 1;
    ResizeDrawMap();
}

int MapView::CellWidth() const { return project_.tileHeader.width * zoomFactor; }
int MapView::CellHeight() const { return project_.tileHeader.height * zoomFactor; }

int MapView::Zoom() const { return zoomFactor == 2 && viewZoom_ > 2 ? viewZoom_ : zoomFactor; }
int MapView::ScreenCellWidth() const { return project_.tileHeader.width * Zoom(); }
int MapView::ScreenCellHeight() const { return project_.tileHeader.height * Zoom(); }

void MapView::SetZoom(int level) {
    level = std::clamp(level, 1, 4);
    viewZoom_ = level;
    const uint8_t surfaceZoom = level == 1 ? 1 : 2;
    if (surfaceZoom != zoomFactor) {
        zoomFactor = surfaceZoom;
        ResetMap(1);
        return;
    }
    ResizeDrawMap();
    ShowMap();
}

Point MapView::Extent() const {
    if (host_.CurrentTabMap() == kTabGroup) {
        const int g = host_.Get_EditGroup();
        if (g < 0 || size_t(g) >= project_.groupData.size() || g >= project_.groupHeader.count) return {0, 0};
        return {project_.groupData[size_t(g)].width, project_.groupData[size_t(g)].height};
    }
    // A cell block the readers accept holds at most 2^24 cells, so no map side is longer;
    // larger header values (cells missing) are cut there.
    return {int(std::min<uint32_t>(project_.mapHeader.width, kMaxExtentSide)),
            int(std::min<uint32_t>(project_.mapHeader.height, kMaxExtentSide))};
}

void MapView::ResizeDrawMap() {
    const Rect tab = host_.GetTabMapRect();
    const Rect bar = host_.GetScrollMapVRect();
    const Rect view{tab.left, tab.bottom, bar.left, bar.bottom};
    port_.SetControlRect(kDrawMap, view);
    if (!project_.IsOpen() || CellWidth() == 0 || CellHeight() == 0) {
        host_.SetScrollMapH(0);
        host_.SetScrollMapV(0);
        return;
    }
    const Point e = Extent();
    host_.SetScrollMapH(e.x - std::max(view.Width(), 0) / ScreenCellWidth());
    host_.SetScrollMapV(e.y - std::max(view.Height(), 0) / ScreenCellHeight());
}

void MapView::ResetMap(int show) {
    if (!project_.IsOpen()) return;
    hbmWork_ = false;
    surfaceDue_ = true;
    ResizeDrawMap();
    if (show) ShowMap();
}

bool MapView::UpdateWorkSurface() {
    if (!surfaceDue_) return hbmWork_;
    surfaceDue_ = false;
    if (!project_.IsOpen()) return false;
    const Point e = Extent();
    const uint64_t w = uint64_t(e.x) * uint64_t(CellWidth());
    const uint64_t h = uint64_t(e.y) * uint64_t(CellHeight());
    if (w * h > kMaxWorkPixels) {
        hdcScreenCompat = Surface();
        ShowError(port_, "The map is too large to be shown");
        return false;
    }
    // Same pixel memory whenever it is large enough: a tab change costs no fresh pages.
    try {
        hdcScreenCompat.Reset(int(w), int(h));
    } catch (const std::bad_alloc&) {
        hdcScreenCompat = Surface();
        ShowError(port_, "The map is too large to be shown");
        return false;
    }
    hbmWork_ = true;
    RedrawMap(0);
    return true;
}

void MapView::RedrawMap(int show) {
    // A surface still to be made is drawn whole when it is made.
    if (!hbmWork_) {
        if (show && surfaceDue_) ShowMap();
        return;
    }
    // Every object decoded first: the stripes below then only read shared state.
    PrepareBands();
    Surface& dc = hdcScreenCompat;
    const int ch = std::max(CellHeight(), 1);
    const int cellRows = (dc.Height() + ch - 1) / ch;
    int threads = redrawThreads > 0 ? redrawThreads : int(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min(kMaxRedrawThreads, cellRows));
    // Stripes of whole cell rows, one a thread, each painted as a band of its own.
    const int stripe = (cellRows + threads - 1) / std::max(threads, 1);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        const Rect part{0, t * stripe * ch, dc.Width(), std::min(dc.Height(), (t + 1) * stripe * ch)};
        if (!part.Empty()) helpers.emplace_back([this, &dc, part] { PaintRegion(dc, part); });
    }
    PaintRegion(dc, {0, 0, dc.Width(), std::min(dc.Height(), stripe * ch)});
    for (std::thread& h : helpers) h.join();
    if (show) ShowMap();
}

void MapView::RedrawCells(const Rect& r, int show) {
    if (!hbmWork_ || r.Empty()) return;
    CheckSpriteCache();
    const int64_t cw = CellWidth(), ch = CellHeight();
    const int tab = host_.CurrentTabMap();
    // A sprite reaches right and down from its cell: the old and the new one of a changed
    // cell cover at most the widest and tallest object.
    const bool sprites = tab == kTabAll || tab == kTabSprites;
    const int64_t reachX = sprites ? int64_t(maxSpriteWidth_) * zoomFactor : 0;
    const int64_t reachY = sprites ? int64_t(maxSpriteHeight_) * zoomFactor : 0;
    const Rect surface = hdcScreenCompat.Bounds();
    const Rect px{int(std::clamp<int64_t>(r.left * cw, 0, surface.right)),
                  int(std::clamp<int64_t>(r.top * ch, 0, surface.bottom)),
                  int(std::clamp<int64_t>(r.right * cw + reachX, 0, surface.right)),
                  int(std::clamp<int64_t>(r.bottom * ch + reachY, 0, surface.bottom))};
    PaintRegion(hdcScreenCompat, px);
    if (show) ShowMapPart(px);
}

void MapView::ShowMap() { port_.Invalidate(kDrawMap); }

void MapView::ShowMapPart(const Rect& px) {
    const Rect view = port_.Control(kDrawMap).rect;
    const int zoom = Zoom(), surfaceZoom = std::max<int>(zoomFactor, 1);
    const int64_t sx = int64_t(host_.GetScrollMapH()) * CellWidth();
    const int64_t sy = int64_t(host_.GetScrollMapV()) * CellHeight();
    // Surface pixels to view pixels, rounded outward where the view enlarges the surface.
    auto down = [&](int64_t v) { return v >= 0 ? v / surfaceZoom : -((-v + surfaceZoom - 1) / surfaceZoom); };
    auto up = [&](int64_t v) { return -down(-v); };
    auto clamp = [](int64_t v, int hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
    const Rect r{clamp(down((px.left - sx) * zoom), view.Width()), clamp(down((px.top - sy) * zoom), view.Height()),
                 clamp(up((px.right - sx) * zoom), view.Width()), clamp(up((px.bottom - sy) * zoom), view.Height())};
    if (!r.Empty()) port_.InvalidateRect(kDrawMap, r);
}

void MapView::ScrollMap(int columns, int rows) {
    if (!project_.IsOpen()) return;
    port_.ScrollView(kDrawMap, -columns * ScreenCellWidth(), -rows * ScreenCellHeight());
}

PictureSize MapView::Picture() const {
    if (!project_.IsOpen()) return {};
    const Point e = Extent();
    return {int64_t(e.x) * CellWidth(), int64_t(e.y) * CellHeight()};
}

void MapView::PrepareBands() const {
    spriteCache_.clear();
    spriteDecoded_.clear();
    CheckSpriteCache();
    const int t = host_.CurrentTabMap();
    if (t != kTabAll && t != kTabSprites) return;
    for (unsigned i = 0; i < cachedObjectCount_; ++i) CachedSprite(int(i));
}

void MapView::PaintBand(Surface& band) const { PaintRegion(band, band.Bounds()); }

std::optional<std::vector<uint32_t>> MapView::BandColours(size_t limit) const {
    std::vector<uint32_t> colours{project_.tileHeader.Colour(0)};
    if (bGrid || bShowPriority) colours.push_back(FromColorRef(config_.color));
    const int t = host_.CurrentTabMap();
    if (t != kTabSprites) {
        const std::vector<uint32_t> tiles = tiles_.Colours();
        colours.insert(colours.end(), tiles.begin(), tiles.end());
    }
    if (t == kTabAll || t == kTabSprites) {
        for (size_t i = 0; i < spriteCache_.size(); ++i) {
            if (!spriteCache_[i]) continue;
            for (uint32_t c : spriteCache_[i]->pixels) {
                colours.push_back(c);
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

void MapView::RefreshMap(Surface& target, const Rect& itemRect) const {
    const Rect view = port_.Control(kDrawMap).rect;
    PaintView(target, {0, 0, std::min(view.Width(), itemRect.Width()), std::min(view.Height(), itemRect.Height())});
}

void MapView::PaintView(Surface& target, const Rect& part) const {
    if (!project_.IsOpen()) return;
    const Rect view = port_.Control(kDrawMap).rect;
    const Rect p = part.Intersect({0, 0, view.Width(), view.Height()});
    if (p.Empty()) return;
    // In target's pixels: the part of the view to paint.
    const int tx = p.left - part.left, ty = p.top - part.top;
    target.FillRect({tx, ty, tx + p.Width(), ty + p.Height()}, kScrollBarColour);
    const int64_t sx = int64_t(host_.GetScrollMapH()) * CellWidth();
    const int64_t sy = int64_t(host_.GetScrollMapV()) * CellHeight();
    if (sx >= hdcScreenCompat.Width() || sy >= hdcScreenCompat.Height() || sx < 0 || sy < 0) return;
    if (Zoom() == zoomFactor) {
        target.Blit(tx, ty, hdcScreenCompat, int(sx + p.left), int(sy + p.top), p.Width(), p.Height());
        return;
    }
    // Whole cells of the surface onto whole cells of the view, so every cell is enlarged alike;
    // the enlarged view is placed so that target shows its pixels of part.
    const int64_t columns = view.Width() / ScreenCellWidth() + 1, rows = view.Height() / ScreenCellHeight() + 1;
    const Rect to{-part.left, -part.top, int(columns * ScreenCellWidth()) - part.left,
                  int(rows * ScreenCellHeight()) - part.top};
    const Rect from{int(sx), int(sy), int(sx + columns * CellWidth()), int(sy + rows * CellHeight())};
    target.StretchBlit(to, hdcScreenCompat, from);
}

std::optional<Point> MapView::ViewOrigin() const {
    if (!project_.IsOpen() || !hbmWork_ || Zoom() != zoomFactor) return std::nullopt;
    return Point{host_.GetScrollMapH() * CellWidth(), host_.GetScrollMapV() * CellHeight()};
}

// --- painting ---

bool MapView::Drawable(unsigned tile) const {
    return tile != 0 && tile < tiles_.ImageCount() && tiles_.TileWidth() == project_.tileHeader.width &&
           tiles_.TileHeight() == project_.tileHeader.height;
}

const GroupCell* MapView::EditedGroupCells() const {
    if (host_.CurrentTabMap() != kTabGroup) return nullptr;
    const int g = host_.Get_EditGroup();
    if (g < 0) return nullptr;
    const std::optional<size_t> first = project_.GetDataPtrGroup(unsigned(g));
    return first ? project_.groupSubData.data() + *first : nullptr;
}

Rect MapView::CellsOf(const Rect& clip) const {
    const int cw = CellWidth(), ch = CellHeight();
    const Point e = Extent();
    if (cw == 0 || ch == 0 || clip.Empty()) return {};
    Rect cells{clip.left / cw, clip.top / ch, (clip.right + cw - 1) / cw, (clip.bottom + ch - 1) / ch};
    return cells.Intersect({0, 0, e.x, e.y});
}

void MapView::PaintRegion(Surface& dc, const Rect& clip) const {
    const int t = host_.CurrentTabMap();
    const Rect c = clip.Intersect(dc.Bounds());
    const int ch = std::max(CellHeight(), 1);
    // One band of cell rows at a time, so each band is painted layer over layer while it is
    // still in the cache; every painter clips to the band, so the pixels are the same.
    for (int top = c.top; top < c.bottom;) {
        const int bottom = std::min(c.bottom, (top / ch + 1) * ch);
        const Rect band{c.left, top, c.right, bottom};
        FillTrans(dc, band);
        if (t == kTabAll || t == kTabFieldB) DrawFieldB(dc, band);
        if (t == kTabAll || t == kTabFieldA) DrawFieldA(dc, band);
        if (t == kTabAll || t == kTabSprites) DrawSprites(dc, band);
        if (t == kTabGroup) DrawGroups(dc, band);
        if (bShowPriority) DrawPriority(dc, band);
        if (bGrid) DrawGrid(dc, band);
        top = bottom;
    }
}

void MapView::FillTrans(Surface& dc, const Rect& clip) const {
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty()) return;
    const uint32_t background = project_.tileHeader.Colour(0);
    const int t = host_.CurrentTabMap();
    const bool mapCells = (t == kTabAll || t == kTabFieldB || t == kTabFieldA) &&
                          project_.mapData.size() >= uint64_t(project_.mapHeader.width) * project_.mapHeader.height;
    const GroupCell* group = EditedGroupCells();
    if (!mapCells && !group) {
        dc.FillRect(c, background);
        return;
    }
    // Everything outside the extent's cells, then each cell no opaque tile will cover.
    const int cw = CellWidth(), ch = CellHeight();
    const Point e = Extent();
    const Rect cellsPx{0, 0, int(std::min<int64_t>(int64_t(e.x) * cw, dc.Bounds().right)),
                       int(std::min<int64_t>(int64_t(e.y) * ch, dc.Bounds().bottom))};
    dc.FillRect({c.left, std::max(c.top, cellsPx.bottom), c.right, c.bottom}, background);
    dc.FillRect({std::max(c.left, cellsPx.right), c.top, c.right, c.bottom}, background);
    const Rect cells = CellsOf(c);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            bool covered;
            if (group) {
                covered = Drawable(group[size_t(x) + size_t(y) * size_t(e.x)].tile);
            } else {
                const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
                covered = ((t != kTabFieldA) && Drawable(m.fieldB)) || ((t != kTabFieldB) && Drawable(m.fieldA));
            }
            if (!covered) dc.FillRect(Rect{x * cw, y * ch, (x + 1) * cw, (y + 1) * ch}.Intersect(c), background);
        }
    }
}

void MapView::DrawFieldB(Surface& dc, const Rect& clip) const {
    if (project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height) return;
    const bool combined = host_.CurrentTabMap() == kTabAll;
    const Rect cells = CellsOf(clip);
    const int cw = CellWidth(), ch = CellHeight();
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            // On the combined tab an opaque Field A tile hides this one completely.
            if (!Drawable(m.fieldB) || (combined && Drawable(m.fieldA))) continue;
            tiles_.DrawTileClipped(m.fieldB, dc, x * cw, y * ch, zoomFactor, uint16_t(m.prop & 0xFF), clip);
        }
    }
}

void MapView::DrawFieldA(Surface& dc, const Rect& clip) const {
    if (project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height) return;
    const Rect cells = CellsOf(clip);
    const int cw = CellWidth(), ch = CellHeight();
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            if (!Drawable(m.fieldA)) continue;
            tiles_.DrawTileClipped(m.fieldA, dc, x * cw, y * ch, zoomFactor, uint16_t(m.prop >> 8), clip);
        }
    }
}

void MapView::DrawSprites(Surface& dc, const Rect& clip) const {
    if (project_.mapData.size() < uint64_t(project_.mapHeader.width) * project_.mapHeader.height) return;
    const int cw = CellWidth(), ch = CellHeight();
    if (cw == 0 || ch == 0) return;
    const Rect c = clip.Intersect(dc.Bounds());
    if (c.Empty()) return;
    // Every cell whose object can reach into the clip, in row order so later cells lie on top.
    const int64_t reachX = int64_t(maxSpriteWidth_) * zoomFactor, reachY = int64_t(maxSpriteHeight_) * zoomFactor;
    const Point e = Extent();
    const int x0 = int(std::max<int64_t>(0, (c.left - reachX) / cw));
    const int y0 = int(std::max<int64_t>(0, (c.top - reachY) / ch));
    const int x1 = std::min(e.x, (c.right + cw - 1) / cw), y1 = std::min(e.y, (c.bottom + ch - 1) / ch);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint16_t s = project_.Cell(uint32_t(x), uint32_t(y)).sprite;
            if (s == 0) continue;
            const SpritePicture* p = CachedSprite(s);
            if (!p) continue;
            const int px = x * cw, py = y * ch;
            if (px + int64_t(p->width) * zoomFactor <= c.left || py + int64_t(p->height) * zoomFactor <= c.top)
                continue;
            DrawSpritePicture(*p, dc, px, py, zoomFactor, c);
        }
    }
}

void MapView::DrawGroups(Surface& dc, const Rect& clip) const {
    const GroupCell* group = EditedGroupCells();
    if (!group) return;
    const Point e = Extent();
    const Rect cells = CellsOf(clip);
    const int cw = CellWidth(), ch = CellHeight();
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            const GroupCell& g = group[size_t(x) + size_t(y) * size_t(e.x)];
            if (!Drawable(g.tile)) continue;
            tiles_.DrawTileClipped(g.tile, dc, x * cw, y * ch, zoomFactor, g.attr, clip);
        }
    }
}

void MapView::DrawPriority(Surface& dc, const Rect& clip) const {
    const Rect c = clip.Intersect(dc.Bounds());
    const int t = host_.CurrentTabMap();
    const GroupCell* group = EditedGroupCells();
    const bool mapCells = (t == kTabAll || t == kTabFieldB || t == kTabFieldA) &&
                          project_.mapData.size() >= uint64_t(project_.mapHeader.width) * project_.mapHeader.height;
    if (c.Empty() || (!group && !mapCells)) return;
    const uint32_t colour = FromColorRef(config_.color);
    const int cw = CellWidth(), ch = CellHeight();
    const int side = std::max(1, std::min(cw, ch) / 2);
    const Point e = Extent();
    // A right triangle of `side` pixels along two edges of the cell's corner: row i of it
    // holds side - i pixels, the rows starting at the corner.
    const auto triangle = [&](int x0, int y0, bool topLeft) {
        for (int i = 0; i < side; ++i) {
            const int y = topLeft ? y0 + i : y0 + ch - 1 - i;
            if (y < c.top || y >= c.bottom) continue;
            const int left = topLeft ? x0 : x0 + cw - (side - i), right = topLeft ? x0 + (side - i) : x0 + cw;
            uint32_t* row = dc.Row(y);
            for (int x = std::max(left, c.left); x < std::min(right, c.right); ++x) row[x] = colour;
        }
    };
    const Rect cells = CellsOf(c);
    for (int y = cells.top; y < cells.bottom; ++y) {
        for (int x = cells.left; x < cells.right; ++x) {
            if (group) {
                const GroupCell& g = group[size_t(x) + size_t(y) * size_t(e.x)];
                if (g.tile != 0 && (g.attr & kPriority)) triangle(x * cw, y * ch, true);
                continue;
            }
            const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
            if (t != kTabFieldB && m.fieldA != 0 && ((m.prop >> 8) & kPriority)) triangle(x * cw, y * ch, true);
            if (t != kTabFieldA && m.fieldB != 0 && (m.prop & kPriority)) triangle(x * cw, y * ch, false);
        }
    }
}

void MapView::DrawGrid(Surface& dc, const Rect& clip) const {
    const Rect c = clip.Intersect(dc.Bounds());
    const int cw = CellWidth(), ch = CellHeight();
    if (c.Empty() || cw == 0 || ch == 0) return;
    const uint32_t colour = FromColorRef(config_.color);
    const Point e = Extent();
    const int bottom = int(std::min<int64_t>(int64_t(e.y) * ch, c.bottom));
    const int right = int(std::min<int64_t>(int64_t(e.x) * cw, c.right));
    // Lines on the cell borders inside the extent, none along its outer edges: vertical ones
    // from the top to the extent's bottom, horizontal ones from the left to its right. Drawn
    // row by row, so the surface is walked in memory order.
    const int firstColumn = std::max(1, (c.left + cw - 1) / cw);
    for (int y = c.top; y < bottom; ++y) {
        uint32_t* row = dc.Row(y);
        if (y % ch == 0 && y / ch >= 1 && y / ch < e.y) {
            std::fill(row + c.left, row + std::max(c.left, right), colour);
            continue;
        }
        for (int i = firstColumn; i < e.x && i * cw < c.right; ++i) row[i * cw] = colour;
    }
}

// --- decoded objects ---

void MapView::CheckSpriteCache() const {
    if (!spriteDecoded_.empty() && cachedObjectBytes_ == project_.objectData.size() &&
        cachedObjectCount_ == project_.objectHeader.count)
        return;
    cachedObjectBytes_ = project_.objectData.size();
    cachedObjectCount_ = project_.objectHeader.count;
    spriteCache_.assign(cachedObjectCount_, std::nullopt);
    spriteDecoded_.assign(cachedObjectCount_, false);
    // Walk the store the way the object lookup does, for the largest sides.
    maxSpriteWidth_ = maxSpriteHeight_ = 0;
    const std::vector<uint8_t>& d = project_.objectData;
    size_t pos = 0;
    for (unsigned i = 0; i < cachedObjectCount_ && pos < d.size(); ++i) {
        if (pos + 26 <= d.size()) {
            maxSpriteWidth_ = std::max(maxSpriteWidth_, std::clamp(int(int32_t(GetLE32(&d[pos + 18]))), 0, kMaxSpriteSide));
            maxSpriteHeight_ = std::max(maxSpriteHeight_, std::clamp(int(int32_t(GetLE32(&d[pos + 22]))), 0, kMaxSpriteSide));
        }
        if (pos + 6 > d.size()) break;
        pos += GetLE32(&d[pos + 2]);
    }
}

const SpritePicture* MapView::CachedSprite(int index) const {
    if (index < 0 || size_t(index) >= spriteDecoded_.size()) return nullptr;
    if (!spriteDecoded_[size_t(index)]) {
        spriteCache_[size_t(index)] = sprites_.Picture(index);
        spriteDecoded_[size_t(index)] = true;
    }
    return spriteCache_[size_t(index)] ? &*spriteCache_[size_t(index)] : nullptr;
}

}  // namespace qnm
