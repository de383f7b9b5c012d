/*
 * Turns the cells of the current tab into a small averaged image and keeps it and the view's
 * rectangle up to date on the panel's surface. Follow sorts each change: a large one only sets
 * due_ and leaves the work to Rebuild at the next Paint, while a small one patches pixels through
 * Recompute or moves the rectangle. Rebuild sets across_ and down_ through Fit, and these two axes
 * then turn cells into pixels and back for both drawing and hit testing. image_ holds the picture
 * without the rectangle, which is what lets EraseOutline put back what lay under it.
 */
#include "mapview/overview.h"

#include <algorithm>

namespace qnm {

// Shrinking rounds up, so the runs of neighbouring pixels meet without gap or overlap and a cell
// counts in one pixel only. With 10 cells on 4 pixels the runs start at 0, 3, 5 and 8, and asking
// for pixel 4 gives 10, the end of the last run.
int64_t Overview::Axis::FirstCell(int64_t pixel) const {
    if (pixels == 0) return 0;
    if (pixels >= cells) return pixel / (pixels / cells);
    return (pixel * cells + pixels - 1) / pixels;
}

// Rounds down where FirstCell rounds up, which makes the two agree: of 10 cells on 4 pixels, cell
// 5 gives 20 / 10 = pixel 2, whose run starts at cell 5.
int64_t Overview::Axis::FirstPixel(int64_t cell) const {
    if (cells == 0) return 0;
    if (pixels >= cells) return cell * (pixels / cells);
    return cell * pixels / cells;
}

int64_t Overview::Axis::EndPixel(int64_t cell) const {
    if (cells == 0) return 0;
    if (pixels >= cells) return (cell + 1) * (pixels / cells);
    return cell * pixels / cells + 1;
}

Overview::Overview(const Project& project, const EditingState& state, const TileImages& tiles, const MapView& view,
                   const Configuration& config)
    : project_(project), state_(state), tiles_(tiles), view_(view), config_(config) {}

bool Overview::Contains(Point p) const { return Shown() && rect_.Contains(p.x, p.y); }

Rect Overview::ImageRect() const {
    if (across_.pixels == 0 || down_.pixels == 0) return {};
    const int left = kMargin + std::max(0, (rect_.Width() - 2 * kMargin - int(across_.pixels)) / 2);
    return {left, kMargin, left + int(across_.pixels), kMargin + int(down_.pixels)};
}

Rect Overview::ViewRect() const {
    const Rect image = ImageRect();
    const Point e = view_.Extent();
    const int cw = view_.ScreenCellWidth(), ch = view_.ScreenCellHeight();
    if (image.Empty() || e.x <= 0 || e.y <= 0 || cw <= 0 || ch <= 0) return {};
    // The cells the view shows, the last ones in part.
    const Rect& v = view_.Bounds();
    const int64_t x0 = std::clamp<int64_t>(state_.scroll.x, 0, e.x - 1), y0 = std::clamp<int64_t>(state_.scroll.y, 0, e.y - 1);
    // Rounds up to take in a cell shown in part: a view 100 pixels wide with 16-pixel cells spans
    // (100 + 15) / 16 = 7. The lower bound x0 + 1 keeps at least one cell, so the rectangle is not
    // empty.
    const int64_t x1 = std::clamp<int64_t>(state_.scroll.x + (std::max(v.Width(), 1) + cw - 1) / cw, x0 + 1, e.x);
    const int64_t y1 = std::clamp<int64_t>(state_.scroll.y + (std::max(v.Height(), 1) + ch - 1) / ch, y0 + 1, e.y);
    return {image.left + int(across_.FirstPixel(x0)), image.top + int(down_.FirstPixel(y0)),
            image.left + int(across_.EndPixel(x1 - 1)), image.top + int(down_.EndPixel(y1 - 1))};
}

std::optional<Point> Overview::CellAt(Point client) const {
    const Rect image = ImageRect();
    // While due_ is set the axes may still describe the previous extent or tab, so no cell is
    // given until Paint has rebuilt them.
    if (!Shown() || image.Empty() || due_) return std::nullopt;
    const int64_t px = std::clamp<int64_t>(int64_t(client.x) - rect_.left - image.left, 0, across_.pixels - 1);
    const int64_t py = std::clamp<int64_t>(int64_t(client.y) - rect_.top - image.top, 0, down_.pixels - 1);
    // The middle cell of those the pixel covers.
    return Point{int((across_.FirstCell(px) + across_.EndCell(px) - 1) / 2),
                 int((down_.FirstCell(py) + down_.EndCell(py) - 1) / 2)};
}

uint32_t Overview::CellColour(int64_t x, int64_t y) const {
    const uint32_t background = project_.tileHeader.Colour(0);
    const bool sameSize =
        tiles_.TileWidth() == project_.tileHeader.width && tiles_.TileHeight() == project_.tileHeader.height;
    // A result of 0 means nothing to show and lets the code below go on to the next layer or the
    // background. Averages count only while the tile images have the project's tile size.
    const auto tile = [&](unsigned t) -> uint32_t {
        return t != 0 && t < tiles_.ImageCount() && sameSize ? tiles_.Average(t) : 0u;
    };
    uint32_t c = 0;
    if (state_.mapTab == MapTab::GroupEdit) {
        const int g = state_.editedGroup;
        const std::optional<size_t> first = g >= 0 ? project_.FirstGroupCell(unsigned(g)) : std::nullopt;
        if (first) c = tile(project_.groupSubData[*first + size_t(x) + size_t(y) * project_.groupData[size_t(g)].width].tile);
        return c ? c : background;
    }
    const MapCell& m = project_.Cell(uint32_t(x), uint32_t(y));
    switch (state_.mapTab) {
        // The value tabs show their values over the combined picture; in small, the picture.
        case MapTab::Flags:
        case MapTab::Specials:
        case MapTab::Combined:
            c = tile(m.fieldA);
            if (!c) c = tile(m.fieldB);
            break;
        case MapTab::FieldB: c = tile(m.fieldB); break;
        case MapTab::FieldA: c = tile(m.fieldA); break;
        case MapTab::Sprites:
            if (m.sprite != 0 && m.sprite < objectColours_.size()) c = objectColours_[m.sprite];
            break;
        case MapTab::GroupEdit: break;
    }
    return c ? c : background;
}

// Objects without pixels keep 0, which CellColour turns into the background. Adding half the count
// before dividing rounds to the nearest value.
void Overview::AverageObjects() {
    objectColours_.assign(size_t(project_.objects.Count()), 0);
    for (size_t i = 0; i < objectColours_.size(); ++i) {
        const ObjectPicture* p = project_.objects.Picture(int(i));
        if (!p || p->pixels.empty()) continue;
        uint64_t r = 0, g = 0, b = 0;
        for (const uint32_t px : p->pixels) {
            r += (px >> 16) & 0xFF;
            g += (px >> 8) & 0xFF;
            b += px & 0xFF;
        }
        const uint64_t n = p->pixels.size(), half = n / 2;
        objectColours_[i] = Rgb(uint8_t((r + half) / n), uint8_t((g + half) / n), uint8_t((b + half) / n));
    }
}

void Overview::Fit(Axis& across, Axis& down) const {
    const Point e = view_.Extent();
    const int64_t w = rect_.Width() - 2 * kMargin, h = rect_.Height() - 2 * kMargin;
    across = down = Axis{};
    if (e.x <= 0 || e.y <= 0 || w <= 0 || h <= 0) return;
    int64_t iw, ih;
    if (w >= e.x && h >= e.y) {
        // Small enough to enlarge: whole pixels a cell, the same across and down.
        const int64_t k = std::min<int64_t>({w / e.x, h / e.y, kMaxEnlargement});
        // An extent of 20 x 10 cells in 100 x 90 pixels takes k = min(5, 9, 8) = 5, giving 100 x
        // 50.
        iw = e.x * k;
        ih = e.y * k;
    } else if (w * e.y <= h * e.x) {
        // The width is the tighter limit: 100 x 50 cells in 40 x 100 pixels give 40 x 20. The
        // floor of 1 keeps a very long, thin extent visible.
        iw = w;
        ih = std::max<int64_t>(1, e.y * w / e.x);
    } else {
        ih = h;
        iw = std::max<int64_t>(1, e.x * h / e.y);
    }
    across = {e.x, iw};
    down = {e.y, ih};
}

void Overview::Rebuild() {
    due_ = false;
    surface.Reset(std::max(rect_.Width(), 0), std::max(rect_.Height(), 0), kScrollBarColour);
    Fit(across_, down_);
    // Emptied before Recompute, which would otherwise draw the previous rectangle over the new
    // image.
    outline_ = {};
    if (across_.pixels == 0 || down_.pixels == 0) {
        image_.Release();
        return;
    }
    if (state_.mapTab == MapTab::Sprites) AverageObjects();
    image_.Reset(int(across_.pixels), int(down_.pixels));
    Recompute(image_.Bounds());
    outline_ = ViewRect();
    DrawOutline(outline_);
}

// Clips to the extent, then widens to whole pixels: where a changed cell shares a pixel with
// others, Recompute averages that pixel's whole run again.
Rect Overview::PixelsOf(const Rect& cells) const {
    const Rect c = cells.Intersect({0, 0, int(across_.cells), int(down_.cells)});
    if (c.Empty()) return {};
    return {int(across_.FirstPixel(c.left)), int(down_.FirstPixel(c.top)), int(across_.EndPixel(c.right - 1)),
            int(down_.EndPixel(c.bottom - 1))};
}

void Overview::Recompute(const Rect& r) {
    const Rect px = r.Intersect(image_.Bounds());
    if (px.Empty()) return;
    // Four sums for each pixel of a row: red, green, blue and the number of cells.
    std::vector<uint64_t> sums(size_t(px.Width()) * 4);
    for (int j = px.top; j < px.bottom; ++j) {
        std::fill(sums.begin(), sums.end(), 0);
        for (int64_t y = down_.FirstCell(j); y < down_.EndCell(j); ++y) {
            for (int i = px.left; i < px.right; ++i) {
                uint64_t* s = &sums[size_t(i - px.left) * 4];
                for (int64_t x = across_.FirstCell(i); x < across_.EndCell(i); ++x) {
                    const uint32_t c = CellColour(x, y);
                    s[0] += (c >> 16) & 0xFF;
                    s[1] += (c >> 8) & 0xFF;
                    s[2] += c & 0xFF;
                    ++s[3];
                }
            }
        }
        uint32_t* row = image_.At(px.left, j);
        for (int i = px.left; i < px.right; ++i) {
            const uint64_t* s = &sums[size_t(i - px.left) * 4];
            const uint64_t n = std::max<uint64_t>(s[3], 1), half = n / 2;
            row[i - px.left] = Rgb(uint8_t((s[0] + half) / n), uint8_t((s[1] + half) / n), uint8_t((s[2] + half) / n));
        }
    }
    const Rect image = ImageRect();
    surface.Blit(image.left + px.left, image.top + px.top, image_, px.left, px.top, px.Width(), px.Height());
    const Rect shown{image.left + px.left, image.top + px.top, image.left + px.right, image.top + px.bottom};
    // The rectangle lies over the image: drawn again where the new pixels covered it.
    if (!outline_.Empty() && !shown.Intersect(outline_).Empty()) DrawOutline(outline_);
    Repaint(shown);
}

void Overview::DrawOutline(const Rect& at) {
    if (at.Empty()) return;
    const uint32_t colour = FromBgr(config_.color);
    const int luma = (299 * int((colour >> 16) & 0xFF) + 587 * int((colour >> 8) & 0xFF) + 114 * int(colour & 0xFF)) / 1000;
    // The weighted brightness picks the inner line: pure red gives 299 * 255 / 1000 = 76 and so
    // white, yellow gives 225 and so black.
    const uint32_t contrast = luma >= 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    const auto frame = [this](const Rect& r, uint32_t c) {
        surface.HLine(r.left, r.right, r.top, c);
        surface.HLine(r.left, r.right, r.bottom - 1, c);
        surface.VLine(r.left, r.top, r.bottom, c);
        surface.VLine(r.right - 1, r.top, r.bottom, c);
    };
    frame(at, colour);
    const Rect inside{at.left + 1, at.top + 1, at.right - 1, at.bottom - 1};
    if (!inside.Empty()) frame(inside, contrast);
}

// Strips two pixels thick match the outer and inner frames of DrawOutline. outline_ itself is left
// unchanged, so the caller sets the new place.
void Overview::EraseOutline(const Rect& at) {
    if (at.Empty()) return;
    const Rect image = ImageRect();
    // The two lines along each edge, put back from the image.
    const Rect edges[] = {{at.left, at.top, at.right, at.top + 2},
                          {at.left, at.bottom - 2, at.right, at.bottom},
                          {at.left, at.top, at.left + 2, at.bottom},
                          {at.right - 2, at.top, at.right, at.bottom}};
    for (const Rect& e : edges)
        surface.Blit(e.left, e.top, image_, e.left - image.left, e.top - image.top, e.Width(), e.Height());
}

void Overview::Repaint(const Rect& panelPixels) const {
    if (screen_ && !panelPixels.Empty()) screen_->Repaint(panelPixels);
}

void Overview::Follow(const Change& c) {
    if (!project_.IsOpen()) return;
    const bool objects = c.objectAdded >= 0 || c.objectRemoved >= 0;
    // Tested before Shown, so a hidden panel is marked as well and is made afresh when it next
    // appears.
    if (c.opened || c.resized || c.tilesFrom >= 0 || (c.state & (kStateMapTab | kStateOverview)) ||
        (objects && state_.mapTab == MapTab::Sprites)) {
        due_ = true;
        if (screen_ && Shown()) screen_->RepaintAll();
        return;
    }
    if (!Shown()) return;
    // Paint will make every pixel again, and the axes may no longer fit the extent, so patching
    // here would be wasted or wrong.
    if (due_) return;
    if (c.state & kStateSize) {
        // The panel or the view took another size: the image is made again only when its own
        // size changes (the rectangle follows below).
        Axis across, down;
        // Fitted into locals, because across_ and down_ must go on matching image_ until Rebuild
        // replaces them together.
        Fit(across, down);
        if (across.pixels != across_.pixels || down.pixels != down_.pixels || surface.Width() != rect_.Width() ||
            surface.Height() != rect_.Height()) {
            due_ = true;
            if (screen_) screen_->RepaintAll();
            return;
        }
    }
    // Group cells and map cells are counted in different coordinates, so only changes to the
    // extent on show go to Recompute.
    if (state_.mapTab == MapTab::GroupEdit) {
        if (c.group >= 0 && c.group == state_.editedGroup && !c.groupCells.Empty()) Recompute(PixelsOf(c.groupCells));
    } else if (!c.cells.Empty()) {
        Recompute(PixelsOf(c.cells));
    }
    if (c.state & (kStateScroll | kStateZoom | kStateSize)) {
        const Rect now = ViewRect();
        if (now != outline_) {
            const Rect before = outline_;
            // The old lines go first; erasing after drawing would cut into the new rectangle where
            // the two overlap.
            EraseOutline(before);
            outline_ = now;
            DrawOutline(now);
            Repaint(Bounding(before, now));
        }
    }
    if (c.settings) {
        DrawOutline(outline_);
        Repaint(outline_);
    }
}

void Overview::Paint() {
    // due_ is left alone here, so a pending rebuild still happens once the panel is shown.
    if (!Shown()) {
        surface.Reset(std::max(rect_.Width(), 0), std::max(rect_.Height(), 0), kScrollBarColour);
        return;
    }
    if (due_ || surface.Width() != rect_.Width() || surface.Height() != rect_.Height()) Rebuild();
}

}  // namespace qnm
