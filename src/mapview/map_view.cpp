#include "mapview/map_view.h"

#include <algorithm>
#include <bit>
#include <thread>

namespace qnm {

namespace {
constexpr int kMaxRedrawThreads = 8;

int64_t BlockKey(int64_t bx, int64_t by) { return bx | (by << 32); }

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The fields of a map cell (CellLayer bits) a picture of the scene shows.
uint8_t LayersShown(const MapScene& scene) {
    uint8_t layers = 0;
    if (ShowsLayer(scene, MapTab::FieldB)) layers |= kLayerFieldB;
    if (ShowsLayer(scene, MapTab::FieldA)) layers |= kLayerFieldA;
    if (ShowsLayer(scene, MapTab::Sprites)) layers |= kLayerSprite;
    if (scene.tab == MapTab::Flags) layers |= kLayerFlags;
    if (scene.tab == MapTab::Specials) layers |= kLayerSpecials;
    return layers;
}
}  // namespace

MapView::MapView(const Project& project, const EditingState& state, const TileImages& tiles,
                 const Configuration& config)
    : project_(project), state_(state), config_(config), painter_(project, tiles), overlay_(project, tiles) {}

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
    scene.otherLayers = state_.showOtherLayers;
    scene.markColour = FromBgr(config_.color);
    scene.console = state_.consoleView;
    scene.values = &config_.values;
    return scene;
}

Point MapView::Extent() const { return painter_.Extent(Scene()); }

Point MapView::FrameCells() const {
    const Point px = ScreenFramePixels(state_.screenFrame);
    const int w = std::max<int>(project_.tileHeader.width, 1), h = std::max<int>(project_.tileHeader.height, 1);
    return {(px.x + w - 1) / w, (px.y + h - 1) / h};
}

Rect MapView::FrameRect() const {
    if (state_.screenFrame == ScreenFrame::None || state_.mapTab == MapTab::GroupEdit || !project_.IsOpen()) return {};
    const Point cells = FrameCells();
    const int64_t cw = ScreenCellWidth(), ch = ScreenCellHeight();
    const int64_t left = int64_t(state_.frameCell.x - state_.scroll.x) * cw, top = int64_t(state_.frameCell.y - state_.scroll.y) * ch;
    const auto cut = [](int64_t v) { return int(std::clamp<int64_t>(v, -(int64_t(1) << 30), int64_t(1) << 30)); };
    return {cut(left), cut(top), cut(left + cells.x * cw), cut(top + cells.y * ch)};
}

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

int MapView::BlockWidth() const {
    const int cw = std::max(CellWidth(), 1);
    return std::max(1, kBlockPixels / cw) * cw;
}

int MapView::BlockHeight() const {
    const int ch = std::max(CellHeight(), 1);
    return std::max(1, kBlockPixels / ch) * ch;
}

Rect MapView::ExtentPixels() const {
    const PictureSize size = painter_.Picture(Scene());
    return {0, 0, int(size.width), int(size.height)};
}

Rect MapView::BlockRect(int64_t bx, int64_t by) const {
    const int64_t bw = BlockWidth(), bh = BlockHeight();
    return Rect{int(bx * bw), int(by * bh), int((bx + 1) * bw), int((by + 1) * bh)}.Intersect(ExtentPixels());
}

Rect MapView::ShownPixels() const {
    if (!project_.IsOpen() || CellWidth() == 0 || CellHeight() == 0) return {};
    const int64_t sx = int64_t(state_.scroll.x) * CellWidth(), sy = int64_t(state_.scroll.y) * CellHeight();
    int64_t w = std::max(rect_.Width(), 0), h = std::max(rect_.Height(), 0);
    if (Zoom() != state_.SurfaceZoom()) {
        // Whole cells of the picture, enlarged onto whole cells of the view.
        w = (w / ScreenCellWidth() + 1) * CellWidth();
        h = (h / ScreenCellHeight() + 1) * CellHeight();
    }
    const Rect e = ExtentPixels();
    const auto cut = [](int64_t v, int lo, int hi) { return int(std::clamp<int64_t>(v, lo, hi)); };
    const Rect shown{cut(sx, e.left, e.right), cut(sy, e.top, e.bottom), cut(sx + w, e.left, e.right),
                     cut(sy + h, e.top, e.bottom)};
    return shown.Empty() ? Rect{} : shown;
}

