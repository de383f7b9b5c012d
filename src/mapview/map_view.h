#pragma once
// The map view: the part of the window that shows the map (or the group on "Group Edit") at the
// chosen zoom, scrolled where the editing state says. It keeps only what it shows: the picture
// of the shown extent at the surface's zoom (1 or 2; zooms 3 and 4 enlarge the zoom-2 picture)
// in blocks of whole cells, drawn by the map painters with the selection, the floating paste
// and the brush's preview (drawn as a floating paste is) over them (overlay_painter.h), the
// blocks the view shows and at most a ring of them around it. So its memory follows the view,
// never the map: any map the stores hold opens. It follows the change feed: a scroll draws
// only the blocks that come into view (the window moves what stays), an edit, a change of the
// selection or a move of a float redraws only its cells (and whatever overlaps them) where a
// block holds them, and every block stays exactly as a full redraw would leave it.

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/map_painter.h"
#include "mapview/overlay_painter.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"

namespace qnm {

// What the view beyond the extent shows: the scroll-bar colour.
constexpr uint32_t kScrollBarColour = Rgb(200, 200, 200);

// A cell of the shown extent under a point of the view.
struct CellHit {
    bool accepted = false;  // the point lies on a cell of the extent
    int64_t column = 0;
    int64_t row = 0;
    Point AsPoint() const { return {int(column), int(row)}; }
};

class MapView {
public:
    // About this many picture pixels a side a block holds (whole cells, at least one).
    static constexpr int kBlockPixels = 128;

    // Everything passed in outlives the view. The grid is drawn in config.color, read at
    // every redraw, so a changed configuration shows at the next redraw.
    MapView(const Project& project, const EditingState& state, const TileImages& tiles, const Configuration& config);

    // The window that shows the view; null for none.
    void ShowOn(ViewScreen* screen) { screen_ = screen; }
    // The view's rectangle in client pixels, as the layout placed it.
    void Place(const Rect& rect) { rect_ = rect; }
    const Rect& Bounds() const { return rect_; }
    // Whether point (client pixels) lies on the view while a project is open (left and top
    // edges inside, right and bottom outside).
    bool Contains(Point client) const;
    // The extent cell under point (client pixels), accepted only inside the extent; the caller
    // knows the point is on the view.
    CellHit CellAt(Point client) const;

    // The largest scroll position the view allows, in cells (column, row): the extent less
    // the whole cells the view shows; 0 or less where the whole extent fits.
    Point ScrollLimit() const;

    // Follows a change of the project or of the editing state: the extent, tab or surface zoom
    // changed (the view is to be drawn again when shown), or cells to redraw, or the whole
    // map, or a scroll or a new size (the blocks that come into view are drawn).
    void Follow(const Change& change);

    // Draws what the view shows and holds no block of yet: all of it after the extent, tab or
    // zoom changed, what a scroll or a larger view brought in otherwise. Until this first runs
    // after such a change the view draws nothing (nobody looks at it: the command line's
    // editor never calls it). True while a project is shown.
    bool UpdateShown();
    // Redraws every layer of the current tab and the overlays into the blocks the view shows
    // (the others are let go); with show also asks for a repaint. Draws nothing before the
    // view was drawn (it is then drawn whole anyway).
    void RedrawMap(bool show);
    // Redraws the cells of r (in cells of the extent) and whatever overlaps them in every
    // block held, leaving the blocks as RedrawMap would; with show also asks for a repaint of
    // just the part of the view that shows them. layers: the CellLayer bits of what changed
    // (0 when not known); a change of tiles alone redraws only its own cells, the sprites over
    // them included.
    void RedrawCells(const Rect& r, bool show, uint8_t layers = 0);
    // For RedrawCells: no cell's value changed, only what is drawn over the cells.
    static constexpr uint8_t kOverlaysOnly = 0x80;

    // Paints the view pixels of part into target, a surface of part's size whose (0, 0) is
    // part's top-left corner: the blocks at the scroll offset (enlarged at zooms 3 and 4), the
    // scroll-bar colour beyond the extent (target pixels beyond the view are left undefined).
    // Draws nothing without a project.
    void PaintView(Surface& target, const Rect& part) const;

    // What the view shows, as the painters take it: the current tab (and edited group), the
    // surface's zoom, the grid, the priority marks and their colour.
    MapScene Scene() const;
    // The painters the view is drawn with; a picture of Scene() drawn by them in bands holds
    // exactly the pixels of the blocks, but for the overlays.
    const MapPainter& Painter() const { return painter_; }
    // Draws the overlays (the selection, the floating paste, the brush's preview) over the
    // pixels of clip of dc, a picture of scene the painters drew: what the view puts over
    // every part it draws.
    void PaintOverlays(Surface& dc, const Rect& clip, const MapScene& scene) const;

