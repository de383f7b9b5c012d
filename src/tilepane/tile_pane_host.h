#pragma once
// What the tile pane and the libraries need from the shell above them: the tile-pane tab strip
// and scroll bar, the map tab strip for group edits, the map redraw after a delete and the
// command table for the pane's pop-up menus. The Editor implements it by forwarding.

#include <cstdint>

#include "platform/surface.h"

namespace qnm {

class TilePaneHost {
public:
    virtual ~TilePaneHost() = default;

    // Selected tile-pane tab: 0 "Tiles", 1 "Sprites", 2 "Groups".
    virtual int CurrentTabTile() const = 0;
    // Selects a tab from code and runs the reaction a click runs.
    virtual void SetCurrentTabTile(int index) = 0;
    virtual void SetCurrentTabMap(int index) = 0;
    // Adds the "Group Edit" map tab (once) and takes the tile pane's selected group.
    virtual void Show_GroupTab() = 0;
    // Re-sets the menu items and mode buttons of the shown tile-pane tab (after its library
    // changed).
    virtual void Adjust_TabTile() = 0;

    // The tile-pane scroll bar: its rectangle in main-window client pixels, its range for a
    // grid of columns x rows tiles ((0, 0) disables it), and the index of the first tile shown.
    virtual Rect GetScrollTileRect() const = 0;
    virtual void SetScrollTile(int columns, int rows) = 0;
    virtual int GetScrollTile() const = 0;

    // The flip bits (1 left-right, 2 top-bottom) the next tile put down on the map gets.
    virtual uint8_t PaintFlips() const = 0;

    // Redraws every layer of the map view; with show != 0 also repaints it.
    virtual void RedrawMap(int show) = 0;
    // Runs a command chosen in one of the tile pane's pop-up menus, as the menu bar would.
    virtual void RunTileCommand(int id) = 0;
};

}  // namespace qnm
