#pragma once
// What the map view and the map editor need from the panes and the shell above them. The
// Editor implements it by forwarding to the tab strips, the scroll bars, the layout and the
// tile pane, so nothing here depends on a higher module.

#include "platform/surface.h"

namespace qnm {

class MapViewHost {
public:
    virtual ~MapViewHost() = default;

    // Selected map tab: 0 combined, 1 "Field B", 2 "Field A", 3 "Sprites", 4 "Group Edit".
    virtual int CurrentTabMap() const = 0;
    // Selected tile-pane tab: 0 "Tiles", 1 "Sprites", 2 "Groups".
    virtual int CurrentTabTile() const = 0;
    // The selected item of the tile pane's current list; -1 when nothing is selected.
    virtual int GetCurTile() const = 0;
    // Tile-pane edit mode: 0 none, 1 "Info", 2 "Edit", 3 "Delete".
    virtual int GetEditMode() const = 0;
    // Makes index the selected item of the tile pane's current list (the pane ignores an
    // index at or above that list's count), updates the properties pop-up and repaints.
    virtual void InitDrawTilesEdit(int index) = 0;

    // Map scroll positions, in cells of the shown extent: the column and row at the view's
    // top-left corner.
    virtual int GetScrollMapH() const = 0;
    virtual int GetScrollMapV() const = 0;
    // Sets the largest scroll position in cells (0 or less disables the bar) and clamps the
    // position into the new range.
    virtual void SetScrollMapH(int max) = 0;
    virtual void SetScrollMapV(int max) = 0;

    // The group shown on the "Group Edit" tab; -1 when none is edited.
    virtual int Get_EditGroup() const = 0;

    // Rectangles of the neighbouring controls in main-window client pixels, as the layout
    // placed them; the map view fills the space below the map tab strip and left of the map's
    // vertical scroll bar.
    virtual Rect GetTabMapRect() const = 0;
    virtual Rect GetScrollMapVRect() const = 0;

    // Runs a command chosen in the map's pop-up menu as if it came from the menu bar.
    virtual void RunMapCommand(int id) = 0;
};

}  // namespace qnm