size_t MapView::BlockLimit() const {
    const int64_t bw = BlockWidth(), bh = BlockHeight();
    int64_t w = std::max(rect_.Width(), 0), h = std::max(rect_.Height(), 0);
    if (Zoom() > state_.SurfaceZoom()) {
        w = (w / std::max(ScreenCellWidth(), 1) + 1) * CellWidth();
        h = (h / std::max(ScreenCellHeight(), 1) + 1) * CellHeight();
    }
    // The blocks a view of this size can touch at any scroll position, and one ring more.
    const int64_t across = (w + bw - 1) / bw + 1 + 2, down = (h + bh - 1) / bh + 1 + 2;
    return size_t(across * down);
}

size_t MapView::PixelBytes() const {
    size_t bytes = 0;
    for (const Block& b : blocks_) bytes += b.pixels.Pixels().capacity() * sizeof(uint32_t);
    return bytes;
}

std::vector<const Surface*> MapView::Blocks() const {
    std::vector<const Surface*> held;
    for (const Block& b : blocks_)
        if (b.key >= 0) held.push_back(&b.pixels);
    return held;
}

void MapView::Follow(const Change& c) {
    if (!project_.IsOpen()) return;
    const bool zoomChanged = surfaceZoom_ != state_.SurfaceZoom();
    const bool reset = c.opened || c.resized || (c.state & kStateMapTab) || ((c.state & kStateZoom) && zoomChanged);
    if (reset) {
        ResetSurface(true);
    } else {
        if (c.tilesFrom >= 0 || c.objectAdded >= 0 || c.objectRemoved >= 0 || c.settings || (c.state & (kStateMarks | kStateConsole))) {
            // Tiles or sprite numbers moved, or the marks: every cell may look otherwise now.
            RedrawMap(true);
        } else if (state_.mapTab == MapTab::GroupEdit) {
            if (c.group >= 0 && c.group == state_.editedGroup && !c.groupCells.Empty()) RedrawCells(c.groupCells, true);
        } else if (!c.cells.Empty() && (c.layers == 0 || (c.layers & LayersShown(Scene())))) {
            // A change of fields the tab does not show (the flags on "Field B") draws nothing.
            RedrawCells(c.cells, true, c.layers);
        }
        if (c.state & kStateSelection) FollowSelection();
        if (c.state & kStateFloat) {
            FollowFloat(shownFloat_, state_.floating);
            FollowFloat(shownPreview_, state_.preview);
        }
        // A scroll, a larger view or a zoom between 2, 3 and 4 (the same picture, enlarged
        // otherwise) can bring in blocks the view does not hold yet; they are drawn before
        // the window asks for them.
        if ((c.state & (kStateScroll | kStateSize | kStateZoom)) && shown_) DrawMissing();
        if (c.state & kStateZoom) ShowAll();
        if ((c.state & kStateScroll) && !(c.state & kStateZoom) && screen_) {
            const int dx = state_.scroll.x - shownScroll_.x, dy = state_.scroll.y - shownScroll_.y;
            if (dx != 0 || dy != 0) screen_->Moved(-dx * ScreenCellWidth(), -dy * ScreenCellHeight());
        }
    }
    shownScroll_ = state_.scroll;
    // The frame's outline is drawn over the blocks as the view is painted: where it was and
    // where it is now are painted again, its four sides only.
    const Rect frame = FrameRect();
    if (screen_ && !(frame == shownFrame_)) {
        for (const Rect& r : {shownFrame_, frame}) {
            if (r.Empty()) continue;
            const int l = kFrameLine;
            for (const Rect& side : {Rect{r.left, r.top, r.right, r.top + l}, Rect{r.left, r.bottom - l, r.right, r.bottom},
                                     Rect{r.left, r.top, r.left + l, r.bottom}, Rect{r.right - l, r.top, r.right, r.bottom}}) {
                const Rect shown = side.Intersect({0, 0, rect_.Width(), rect_.Height()});
                if (!shown.Empty()) screen_->Repaint(shown);
            }
        }
    }
    shownFrame_ = frame;
}

void MapView::ResetSurface(bool show) {
    if (!project_.IsOpen()) return;
    shown_ = false;
    due_ = true;
    surfaceZoom_ = state_.SurfaceZoom();
    for (Block& b : blocks_) b.key = -1;
    index_.clear();
    drawnShown_ = {};
    // The blocks drawn from now on show the overlays as they are then.
    Shown();
    if (show) ShowAll();
}

