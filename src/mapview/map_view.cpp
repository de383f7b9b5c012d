#include "mapview/map_view.h"

#include <algorithm>
#include <new>
#include <thread>
#include <vector>

#include "platform/messages.h"

namespace qnm {

namespace {
// A work surface past this many pixels (2 GiB of memory and more) is not made: the map is
// shown as empty and the person is told why.
constexpr uint64_t kMaxWorkPixels = uint64_t(1) << 29;
constexpr int kMaxRedrawThreads = 8;
}  // namespace

MapView::MapView(const Project& project, const EditingState& state, Person& person, const TileImages& tiles,
                 const Configuration& config)
    : project_(project), state_(state), person_(person), config_(config), painter_(project, tiles) {}

int MapView::CellWidth() const { return project_.tileHeader.width * state_.SurfaceZoom(); }
int MapView::CellHeight() const { return project_.tileHeader.height * state_.SurfaceZoom(); }
int MapView::ScreenCellWidth() const { return project_.tileHeader.width * Zoom(); }
int MapView::ScreenCellHeight() const { return project_.tileHeader.height * Zoom(); }

MapScene MapView::Scene() const {
    MapScene scene;
    scene.tab = state_.mapTab;
    scene.group = state_.editedGroup;
    scene.zoom = state_.SurfaceZoom();
    scene.grid = state_.grid;
    scene.showPriority = state_.showPriority;
    scene.markColour = FromBgr(config_.color);
    return scene;
}

Point MapView::Extent() const { return painter_.Extent(Scene()); }

bool MapView::Contains(Point p) const { return project_.IsOpen() && rect_.Contains(p.x, p.y); }

CellHit MapView::CellAt(Point p) const {
    const int cw = ScreenCellWidth(), ch = ScreenCellHeight();
    const int64_t vx = int64_t(p.x) - rect_.left, vy = int64_t(p.y) - rect_.top;
    if (cw <= 0 || ch <= 0 || vx < 0 || vy < 0) return {};
    CellHit hit;
    hit.column = vx / cw + state_.scroll.x;
    hit.row = vy / ch + state_.scroll.y;
    const Point e = Extent();
    hit.accepted = hit.column >= 0 && hit.row >= 0 && hit.column < e.x && hit.row < e.y;
    return hit;
}

Point MapView::ScrollLimit() const {
    if (!project_.IsOpen() || CellWidth() == 0 || CellHeight() == 0) return {0, 0};
    const Point e = Extent();
    return {e.x - std::max(rect_.Width(), 0) / ScreenCellWidth(), e.y - std::max(rect_.Height(), 0) / ScreenCellHeight()};
}

void MapView::Follow(const Change& c) {
    if (!project_.IsOpen()) return;
    const bool zoomChanged = surfaceZoom_ != state_.SurfaceZoom();
    const bool reset = c.opened || c.resized || (c.state & kStateMapTab) || ((c.state & kStateZoom) && zoomChanged);
    if (reset) {
        ResetSurface(true);
    } else {
        // The zoom changed between 2, 3 and 4: the same surface, enlarged otherwise.
        if (c.state & kStateZoom) ShowAll();
        if (c.tilesFrom >= 0 || c.objectAdded >= 0 || c.objectRemoved >= 0 || c.settings || (c.state & kStateMarks)) {
            // Tiles or sprite numbers moved, or the marks: every cell may look otherwise now.
            RedrawMap(true);
        } else if (state_.mapTab == MapTab::GroupEdit) {
            if (c.group >= 0 && c.group == state_.editedGroup && !c.groupCells.Empty()) RedrawCells(c.groupCells, true);
        } else if (!c.cells.Empty()) {
            RedrawCells(c.cells, true);
        }
        if ((c.state & kStateScroll) && !(c.state & kStateZoom) && screen_) {
            const int dx = state_.scroll.x - shownScroll_.x, dy = state_.scroll.y - shownScroll_.y;
            if (dx != 0 || dy != 0) screen_->Moved(-dx * ScreenCellWidth(), -dy * ScreenCellHeight());
        }
    }
    shownScroll_ = state_.scroll;
}

void MapView::ResetSurface(bool show) {
    if (!project_.IsOpen()) return;
    surfaceMade_ = false;
    surfaceDue_ = true;
    surfaceZoom_ = state_.SurfaceZoom();
    if (show) ShowAll();
}

bool MapView::UpdateWorkSurface() {
    if (!surfaceDue_) return surfaceMade_;
    surfaceDue_ = false;
    if (!project_.IsOpen()) return false;
    const Point e = Extent();
    const uint64_t w = uint64_t(e.x) * uint64_t(CellWidth());
    const uint64_t h = uint64_t(e.y) * uint64_t(CellHeight());
    if (w * h > kMaxWorkPixels) {
        workSurface = Surface();
        ShowError(person_, "The map is too large to be shown");
        return false;
    }
    // Same pixel memory whenever it is large enough: a tab change costs no fresh pages.
    try {
        workSurface.Reset(int(w), int(h));
    } catch (const std::bad_alloc&) {
        workSurface = Surface();
        ShowError(person_, "The map is too large to be shown");
        return false;
    }
    surfaceMade_ = true;
    RedrawMap(false);
    return true;
}

void MapView::RedrawMap(bool show) {
    // A surface still to be made is drawn whole when it is made.
    if (!surfaceMade_) {
        if (show && surfaceDue_) ShowAll();
        return;
    }
    // The stripes below only read shared state: the stores, and the tiles and objects they
    // were decoded into.
    const MapScene scene = Scene();
    Surface& dc = workSurface;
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
    if (show) ShowAll();
}

void MapView::RedrawCells(const Rect& r, bool show) {
    if (!surfaceMade_ || r.Empty()) return;
    const MapScene scene = Scene();
    const Rect px = painter_.Reach(r, scene, workSurface.Bounds());
    painter_.Paint(workSurface, px, scene);
    if (show) ShowPart(px);
}

void MapView::ShowAll() const {
    if (screen_) screen_->RepaintAll();
}

void MapView::ShowPart(const Rect& px) const {
    if (!screen_) return;
    const int zoom = Zoom(), surfaceZoom = std::max<int>(state_.SurfaceZoom(), 1);
    const int64_t sx = int64_t(state_.scroll.x) * CellWidth();
    const int64_t sy = int64_t(state_.scroll.y) * CellHeight();
    // Surface pixels to view pixels, rounded outward where the view enlarges the surface.
    auto down = [&](int64_t v) { return v >= 0 ? v / surfaceZoom : -((-v + surfaceZoom - 1) / surfaceZoom); };
    auto up = [&](int64_t v) { return -down(-v); };
    auto clamp = [](int64_t v, int hi) { return int(std::clamp<int64_t>(v, 0, hi)); };
    const Rect r{clamp(down((px.left - sx) * zoom), rect_.Width()), clamp(down((px.top - sy) * zoom), rect_.Height()),
                 clamp(up((px.right - sx) * zoom), rect_.Width()), clamp(up((px.bottom - sy) * zoom), rect_.Height())};
    if (!r.Empty()) screen_->Repaint(r);
}

void MapView::PaintView(Surface& target, const Rect& part) const {
    if (!project_.IsOpen()) return;
    const Rect p = part.Intersect({0, 0, rect_.Width(), rect_.Height()});
    if (p.Empty()) return;
    // In target's pixels: the part of the view to paint.
    const int tx = p.left - part.left, ty = p.top - part.top;
    target.FillRect({tx, ty, tx + p.Width(), ty + p.Height()}, kScrollBarColour);
    const int64_t sx = int64_t(state_.scroll.x) * CellWidth();
    const int64_t sy = int64_t(state_.scroll.y) * CellHeight();
    if (sx >= workSurface.Width() || sy >= workSurface.Height() || sx < 0 || sy < 0) return;
    if (Zoom() == state_.SurfaceZoom()) {
        target.Blit(tx, ty, workSurface, int(sx + p.left), int(sy + p.top), p.Width(), p.Height());
        return;
    }
    // Whole cells of the surface onto whole cells of the view, so every cell is enlarged alike;
    // the enlarged view is placed so that target shows its pixels of part.
    const int64_t columns = rect_.Width() / ScreenCellWidth() + 1, rows = rect_.Height() / ScreenCellHeight() + 1;
    const Rect to{-part.left, -part.top, int(columns * ScreenCellWidth()) - part.left,
                  int(rows * ScreenCellHeight()) - part.top};
    const Rect from{int(sx), int(sy), int(sx + columns * CellWidth()), int(sy + rows * CellHeight())};
    target.StretchBlit(to, workSurface, from);
}

std::optional<Point> MapView::ViewOrigin() const {
    if (!project_.IsOpen() || !surfaceMade_ || Zoom() != state_.SurfaceZoom()) return std::nullopt;
    return Point{state_.scroll.x * CellWidth(), state_.scroll.y * CellHeight()};
}

}  // namespace qnm
