#pragma once
// The tile pane (control 32773): the browser of tiles, objects and groups from which the user
// chooses what the map gets. It keeps the current item of each tile-pane tab and the edit mode
// that decides what a click on the map does, paints itself, and is the one place through which
// the current item changes (InitDrawTilesEdit).

#include <cstdint>

#include "document/project.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/configuration.h"
#include "tilepane/tile_pane_host.h"

namespace qnm {

class GroupLibrary;
class PropTile;

// Edit modes.
enum : uint8_t { kModeNone = 0, kModeInfo = 1, kModeEdit = 2, kModeDelete = 3 };

class TilePane {
public:
    // Everything passed in outlives the pane; the group library and the pop-up are only used
    // once the first project is open.
    TilePane(const Project& project, Port& port, TilePaneHost& host, const Configuration& config,
             const TileImages& tiles, const SpriteImage& sprites, const GroupLibrary& groups, PropTile& prop);

    // Start-up: no current items, mode 0, then the layout.
    void InitDrawTiles();
    // Fills the space left of the tile-pane scroll bar, from its top to its bottom, and sets
    // the bar's range for the grid that now fits.
    void ResizeDrawTiles();
    // After a tab change: item 0 of the new tab in mode "Info" ("Edit" on "Groups", none
    // without a group); the scroll bar back at 0; the up-down range of the new library.
    void ResetTiles();
    // Asks the port to repaint the pane.
    void ShowTiles();
    // Paints the pane into hDrawTiles, sized to the pane's client area: the background, then
    // the visible tiles with the dotted frame on the current one, or the current object or
    // group enlarged to fit.
    void RefreshTiles();
    // The selection frame on the outermost pixels of (x1, y1)-(x2, y2), inclusive: dots of the
    // configured grid and selection colour on a line of its contrast colour, so it shows on any
    // tile.
    void DrawRectSelect(Surface& dc, int x1, int y1, int x2, int y2) const;
    // Whether (x, y), in main-window client pixels, lies in the pane; false without a project.
    bool InsideTiles(int x, int y) const;
    // A click or drag step at (x, y) in main-window client pixels on the "Tiles" grid; true
    // when it made a tile current.
    bool SelectTile(int x, int y);
    // The tile of the "Tiles" grid under (x, y), main-window client pixels; -1 where there is
    // none (another tab, the uncovered strip, an empty cell, outside the pane, no project).
    int TileUnder(int x, int y) const;
    // How many times the "Tiles" grid enlarges its tiles, 1 to 4 (clamped); the grid, its
    // scroll range and the picking follow, and the pane is repainted.
    void SetZoom(int zoom);
    int Zoom() const { return zoom_; }
    // The pane's pop-up menu for the shown tab at (x, y) in screen pixels; the chosen command
    // goes to the host. True when a menu was shown.
    bool PopUpTiles(int x, int y);
    // The current item of the shown tab (tile, object or group index), -1 when none.
    int GetCurTile() const;
    // Makes index the current item of the shown tab when it is a valid, different item, then
    // shows index on the up-down control and the pop-up's label and repaints the pane.
    void InitDrawTilesEdit(int index);
    // Sets the edit mode (always 0 without a project) and shows it on the three buttons;
    // "Delete" makes item 0 current.
    void SetEditMode(uint8_t mode);
    uint8_t GetEditMode() const { return curMode; }

    int32_t curTile = -1;
    int32_t curSpr = -1;
    int32_t curGroup = -1;
    uint8_t curMode = kModeNone;
    // The pane's pixels, as the last RefreshTiles left them.
    Surface hDrawTiles;

private:
    // The pane's rectangle in main-window client pixels.
    Rect PaneRect() const;
    // Whole tiles that fit the pane across and down at the zoom; 0 without a tile size.
    int Columns() const;
    int Rows() const;
    // A tile's size in the pane, in pixels.
    int CellWidth() const { return project_.tileHeader.width * zoom_; }
    int CellHeight() const { return project_.tileHeader.height * zoom_; }

    const Project& project_;
    Port& port_;
    TilePaneHost& host_;
    const Configuration& config_;
    const TileImages& tiles_;
    const SpriteImage& sprites_;
    const GroupLibrary& groups_;
    PropTile& prop_;
    int zoom_ = 1;
};

}  // namespace qnm
