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
constexpr int kMaxRedrawThreads = 8;
}  // namespace

MapView::MapView(const Project& project, Port& port, MapViewHost& host, const TileImages& tiles,
                 const SpriteImage& sprites, const Configuration& config)
    : project_(project), port_(port), host_(host), config_(config), painter_(project, tiles, sprites) {}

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

MapScene MapView::Scene() const {
    MapScene scene;
    scene.tab = MapTab(host_.CurrentTabMap());
    scene.group = host_.Get_EditGroup();
    scene.zoom = zoomFactor;
    scene.grid = bGrid != 0;
    scene.showPriority = bShowPriority != 0;
    scene.markColour = FromColorRef(config_.color);
    return scene;
}

Point MapView::Extent() const { return painter_.Extent(Scene()); }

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
    const MapScene scene = Scene();
    painter_.Prepare(scene);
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
        if (!part.Empty()) helpers.emplace_back([this, &dc, part, &scene] { painter_.Paint(dc, part, scene); });
    }
    painter_.Paint(dc, {0, 0, dc.Width(), std::min(dc.Height(), stripe * ch)}, scene);
    for (std::thread& h : helpers) h.join();
    if (show) ShowMap();
}

void MapView::RedrawCells(const Rect& r, int show) {
    if (!hbmWork_ || r.Empty()) return;
    const MapScene scene = Scene();
    const Rect px = painter_.Reach(r, scene, hdcScreenCompat.Bounds());
    painter_.Paint(hdcScreenCompat, px, scene);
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

}  // namespace qnm