bool MapView::UpdateShown() {
    if (!project_.IsOpen()) return false;
    if (due_) {
        due_ = false;
        shown_ = true;
    }
    if (shown_) DrawMissing();
    return shown_;
}

void MapView::DrawMissing() {
    const Rect shown = ShownPixels();
    // Nothing came into view since the last time: a drag step costs no look-up.
    if (shown.Empty() || shown == drawnShown_) return;
    ++updates_;
    const int64_t bw = BlockWidth(), bh = BlockHeight();
    const int64_t bx0 = FloorDiv(shown.left, bw), bx1 = FloorDiv(shown.right - 1, bw);
    const int64_t by0 = FloorDiv(shown.top, bh), by1 = FloorDiv(shown.bottom - 1, bh);
    std::vector<int64_t> missing;
    for (int64_t by = by0; by <= by1; ++by)
        for (int64_t bx = bx0; bx <= bx1; ++bx) {
            const auto found = index_.find(BlockKey(bx, by));
            if (found != index_.end()) blocks_[found->second].shown = updates_;
            else missing.push_back(BlockKey(bx, by));
        }
    drawnShown_ = shown;
    const size_t limit = std::max(BlockLimit(), size_t((bx1 - bx0 + 1) * (by1 - by0 + 1)));
    for (const int64_t key : missing) {
        // A spare block first, then a new one while the view holds fewer than its limit, then
        // the one shown longest ago (never one of those shown now).
        size_t slot = blocks_.size();
        for (size_t i = 0; i < blocks_.size() && slot == blocks_.size(); ++i)
            if (blocks_[i].key < 0) slot = i;
        if (slot == blocks_.size() && blocks_.size() >= limit) slot = Oldest();
        if (slot == blocks_.size()) blocks_.emplace_back();
        Block& b = blocks_[slot];
        if (b.key >= 0) index_.erase(b.key);
        b.key = key;
        b.shown = updates_;
        index_[key] = slot;
        const Rect r = BlockRect(key & 0xFFFFFFFF, key >> 32);
        b.pixels.ResetUnfilled(r.Width(), r.Height(), Point{r.left, r.top});
    }
    // A view that shrank gives back what it holds beyond its limit.
    while (blocks_.size() > limit) {
        const size_t gone = Oldest();
        if (gone == blocks_.size()) break;
        if (blocks_[gone].key >= 0) index_.erase(blocks_[gone].key);
        if (gone + 1 != blocks_.size()) {
            std::swap(blocks_[gone], blocks_.back());
            if (blocks_[gone].key >= 0) index_[blocks_[gone].key] = gone;
        }
        blocks_.pop_back();
    }
    std::vector<Block*> fresh;
    for (const int64_t key : missing) fresh.push_back(&blocks_[index_.at(key)]);
    PaintBlocks(fresh);
}

size_t MapView::Oldest() const {
    size_t oldest = blocks_.size();
    for (size_t i = 0; i < blocks_.size(); ++i) {
        if (blocks_[i].key < 0) return i;
        if (blocks_[i].shown < updates_ && (oldest == blocks_.size() || blocks_[i].shown < blocks_[oldest].shown))
            oldest = i;
    }
    return oldest;
}