    // The screen frame's size in cells (whole cells covering its pixels), 0 x 0 for none; and
    // its rectangle in view pixels (from the view's top-left corner, perhaps reaching beyond
    // the view), empty when no frame shows (none chosen, or on "Group Edit").
    Point FrameCells() const;
    Rect FrameRect() const;
    // How many view pixels wide the frame's outline is drawn.
    static constexpr int kFrameLine = 2;

    // The extent of the current tab in cells (the edited group's size on "Group Edit").
    Point Extent() const;
    // Tile size in pixels of the picture (at the surface's zoom).
    int CellWidth() const;
    int CellHeight() const;
    // The zoom the view shows, 1 to 4, and a tile's size in pixels on screen at it.
    int Zoom() const { return state_.zoom; }
    int ScreenCellWidth() const;
    int ScreenCellHeight() const;

    // The pixels of the picture (at the surface's zoom) the view shows at its scroll position,
    // cut to the extent: the whole cells it shows at zooms 3 and 4.
    Rect ShownPixels() const;
    // The blocks the view holds, each a part of the picture of Scene() (its Bounds() in the
    // picture's pixels, whole cells, never beyond the extent).
    std::vector<const Surface*> Blocks() const;
    // The most blocks the view keeps at its size and zoom (those it shows and a ring around
    // them), and the bytes all its pixel memory takes now, kept blocks and spare ones.
    size_t BlockLimit() const;
    size_t PixelBytes() const;

    // Threads a full redraw paints on, each a share of the blocks: 1 paints on the calling
    // thread, 0 takes the machine's count (8 at most). The pixels are the same either way.
    int redrawThreads = 0;

private:
    struct Block {
        int64_t key = -1;  // the block's column and row in the picture, -1 for a spare one
        uint64_t shown = 0;  // the last time it was shown (a count of updates)
        Surface pixels;
    };

    // The extent, tab or zoom changed: every block is let go (its memory kept for the next);
    // with show also asks for a repaint. Nothing without a project.
    void ResetSurface(bool show);
    // Draws the blocks of ShownPixels() that are not held, in the memory of those shown
    // longest ago once the view holds BlockLimit() of them.
    void DrawMissing();
    // The block to give up for another: a spare one, else the one shown longest ago, never one
    // shown now; blocks_.size() for none.
    size_t Oldest() const;
    // Paints the given blocks whole, on the redraw threads.
    void PaintBlocks(const std::vector<Block*>& blocks);
    // A block's size in pixels, and the picture pixels of the block at column bx, row by.
    int BlockWidth() const;
    int BlockHeight() const;
    Rect BlockRect(int64_t bx, int64_t by) const;
    // The picture's pixels of the extent.
    Rect ExtentPixels() const;
    // Asks for a repaint of the view, or of the part of it that shows the picture pixels px.
    void ShowAll() const;
    void ShowPart(const Rect& px) const;
    // What the blocks show of a floating region (the paste, or the brush's preview): the map
    // cells it covers and the region itself (kept, so a new one is never taken for it).
    struct ShownFloat {
        Rect cells;
        std::shared_ptr<const Region> region;
    };
    // The selection or a float changed: the cells whose overlay differs from the one drawn
    // are drawn again (a selection's edge reaches the neighbours of a changed cell; a float
    // that moved or changed, the cells it left and those it covers now).
    void FollowSelection();
    void FollowFloat(ShownFloat& shown, const std::optional<FloatingPaste>& now);
    static ShownFloat ShownOf(const std::optional<FloatingPaste>& now);
    // What the blocks show of the overlays, after a redraw of them all or a reset (the blocks
    // drawn after it show the overlays of that time, which the change feed keeps up).
    void Shown();

    const Project& project_;
    const EditingState& state_;
    const Configuration& config_;
    MapPainter painter_;
    OverlayPainter overlay_;
    ViewScreen* screen_ = nullptr;
    Rect rect_;
    bool shown_ = false;       // the view was drawn since the last reset
    bool due_ = false;         // a change asked for the view to be drawn again, not done yet
    uint8_t surfaceZoom_ = 1;  // the zoom the blocks are (or are to be) drawn at
    Point shownScroll_;        // the scroll position the screen shows
    uint64_t updates_ = 0;     // counts DrawMissing, the clock of Block::shown
    Rect drawnShown_;          // ShownPixels() when DrawMissing last drew, empty after a reset
    std::vector<Block> blocks_;
    std::unordered_map<int64_t, size_t> index_;  // key -> its place in blocks_
    CellSet shownSelection_;   // the selection the blocks show
    ShownFloat shownFloat_;    // the floating paste as the blocks show it
    ShownFloat shownPreview_;  // the brush's preview likewise
    Rect shownFrame_;  // FrameRect() as the screen was last asked to show it
};

}  // namespace qnm
