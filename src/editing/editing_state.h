#pragma once
// Everything the person has chosen while editing: which map tab and tile-pane tab are shown,
// the current tile, sprite and group, the edit mode, the flips and priority the next paint
// puts down, the zoom and the marks over the map, where the map and the tile pane are
// scrolled, the selected cells, the paste floating over the map and the brush's preview, and
// the open gesture. The views read it; only the editor's intents change it, and every change
// is published on the project's change feed with the fields it touched.

#include <cstdint>
#include <memory>
#include <optional>

#include "document/model/cell_set.h"
#include "document/model/region.h"
#include "editing/tabs.h"
#include "platform/surface.h"

namespace qnm {

class ReadyPaste;  // document/history/region_edits.h

// The fields of the editing state, as a change report names them.
enum StateField : uint32_t {
    kStateMapTab = 1u << 0,      // mapTab, editedGroup (and so the map tab strip's items)
    kStatePaneTab = 1u << 1,     // paneTab
    kStateItem = 1u << 2,        // currentTile, currentSprite, currentGroup
    kStateMode = 1u << 3,        // mode
    kStateBrush = 1u << 4,       // hFlip, vFlip, priority
    kStateZoom = 1u << 5,        // zoom
    kStateMarks = 1u << 6,       // grid, showPriority, showOtherLayers
    kStateScroll = 1u << 7,      // scroll
    kStatePane = 1u << 8,        // paneFirst, paneZoom
    kStateSize = 1u << 9,        // the window's size or leftColumn: the panes were laid out again
    kStateRecent = 1u << 10,     // the recent projects' list (shown in the File menu)
    kStateGesture = 1u << 11,    // a gesture opened or closed (Undo and Redo wait for its end)
    kStateOverview = 1u << 12,   // overview: the panel shown or hidden (the panes were laid out again)
    kStateSelection = 1u << 13,  // selection
    kStateFloat = 1u << 14,      // floating, preview
    kStateOptions = 1u << 15,    // what else the menus follow: the options they check (Contiguous,
                                 // Match Flips) and whether the clipboard holds cells
    kStateConsole = 1u << 16,    // consoleView
    kStateFrame = 1u << 17,      // screenFrame, framePinned
    kStateFramePlace = 1u << 18, // frameCell: the frame moved with the pointer
    kStateValue = 1u << 19,      // currentValue
    kStateAll = (1u << 20) - 1,
};

// A paste that floats over the map until a click puts it down: the clipboard's region as it
// will be written (mirrored as the person asked), with its top-left cell on a map cell.
struct FloatingPaste {
    std::shared_ptr<const Region> region;
    Point at;  // map cell of the region's top-left cell; the region may reach off the map
    // The region made ready for the layer it floats over, so that putting it down is quick;
    // none when there was no room for it.
    std::shared_ptr<const ReadyPaste> ready = nullptr;
    // The map cells the region covers (some may lie off the map).
    Rect Cells() const {
        return {at.x, at.y, at.x + int(region->width), at.y + int(region->height)};
    }
};

// The screen frame over the map: a rectangle of a console screen's size (or of a plane's).
enum class ScreenFrame : uint8_t { None = 0, H40 = 1, H32 = 2, Plane = 3 };

// The frame's size in console pixels: 320 x 224, 256 x 224, 512 x 256 (64 x 32 cells); 0 x 0
// for none.
constexpr Point ScreenFramePixels(ScreenFrame f) {
    switch (f) {
        case ScreenFrame::H40: return {320, 224};
        case ScreenFrame::H32: return {256, 224};
        case ScreenFrame::Plane: return {512, 256};
        case ScreenFrame::None: break;
    }
    return {0, 0};
}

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
    // The number the Flags and Specials tabs paint and fill with (the "Values" pane's), whichever
    // tile-pane tab is shown; an Info click there picks a cell's number into it.
    uint32_t currentValue = 0;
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
    // The Field B, Field A and Sprites tabs show the other layers dimmed. Off here, the plain
    // picture of each tab; the settings turn it on (their default) when the editor starts.
    bool showOtherLayers = false;
    // The map cell at the view's top-left corner (column, row of the shown extent).
    Point scroll;
    // The overview panel is shown at the right of the window.
    bool overview = false;
    // The map's tile layers are shown as the console shows them (on the combined, Field B and
    // Field A tabs).
    bool consoleView = false;
    // The screen frame shown over the map, whether it stays where it is (pinned) rather than
    // following the pointer, and its top-left map cell.
    ScreenFrame screenFrame = ScreenFrame::None;
    bool framePinned = false;
    Point frameCell;

    // --- how the tile pane is shown ---
    // The tile in the pane's top-left cell (a multiple of the pane's columns).
    int paneFirst = 0;
    // How many times the pane enlarges its tiles, 1 to 4.
    int paneZoom = 1;

    // --- the cells chosen for the region verbs ---
    // The selected cells of the map (a set of its size; empty for none). Not a change of the
    // project: the history and the files know nothing of it.
    CellSet selection;
    // The cell last pressed in Select mode, whose tile Select Same Tile looks for.
    std::optional<Point> selectAnchor;
    // The tile the last pick (Ctrl+click, or a click in Info mode) took; -1 for none.
    int lastPickedTile = -1;
    // The paste that floats over the map, if any.
    std::optional<FloatingPaste> floating;
    // In mode Edit, what a click at the cell under the pointer would put down, floating there
    // as a paste floats: the current tile with the brush's flips and priority, the current
    // sprite, or the current group from its top-left cell (its empty cells left out, as a
    // stamp leaves them). Nothing while a click would put nothing down there, while the
    // button is held, while Ctrl picks and while a paste floats. Never part of the project.
    std::optional<FloatingPaste> preview;

    // --- how the window is laid out ---
    // The width the person gave the left column (the tile pane's) with its splitter, in
    // pixels; the layout keeps what a narrow window allows of it.
    int leftColumn = 220;

    // --- the open gesture ---
    // The cell of the drag's last position, in cells of the extent (it may lie beyond it);
    // nothing before the first cell of a gesture or once the drag left the view.
    std::optional<Point> strokeFrom;

    // The current item of the shown tile-pane tab, -1 for none ("Values" lists no items: its
    // number is currentValue).
    int CurrentItem() const {
        switch (paneTab) {
            case PaneTab::Tiles: return currentTile;
            case PaneTab::Sprites: return currentSprite;
            case PaneTab::Groups: return currentGroup;
            case PaneTab::Values: break;
        }
        return -1;
    }
    // The current item of a tab that lists items (on "Values", the tiles' one, never written
    // there: it lists nothing to choose).
    int& CurrentItemRef() {
        switch (paneTab) {
            case PaneTab::Sprites: return currentSprite;
            case PaneTab::Groups: return currentGroup;
            case PaneTab::Tiles:
            case PaneTab::Values: break;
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
