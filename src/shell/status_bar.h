#pragma once
// The status bar's texts: what lies under the pointer (the map cell with its Field B and
// Field A tiles, their flips and its sprite, the group cell on "Group Edit", or the tile of the
// tile pane's grid), the map's size and the view's zoom; with nothing under the pointer, the
// project's tile count. The window shows the texts in the parts below; each part is repainted
// only when its text changes.

#include <array>
#include <optional>
#include <string>

#include "document/project.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "platform/port.h"
#include "tilepane/tile_pane.h"

namespace qnm {

// The status bar's parts, left to right.
enum StatusPart : int {
    kStatusPlace = 0,   // "12, 5" (the cell), "Tile 17" (over the tile pane), or "1024 tiles"
    kStatusFieldB = 1,  // "Field B: 17 H" (or, on "Group Edit", "Tile: 17 V")
    kStatusFieldA = 2,  // "Field A: 0"
    kStatusSprite = 3,  // "Sprite: 2"
    kStatusMapSize = 4, // "Map: 40 x 28"
    kStatusZoom = 5,    // "Zoom: 2"
    kStatusParts = 6,
};

class StatusBar {
public:
    // Everything passed in outlives the status bar.
    StatusBar(const Project& project, Port& port, const MapView& view, const MapEditor& editor, const TilePane& pane,
              const MapViewHost& host);

    // The pointer is at (x, y), main-window client pixels: every part is set for it.
    void PointerAt(int x, int y);
    // The pointer left the window: nothing is under it.
    void PointerGone();
    // Sets every part again for the last pointer position, after something under it or the
    // view changed (an edit, a scroll, a zoom, a tab, a project).
    void Refresh();

private:
    const Project& project_;
    Port& port_;
    const MapView& view_;
    const MapEditor& editor_;
    const TilePane& pane_;
    const MapViewHost& host_;
    std::optional<Point> pointer_;
    std::array<std::string, kStatusParts> texts_;  // the texts of the last refresh, by part
};

}  // namespace qnm
