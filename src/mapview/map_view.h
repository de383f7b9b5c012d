#pragma once
// The map view: the part of the window that shows the map (or the group on "Group Edit") at the
// chosen zoom, scrolled where the editing state says. It keeps a work surface of the whole shown
// extent at the surface's zoom (1 or 2; zooms 3 and 4 enlarge the zoom-2 surface), drawn by the
// map painters, and copies the visible window of it into the screen. It follows the change
// feed: an edit redraws only the cells it changed and whatever overlaps them, and leaves the
// surface exactly as a full redraw would.

#include <cstdint>
#include <optional>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/map_painter.h"
#include "mapview/tile_images.h"
#include "platform/person.h"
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
    // Everything passed in outlives the view. The grid is drawn in config.color, read at
    // every redraw, so a changed configuration shows at the next redraw.
    MapView(const Project& project, const EditingState& state, Person& person, const TileImages& tiles,
            const Configuration& config);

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
    // changed (the work surface is to be made again when shown), or cells to redraw, or the
    // whole map, or a scroll (what stays in view moves).
    void Follow(const Change& change);

    // Makes the work surface due since the extent, tab or zoom last changed and draws it whole;
    // true when one exists. A map whose surface would pass 2 GiB (or can't be allocated) gets
    // none, after "The map is too large to be shown" (once per such change).
    bool UpdateWorkSurface();
    // Redraws every layer of the current tab into the work surface; with show also asks for a
    // repaint. Draws nothing before the surface is made (it is then drawn whole anyway).
    void RedrawMap(bool show);
    // Redraws the cells of r (in cells of the extent) and whatever overlaps them, leaving the
    // surface as RedrawMap would; with show also asks for a repaint of just the part of the
    // view that shows them.
    void RedrawCells(const Rect& r, bool show);

    // Paints the view pixels of part into target, a surface of part's size whose (0, 0) is
    // part's top-left corner: the visible window of the work surface at the scroll offset,
    // the scroll-bar colour beyond the extent (target pixels beyond the view are left
    // undefined). Draws nothing without a project.
    void PaintView(Surface& target, const Rect& part) const;
    // The work-surface pixel shown at the view's (0, 0) while the view shows the surface as it
    // is (zoom 1 and 2), so a window can copy any part straight from it; nothing while the view
    // enlarges it (zoom 3 and 4) or there is no surface.
    std::optional<Point> ViewOrigin() const;

    // What the view shows, as the painters take it: the current tab (and edited group), the
    // work surface's zoom, the grid, the priority marks and their colour.
    MapScene Scene() const;
    // The painters the work surface is drawn with; a picture of Scene() drawn by them in bands
    // holds exactly the rows of a full redraw.
    const MapPainter& Painter() const { return painter_; }

    // The extent of the current tab in cells (the edited group's size on "Group Edit").
    Point Extent() const;
    // Tile size in pixels on the work surface (at its zoom).
    int CellWidth() const;
    int CellHeight() const;
    // The zoom the view shows, 1 to 4, and a tile's size in pixels on screen at it.
    int Zoom() const { return state_.zoom; }
    int ScreenCellWidth() const;
    int ScreenCellHeight() const;

    // The work surface; empty until UpdateWorkSurface made it.
    Surface workSurface;
    // Threads a full redraw paints on, each a stripe of cell rows: 1 paints on the calling
    // thread, 0 takes the machine's count (8 at most). The pixels are the same either way.
    int redrawThreads = 0;

private:
    // The extent, tab or zoom changed: the work surface is to be made again; with show also
    // asks for a repaint. Nothing without a project.
    void ResetSurface(bool show);
    // Asks for a repaint of the view, or of the part of it that shows the work-surface pixels px.
    void ShowAll() const;
    void ShowPart(const Rect& px) const;

    const Project& project_;
    const EditingState& state_;
    Person& person_;
    const Configuration& config_;
    MapPainter painter_;
    ViewScreen* screen_ = nullptr;
    Rect rect_;
    bool surfaceMade_ = false;  // the work surface exists (it may be empty for an empty extent)
    bool surfaceDue_ = false;   // a change asked for a new surface that is not made yet
    uint8_t surfaceZoom_ = 1;   // the zoom the surface is (or is to be) drawn at
    Point shownScroll_;         // the scroll position the screen shows
};

}  // namespace qnm