void MapView::PaintBlocks(const std::vector<Block*>& blocks) {
    if (blocks.empty()) return;
    // The painters only read shared state: the stores, and the tiles and objects they were
    // decoded into; each block is written by one thread.
    const MapScene scene = Scene();
    int threads = redrawThreads > 0 ? redrawThreads : int(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, std::min<int>(kMaxRedrawThreads, int(blocks.size())));
    auto paint = [&](size_t first) {
        for (size_t i = first; i < blocks.size(); i += size_t(threads)) {
            Surface& s = blocks[i]->pixels;
            painter_.Paint(s, s.Bounds(), scene);
            PaintOverlays(s, s.Bounds(), scene);
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(paint, size_t(t));
    paint(0);
    for (std::thread& h : helpers) h.join();
}

void MapView::RedrawMap(bool show) {
    // A view still to be drawn is drawn whole when it is shown.
    if (!shown_) {
        if (show && due_) ShowAll();
        return;
    }
    // The blocks out of view are let go rather than drawn for nobody.
    const Rect shown = ShownPixels();
    std::vector<Block*> held;
    for (Block& b : blocks_) {
        if (b.key < 0) continue;
        if (b.pixels.Bounds().Intersect(shown).Empty()) {
            index_.erase(b.key);
            b.key = -1;
            continue;
        }
        held.push_back(&b);
    }
    PaintBlocks(held);
    Shown();
    if (show) ShowAll();
}

void MapView::PaintOverlays(Surface& dc, const Rect& clip, const MapScene& scene) const {
    if (scene.tab == MapTab::GroupEdit) return;
    overlay_.DrawSelection(dc, clip, scene, state_.selection);
    if (state_.floating) overlay_.DrawFloat(dc, clip, scene, *state_.floating);
    if (state_.preview) overlay_.DrawFloat(dc, clip, scene, *state_.preview);
}

void MapView::Shown() {
    if (!(shownSelection_ == state_.selection)) shownSelection_ = state_.selection;
    shownFloat_ = ShownOf(state_.floating);
    shownPreview_ = ShownOf(state_.preview);
}

MapView::ShownFloat MapView::ShownOf(const std::optional<FloatingPaste>& now) {
    if (!now) return {};
    return {now->Cells(), now->region};
}

void MapView::RedrawCells(const Rect& r, bool show, uint8_t layers) {
    if (!shown_ || r.Empty()) return;
    const MapScene scene = Scene();
    const bool sprites = layers == 0 || (layers & kLayerSprite);
    const Rect px = painter_.Reach(r, scene, ExtentPixels(), sprites);
    if (px.Empty()) return;
    const int64_t bw = BlockWidth(), bh = BlockHeight();
    // Only the blocks the changed pixels fall in: a drag step touches one or two.
    const int64_t bx0 = FloorDiv(px.left, bw), bx1 = FloorDiv(px.right - 1, bw);
    const int64_t by0 = FloorDiv(px.top, bh), by1 = FloorDiv(px.bottom - 1, bh);
    if (size_t((bx1 - bx0 + 1) * (by1 - by0 + 1)) > blocks_.size()) {
        for (Block& b : blocks_)
            if (b.key >= 0) {
                const Rect clip = px.Intersect(b.pixels.Bounds());
                painter_.Paint(b.pixels, clip, scene);
                PaintOverlays(b.pixels, clip, scene);
            }
    } else {
        for (int64_t by = by0; by <= by1; ++by)
            for (int64_t bx = bx0; bx <= bx1; ++bx) {
                const auto found = index_.find(BlockKey(bx, by));
                if (found == index_.end()) continue;
                Surface& s = blocks_[found->second].pixels;
                const Rect clip = px.Intersect(s.Bounds());
                painter_.Paint(s, clip, scene);
                PaintOverlays(s, clip, scene);
            }
    }
    if (show) ShowPart(px);
}

void MapView::FollowSelection() {
    // A view still to be drawn draws the selection as it is then.
    if (!shown_) {
        Shown();
        return;
    }
    const CellSet& now = state_.selection;
    if (now.Width() != shownSelection_.Width() || now.Height() != shownSelection_.Height()) {
        RedrawMap(true);
        return;
    }
    // The rows where the two differ, as rectangles of rows whose first and last differing
    // cells are the same (a rectangle dragged larger differs by an L: two rectangles).
    // Only the rows of either box can differ; a set whose bits are not made is all clear.
    std::vector<Rect> changed;
    uint64_t area = 0;
    const size_t words = now.WordsPerRow();
    const Rect rows = Bounding(now.Bounds(), shownSelection_.Bounds());
    const std::vector<uint64_t> clear(now.Held() && shownSelection_.Held() ? 0 : words, 0);
    for (int y = rows.top; y < rows.bottom; ++y) {
        const uint64_t* a = now.Held() ? now.RowWords(uint32_t(y)) : clear.data();
        const uint64_t* b = shownSelection_.Held() ? shownSelection_.RowWords(uint32_t(y)) : clear.data();
        size_t first = 0;
        while (first < words && a[first] == b[first]) ++first;
        if (first == words) continue;
        size_t last = words - 1;
        while (a[last] == b[last]) --last;
        const int x0 = int(first * 64) + std::countr_zero(a[first] ^ b[first]);
        const int x1 = int(last * 64) + 64 - std::countl_zero(a[last] ^ b[last]);
        const Rect row{x0, y, x1, y + 1};
        if (!changed.empty() && changed.back().bottom == y && changed.back().left == x0 &&
            changed.back().right == x1) {
            ++changed.back().bottom;
        } else {
            changed.push_back(row);
        }
        area += uint64_t(x1 - x0);
    }
    const Point e = Extent();
    if (area * 2 > uint64_t(e.x) * uint64_t(e.y)) {
        RedrawMap(true);
        return;
    }
    // The cells around each change show its edge, or stop showing it.
    for (const Rect& r : changed) RedrawCells({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, true, kOverlaysOnly);
    shownSelection_ = now;
}

void MapView::FollowFloat(ShownFloat& shown, const std::optional<FloatingPaste>& current) {
    ShownFloat now = ShownOf(current);
    // The other float changed, not this one.
    if (now.cells == shown.cells && now.region == shown.region) return;
    if (!shown_) {
        shown = std::move(now);
        return;
    }
    const Rect before = shown.cells;
    // A float's sprites reach beyond its cells as far as the widest and tallest object.
    const MapScene scene = Scene();
    const bool sprites = (shown.region && OverlayPainter::FloatSprites(scene, *shown.region)) ||
                         (now.region && OverlayPainter::FloatSprites(scene, *now.region));
    const uint8_t layers = kOverlaysOnly | (sprites ? kLayerSprite : 0);
    if (!before.Intersect(now.cells).Empty()) {
        // Moved a little, or mirrored in place: the two overlap, and every cell of either shows
        // something else now, so their box is drawn once.
        RedrawCells(Bounding(before, now.cells), true, layers);
    } else {
        RedrawCells(before, true, layers);
        RedrawCells(now.cells, true, layers);
    }
    shown = std::move(now);
}

void MapView::ShowAll() const {
    if (screen_) screen_->RepaintAll();
}

void MapView::ShowPart(const Rect& px) const {
    if (!screen_) return;
    const int zoom = Zoom(), surfaceZoom = std::max<int>(state_.SurfaceZoom(), 1);
    const int64_t sx = int64_t(state_.scroll.x) * CellWidth();
    const int64_t sy = int64_t(state_.scroll.y) * CellHeight();
    // Picture pixels to view pixels, rounded outward where the view enlarges the picture.
    auto down = [&](int64_t v) { return FloorDiv(v, surfaceZoom); };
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
    const int zoom = Zoom(), surfaceZoom = state_.SurfaceZoom();
    for (const Block& b : blocks_) {
        if (b.key < 0) continue;
        const Rect from = b.pixels.Bounds();
        // The block's place in the view: its picture pixels less the scroll offset, enlarged
        // cell for cell at zooms 3 and 4 (blocks start and end on cell borders).
        const Rect at{int((from.left - sx) * zoom / surfaceZoom), int((from.top - sy) * zoom / surfaceZoom),
                      int((from.right - sx) * zoom / surfaceZoom), int((from.bottom - sy) * zoom / surfaceZoom)};
        const Rect cut = at.Intersect(p);
        if (cut.Empty()) continue;
        if (zoom == surfaceZoom) {
            target.Blit(cut.left - part.left, cut.top - part.top, b.pixels, int(cut.left + sx), int(cut.top + sy),
                        cut.Width(), cut.Height());
        } else {
            // The block enlarged where it lies in target (pixels beyond the view may be written).
            const Rect to{at.left - part.left, at.top - part.top, at.right - part.left, at.bottom - part.top};
            target.StretchBlit(to, b.pixels, from);
        }
    }
    // The screen frame's outline, in the grid's colour, inside its rectangle.
    const Rect frame = FrameRect();
    if (!frame.Empty()) {
        const uint32_t colour = FromBgr(config_.color);
        const int l = kFrameLine;
        for (const Rect& side : {Rect{frame.left, frame.top, frame.right, frame.top + l},
                                 Rect{frame.left, frame.bottom - l, frame.right, frame.bottom},
                                 Rect{frame.left, frame.top, frame.left + l, frame.bottom},
                                 Rect{frame.right - l, frame.top, frame.right, frame.bottom}}) {
            const Rect cut = side.Intersect(p);
            if (!cut.Empty())
                target.FillRect({cut.left - part.left, cut.top - part.top, cut.right - part.left, cut.bottom - part.top}, colour);
        }
    }
}

}  // namespace qnm
