#pragma once
// The tile-pane tab strip (control 32772): which library the tile pane lists and what a click
// on the map puts down. A change also re-sets the menu items and mode buttons of that list.

#include "document/project.h"
#include "platform/port.h"
#include "shell/pane_host.h"
#include "shell/tab_map.h"

namespace qnm {

// Tile-pane tab indices.
enum TileTab : int { kTileTabTiles = 0, kTileTabSprites = 1, kTileTabGroups = 2 };

class TabTile {
public:
    // Everything passed in outlives the strip; the map strip is moved back to tab 0 when a
    // library other than the tiles is shown during a group edit.
    TabTile(const Project& project, Port& port, PaneHost& host, TabMap& tabMap)
        : project_(project), port_(port), host_(host), tabMap_(tabMap) {}

    // Start-up: "Tiles", "Sprites" and "Groups" (the first selected), then the layout.
    void InitTabTile();
    // Puts the strip at the bottom of the left column, keeping its height.
    void ResizeTabTile();
    // A selection change from this strip: Adjust_TabTile, then the tile pane is reset.
    // Anything from another control, or another code, is ignored.
    void NotifyTabTile(int from, int code);
    // The selected tab, -1 when none.
    int CurrentTabTile() const;
    // Selects tab index from code and runs the reaction a click runs.
    void SetCurrentTabTile(int index);
    // The menu items 8212 to 8219 and the three mode buttons for the selected tab.
    void Adjust_TabTile();
    // The strip's rectangle in main-window client pixels.
    Rect GetTabTileRect() const;

private:
    const Project& project_;
    Port& port_;
    PaneHost& host_;
    TabMap& tabMap_;
};

}  // namespace qnm
