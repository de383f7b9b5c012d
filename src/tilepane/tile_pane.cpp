#include "tilepane/tile_pane.h"

#include <algorithm>

#include "mapview/group_image.h"
#include "mapview/map_view.h"

namespace qnm {

TilePane::TilePane(const Project& project, const EditingState& state, const Configuration& config,
                   const TileImages& tiles, const SpriteImage& sprites)
    : project_(project), state_(state), config_(config), tiles_(tiles), sprites_(sprites) {}

int TilePane::Columns() const {
    const int tw = CellWidth();
    return tw == 0 ? 0 : rect_.Width() / tw;
}

int TilePane::Rows() const {
    const int th = CellHeight();
    return th == 0 ? 0 : rect_.Height() / th;
}

int TilePane::ScrollLimit() const {
    const int columns = Columns();
    if (!project_.IsOpen() || state_.paneTab != PaneTab::Tiles || columns == 0) return 0;
    const int64_t count = project_.tileHeader.count;
    const int64_t allRows = (count + columns - 1) / columns;
    return int(std::max<int64_t>(0, (allRows - Rows()) * columns));
}

void TilePane::Follow(const Change& c) {
    // The pane shows the tile set, one object or one group: everything but map cells, the
    // map's scroll and zoom, and the brush.
    const uint32_t shown = kStatePaneTab | kStateItem | kStatePane | kStateSize | kStateMode | kStateValue;
    if ((c.state & shown) || c.opened || c.settings || c.tilesFrom >= 0 || c.objectAdded >= 0 ||
        c.objectRemoved >= 0 || c.group >= 0 || c.groupAdded >= 0 || c.groupRemoved >= 0)
        Show();
}

void TilePane::Show() const {
    if (screen_) screen_->RepaintAll();
}

void TilePane::Paint() {
    if (surface.Width() != rect_.Width() || surface.Height() != rect_.Height())
        surface = Surface(rect_.Width(), rect_.Height());
    surface.FillRect(surface.Bounds(), kScrollBarColour);
    if (!project_.IsOpen()) return;
    switch (state_.paneTab) {
        case PaneTab::Sprites: sprites_.DrawSprite(state_.currentSprite, surface, 0, 0, 255); break;
        case PaneTab::Groups: DrawGroupImage(project_, tiles_, state_.currentGroup, surface, 0, 0, 255); break;
        case PaneTab::Values: break;  // the window's own page lies over the pane
        case PaneTab::Tiles: {
            const int tw = CellWidth(), th = CellHeight();
            const int columns = Columns(), rows = Rows();
            const int64_t first = state_.paneFirst;
            const int64_t count = project_.tileHeader.count;
            const uint8_t zoom = uint8_t(state_.paneZoom);
            // Only the visible cells are drawn, whatever the size of the tile set.
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < columns; ++k) {
                    const int64_t i = int64_t(r) * columns + k + first;
                    if (i < count) tiles_.DrawTile(unsigned(i), surface, k * tw, r * th, zoom, 0);
                }
            const int current = state_.currentTile;
            if (current >= 0 && columns > 0) {
                const uint64_t d = uint64_t(int64_t(current) - first);
                if (d < uint64_t(rows) * uint64_t(columns)) {
                    const int x = int(d % uint64_t(columns)) * tw, y = int(d / uint64_t(columns)) * th;
                    DrawSelectionFrame(surface, x, y, x + tw - 1, y + th - 1);
                }
            }
            break;
        }
    }
}

void TilePane::DrawSelectionFrame(Surface& dc, int x1, int y1, int x2, int y2) const {
    const uint32_t colour = FromBgr(config_.color);
    // The line under the dots: black under a light colour, white under a dark one, so either
    // the dots or the gaps between them stand out from the tile.
    const int luma = (299 * int((colour >> 16) & 0xFF) + 587 * int((colour >> 8) & 0xFF) + 114 * int(colour & 0xFF)) / 1000;
    const uint32_t under = luma >= 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    dc.HLine(x1, x2 + 1, y1, under);
    dc.HLine(x1, x2 + 1, y2, under);
    dc.VLine(x1, y1, y2 + 1, under);
    dc.VLine(x2, y1, y2 + 1, under);
    // Four pen strokes, each leaving out its end point, which the next one starts on.
    dc.DottedHLine(x1, x2, y1, colour);
    dc.DottedVLine(x2, y1, y2, colour);
    dc.DottedHLine(x2, x1, y2, colour);
    dc.DottedVLine(x1, y2, y1, colour);
}

bool TilePane::Contains(Point p) const { return project_.IsOpen() && rect_.Contains(p.x, p.y); }

int TilePane::TileAt(Point p) const {
    if (!project_.IsOpen() || state_.paneTab != PaneTab::Tiles || !Contains(p)) return -1;
    const int px = p.x - rect_.left, py = p.y - rect_.top;
    const int tw = CellWidth(), th = CellHeight();
    const int columns = Columns(), rows = Rows();
    // The uncovered strip right of the last column and below the last row.
    if (px >= columns * tw || py >= rows * th) return -1;
    const int64_t i = int64_t(py / th) * columns + px / tw + state_.paneFirst;
    return i < project_.tileHeader.count ? int(i) : -1;
}

}  // namespace qnm
