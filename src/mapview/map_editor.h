#pragma once
// Clicks and drags on the map view: putting down and erasing tiles, objects and group cells,
// stamping groups, picking a tile into the tile pane, the map's pop-up menu and the toggles
// of the Options menu. Every change goes through MapEdits and redraws only the cells
// it wrote.

#include <cstdint>
#include <optional>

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
    // Plain click at (x, y) in main-window client pixels; 1 when it edited or picked, 0
    // otherwise. It starts a drag there.
    int EditMap(int x, int y);
    // A drag step to (x, y), main-window client pixels, with the button held since EditMap:
    // painting and erasing (tiles, group cells, sprites) reach every cell on the straight line
    // from the cell of the last position to this one, each cell once and through the same door
    // as a click; stamps and picks act at this position's cell only. Without a last position
    // (the drag started or went outside the view) it is a click. 1 when a cell was edited or
    // picked.
    int DragMap(int x, int y);
    // The drag ends (button up, or the pointer left the view): the next step starts afresh.
    void EndDrag() { dragFrom_.reset(); }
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
    // "Priority" (8228): the console's priority bit for later put-downs, checked like the
    // flips; nothing is redrawn.
    void Toggle_Priority();
    // "Show Priority" (8230): marks the cells of high priority on the map, redrawn at once.
    void Toggle_ShowPriority();

    // The flip bits of the flip toggles (1 left-right, 2 top-bottom): what a tile put down now gets.
    uint8_t PutDownFlips() const;
    // The flip bits and the priority bit (4) of the toggles: the attribute byte of a tile put
    // down now.
    uint8_t PutDownAttr() const;

    // Flip and priority toggles for later put-downs: 0 off, -1 on.
    int32_t bHFlip = 0;
    int32_t bVFlip = 0;
    int32_t bPriority = 0;

    struct CellHit {
        bool accepted = false;
        int64_t column = 0;
        int64_t row = 0;
    };
    // The extent cell under a point in main-window client pixels, accepted only inside the
    // extent (the map, or the edited group on "Group Edit"); the caller knows it is in the view.
    CellHit CellUnder(int x, int y) const;

private:
    // What a click paints or erases cell by cell under the present tabs and mode; a click that
    // picks, stamps or does nothing has none.
    struct Brush {
        enum class Target { None, MapTile, GroupCell, Sprite } target = Target::None;
        Layer layer = Layer::FieldB;
        int group = -1;
        uint16_t value = 0;
        uint8_t attr = 0;  // flips and priority
    };
    Brush PaintBrush() const;
    int PaintAt(int x, int y);
    // Puts the brush on one cell of the extent through its door and redraws what changed; 1
    // when the cell is in the extent.
    int PaintCell(const Brush& brush, int64_t column, int64_t row);
    // The attribute byte a put-down of value gets: 0 for the empty tile.
    uint8_t AttrBits(int value) const;

    Project& project_;
    Port& port_;
    MapViewHost& host_;
    MapView& view_;
    MapEdits edits_;
    // The cell of the drag's last position, in cells of the extent (it may lie beyond it).
    std::optional<Point> dragFrom_;
};

}  // namespace qnm
