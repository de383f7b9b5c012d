#pragma once
// The tile pane: the browser of tiles, objects and groups from which the user chooses what the
// map gets. On "Tiles" it shows the tile set as a grid (scrolled a row at a time, enlarged by
// its zoom) with a frame on the current tile; on "Sprites" and "Groups" the current object or
// group enlarged to fit; on "Values" nothing (the window shows its number field and the value
// names there instead). It reads the editing state and follows the change feed.

#include <cstdint>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"

namespace qnm {

class TilePane {
public:
    // Everything passed in outlives the pane.
    TilePane(const Project& project, const EditingState& state, const Configuration& config, const TileImages& tiles,
             const SpriteImage& sprites);

    // The window that shows the pane; null for none.
    void ShowOn(ViewScreen* screen) { screen_ = screen; }
    // The pane's rectangle in client pixels, as the layout placed it.
    void Place(const Rect& rect) { rect_ = rect; }
    const Rect& Bounds() const { return rect_; }
    // Whether point (client pixels) lies in the pane; false without a project.
    bool Contains(Point client) const;
    // The tile of the "Tiles" grid under point (client pixels); -1 where there is none
    // (another tab, the uncovered strip, an empty cell, outside the pane, no project).
    int TileAt(Point client) const;
    // Whole tiles that fit the pane across and down at its zoom; 0 without a tile size.
    int Columns() const;
    int Rows() const;
    // The largest first tile the grid can scroll to (whole rows beyond those shown, counted in
    // tiles); 0 when everything fits, on the other tabs, or without a project.
    int ScrollLimit() const;

    // Follows a change: repaints when what the pane shows may have changed.
    void Follow(const Change& change);
    // Asks the window to repaint the pane.
    void Show() const;

    // Paints the pane into surface, sized to the pane's rectangle: the background, then the
    // visible tiles with the dotted frame on the current one, or the current object or group
    // enlarged to fit.
    void Paint();
    // The selection frame on the outermost pixels of (x1, y1)-(x2, y2), inclusive: dots of the
    // configured grid and selection colour on a line of its contrast colour, so it shows on any
    // tile.
    void DrawSelectionFrame(Surface& dc, int x1, int y1, int x2, int y2) const;

    // The pane's pixels, as the last Paint left them.
    Surface surface;

private:
    // A tile's size in the pane, in pixels.
    int CellWidth() const { return project_.tileHeader.width * state_.paneZoom; }
    int CellHeight() const { return project_.tileHeader.height * state_.paneZoom; }

    const Project& project_;
    const EditingState& state_;
    const Configuration& config_;
    const TileImages& tiles_;
    const SpriteImage& sprites_;
    ViewScreen* screen_ = nullptr;
    Rect rect_;
};

}  // namespace qnm
