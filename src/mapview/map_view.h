#pragma once
// The map view: the work surface that holds the whole shown extent (the map, or the group on
// "Group Edit") at the current zoom, the layer painters that fill it, and the copy of its
// visible window into the view. An edit redraws only the cells it changed and whatever
// overlaps them, and leaves the surface exactly as a full redraw would.

#include <cstdint>
#include <vector>
#include <optional>

#include "document/project.h"
#include "mapview/map_painter.h"
#include "mapview/map_view_host.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/configuration.h"

namespace qnm {

// What the view beyond the extent shows: the scroll-bar colour the reset paints there.
constexpr uint32_t kScrollBarColour = Rgb(200, 200, 200);

class MapView {
public:
    // Everything passed in outlives the view. The grid is drawn in config.color, read at
    // every redraw, so a changed configuration shows at the next RedrawMap.
    MapView(const Project& project, Port& port, MapViewHost& host, const TileImages& tiles,
            const SpriteImage& sprites, const Configuration& config);

    // Start-up: zoom 1, then ResizeDrawMap.
    void InitDrawMap();
    // Places the view below the map tab strip and left of its vertical bar, and sets the
    // scroll ranges in cells (both 0 without a project).
    void ResizeDrawMap();
    // The extent, tab or zoom changed: sets the scroll ranges, and the work surface is to be
    // made again for them; with show != 0 also asks for a repaint. Draws nothing: nothing is
    // drawn that nobody looks at, so the surface is made when the view shows it
    // (UpdateWorkSurface). Does nothing without a project.
    void ResetMap(int show);
    // Makes the work surface due since the last ResetMap and draws it whole; true when one
    // exists. A map whose surface would pass 2 GiB (or can't be allocated) gets none, after
    // "The map is too large to be shown" (once per ResetMap).
    bool UpdateWorkSurface();
    // Redraws every layer of the current tab into the work surface; with show != 0 also
    // ShowMap. Draws nothing before the surface is made (it is then drawn whole anyway).
    void RedrawMap(int show);
    // Redraws the cells of r (in cells of the extent) and whatever overlaps them, leaving the
    // surface as RedrawMap would; with show != 0 also asks for a repaint of just the part of
    // the view that shows them.
    void RedrawCells(const Rect& r, int show);
    // Asks the port to repaint the view.
    void ShowMap();
    // Asks the port to repaint the part of the view that shows the work-surface pixels px.
    void ShowMapPart(const Rect& px);
    // The scroll position moved by columns and rows: the view's content moves with it.
    void ScrollMap(int columns, int rows);
    // Paints the view into target: the visible window of the work surface at the scroll
    // offset, the scroll-bar colour beyond the extent. itemRect is the part to paint, in the
    // view's pixels. Draws nothing without a project.
    void RefreshMap(Surface& target, const Rect& itemRect) const;
    // Paints the view pixels of part into target, a surface of part's size whose (0, 0) is
    // part's top-left corner: what RefreshMap paints there (target pixels beyond the view are
    // left undefined). Draws nothing without a project.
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
    // Tile size in pixels on the work surface (at zoomFactor).
    int CellWidth() const;
    int CellHeight() const;
    // The zoom the view shows, 1 to 4. Levels 1 and 2 are the work surface's own zoom; 3 and 4
    // show the zoom-2 surface enlarged by the view (1.5 and 2 times), so no larger surface is
    // needed.
    int Zoom() const;
    // Chooses the zoom level (clamped to 1 to 4). The work surface is rebuilt when its own zoom
    // changes; otherwise the view is laid out again and repainted. Scroll positions stay in cells.
    void SetZoom(int level);
    // A tile's size in pixels on screen, at Zoom().
    int ScreenCellWidth() const;
    int ScreenCellHeight() const;

    // The work surface; empty until UpdateWorkSurface made it.
    Surface hdcScreenCompat;
    // The work surface's zoom: 1 or 2.
    uint8_t zoomFactor = 1;
    // 0 = grid hidden, anything else = shown.
    int32_t bGrid = 0;
    // 0 = high-priority cells look like the others, anything else = they are marked.
    int32_t bShowPriority = 0;
    // Threads a full redraw paints on, each a stripe of cell rows: 1 paints on the calling
    // thread, 0 takes the machine's count (8 at most). The pixels are the same either way.
    int redrawThreads = 0;

private:
    const Project& project_;
    Port& port_;
    MapViewHost& host_;
    const Configuration& config_;
    MapPainter painter_;
    bool hbmWork_ = false;     // the work surface exists (it may be empty for an empty extent)
    bool surfaceDue_ = false;  // a ResetMap asked for a new surface that is not made yet
    int viewZoom_ = 1;      // the level chosen last; above 2 only while zoomFactor is 2
};

}  // namespace qnm
