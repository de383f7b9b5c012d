#pragma once
// Everything the person has chosen while editing: which map tab and tile-pane tab are shown,
// the current tile, sprite and group, the edit mode, the flips and priority the next paint
// puts down, the zoom and the marks over the map, where the map and the tile pane are
// scrolled, and the open gesture. The views read it; only the editor's intents change it,
// and every change is published on the project's change feed with the fields it touched.

#include <cstdint>
#include <optional>

#include "editing/tabs.h"
#include "platform/surface.h"

namespace qnm {

// The fields of the editing state, as a change report names them.
enum StateField : uint32_t {
    kStateMapTab = 1u << 0,      // mapTab, editedGroup (and so the map tab strip's items)
    kStatePaneTab = 1u << 1,     // paneTab
    kStateItem = 1u << 2,        // currentTile, currentSprite, currentGroup
    kStateMode = 1u << 3,        // mode
    kStateBrush = 1u << 4,       // hFlip, vFlip, priority
    kStateZoom = 1u << 5,        // zoom
    kStateMarks = 1u << 6,       // grid, showPriority
    kStateScroll = 1u << 7,      // scroll
    kStatePane = 1u << 8,        // paneFirst, paneZoom
    kStateSize = 1u << 9,        // the window's size: the panes were laid out again
    kStateRecent = 1u << 10,     // the recent projects' list (shown in the File menu)
    kStateGesture = 1u << 11,    // a gesture opened or closed (Undo and Redo wait for its end)
    kStateOverview = 1u << 12,   // overview: the panel shown or hidden (the panes were laid out again)
    kStateAll = (1u << 13) - 1,
};

struct EditingState {
    // --- what is shown ---
    MapTab mapTab = MapTab::Combined;
    // The group shown on "Group Edit"; -1 while no group is edited (the tab is then absent).
    int editedGroup = -1;
    PaneTab paneTab = PaneTab::Tiles;

    // --- what a click puts down ---
    // The current item of each tile-pane tab; -1 for none.
    int currentTile = -1;
    int currentSprite = -1;
    int currentGroup = -1;
    EditMode mode = EditMode::None;
    // The mirror and priority bits the next tile put down gets.
    bool hFlip = false;
    bool vFlip = false;
    bool priority = false;

    // --- how the map is shown ---
    // 1 to 4: 1 and 2 are the work surface's own zoom, 3 and 4 enlarge the zoom-2 surface.
    int zoom = 1;
    bool grid = false;
    bool showPriority = false;
    // The map cell at the view's top-left corner (column, row of the shown extent).
    Point scroll;
    // The overview panel is shown at the right of the window.
    bool overview = false;

    // --- how the tile pane is shown ---
    // The tile in the pane's top-left cell (a multiple of the pane's columns).
    int paneFirst = 0;
    // How many times the pane enlarges its tiles, 1 to 4.
    int paneZoom = 1;

    // --- the open gesture ---
    // The cell of the drag's last position, in cells of the extent (it may lie beyond it);
    // nothing before the first cell of a gesture or once the drag left the view.
    std::optional<Point> strokeFrom;

    // The current item of the shown tile-pane tab, -1 for none.
    int CurrentItem() const {
        switch (paneTab) {
            case PaneTab::Tiles: return currentTile;
            case PaneTab::Sprites: return currentSprite;
            case PaneTab::Groups: return currentGroup;
        }
        return -1;
    }
    int& CurrentItemRef() {
        switch (paneTab) {
            case PaneTab::Sprites: return currentSprite;
            case PaneTab::Groups: return currentGroup;
            case PaneTab::Tiles: break;
        }
        return currentTile;
    }
    // The flip bits (1 left-right, 2 top-bottom) of the next tile put down.
    uint8_t PaintFlips() const { return uint8_t((hFlip ? 1 : 0) | (vFlip ? 2 : 0)); }
    // The flip bits and the priority bit (4): the attribute byte of the next tile put down.
    uint8_t PaintAttr() const { return uint8_t(PaintFlips() | (priority ? 4 : 0)); }
    // The work surface's own zoom, 1 or 2.
    uint8_t SurfaceZoom() const { return zoom == 1 ? 1 : 2; }
};

}  // namespace qnm
