#pragma once
// Clicks and drags on the map view: putting down and erasing tiles, objects and group cells,
// stamping groups, picking a tile into the tile pane, the map's pop-up menu and the four
// toggles of the Options menu. Every change goes through MapEdits and redraws only the cells
// it wrote.

#include <cstdint>

#include "document/history.h"
#include "document/map_edits.h"
#include "document/project.h"
#include "mapview/map_view.h"
#include "mapview/map_view_host.h"
#include "platform/port.h"

namespace qnm {

class MapEditor {
public:
    // Everything passed in outlives the editor.
    MapEditor(Project& project, History& history, Port& port, MapViewHost& host, MapView& view);

    // True when a project is open and (x, y), in main-window client pixels, lies in the map
    // view's rectangle (left and top edges inside, right and bottom outside).
    bool InsideMap(int x, int y) const;
    // Ctrl+click at (x, y) in main-window client pixels: picks a tile into the tile pane.
    // 1 when a tile was picked, 0 otherwise.
    int SelectMap(int x, int y);
    // Plain click or drag step at (x, y) in main-window client pixels; 1 when it edited or
    // picked, 0 otherwise.
    int EditMap(int x, int y);
    int SelectMapTile(int x, int y);
    int SelectMapGroup(int x, int y);
    int EditMapTile(int x, int y);
    int EditGroupTile(int x, int y);
    int EditMapSprite(int x, int y);
    int EditMapGroup(int x, int y);
    // Shows the map's pop-up menu at (x, y) in screen pixels and runs the chosen command
    // through the host; 1 when shown.
    int PopUpMap(int x, int y);

    // The Options menu toggles (commands 8229, 8227, 8225, 8226) with their check marks. The
    // zoom toggle goes from level 1 to 2 and from any higher level back to 1.
    void Toggle_Zoom();
    // Any zoom level, 1 to 4 (clamped), with the check mark of "Zoom x2" on above level 1.
    void SetZoomLevel(int level);
    void Toggle_Grid();
    void Toggle_VFlip();
    void Toggle_HFlip();

    // The flip bits of the flip toggles (1 left-right, 2 top-bottom): what a tile put down now gets.
    uint8_t PutDownFlips() const;

    // Flip toggles for later put-downs: 0 off, -1 on.
    int32_t bHFlip = 0;
    int32_t bVFlip = 0;

    struct CellHit {
        bool accepted = false;
        int64_t column = 0;
        int64_t row = 0;
    };
    // The extent cell under a point in main-window client pixels, accepted only inside the
    // extent (the map, or the edited group on "Group Edit"); the caller knows it is in the view.
    CellHit CellUnder(int x, int y) const;

private:
    uint8_t FlipBits(int value) const;

    Project& project_;
    Port& port_;
    MapViewHost& host_;
    MapView& view_;
    MapEdits edits_;
};

}  // namespace qnm
