#pragma once
// What the tab strips and scroll bars ask of the views they drive. The Editor implements it by
// forwarding to the map view and the tile pane.

namespace qnm {

class PaneHost {
public:
    virtual ~PaneHost() = default;
    // Rebuild the map's work surface and scroll ranges for the selected map tab, then redraw.
    virtual void ResetMap(int redraw) = 0;
    // Reset the tile pane for the selected tile-pane tab.
    virtual void ResetTiles() = 0;
    // The selected item of the tile pane's shown list; -1 when none.
    virtual int GetCurTile() const = 0;
    // Repaint the map view or the tile pane from what is already drawn.
    virtual void ShowMap() = 0;
    virtual void ShowTiles() = 0;
    // The map's scroll position moved by columns and rows (cells, positive right and down):
    // what stays in the view moves, and only what comes into it is painted.
    virtual void ScrollMap(int columns, int rows) = 0;
};

}  // namespace qnm
