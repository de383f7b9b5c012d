#pragma once
// The mouse wheel over the two views. Over the map: the wheel scrolls vertically, with Shift
// (or a sideways wheel) horizontally, three cells a notch; with Ctrl it zooms one level a notch
// about the pointer, keeping the cell under it where it is as far as whole-cell scrolling
// allows. Over the tile pane: the wheel scrolls a row of tiles a notch; with Ctrl it enlarges
// or shrinks the tiles, and the choice is kept in the settings.

#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "platform/port.h"
#include "settings/settings.h"
#include "shell/scroll_bars.h"
#include "tilepane/tile_pane.h"

namespace qnm {

class MouseWheel {
public:
    // Everything passed in outlives the wheel.
    MouseWheel(Port& port, MapView& view, MapEditor& editor, TilePane& pane, ScrollBars& bars, Settings& settings);

    // A turn at (x, y), main-window client pixels: delta in eighths of a degree (120 a notch,
    // positive away from the person, turns smaller than a notch add up), horizontal for a
    // sideways wheel, keys the kMk* states. Elsewhere than over a view it does nothing.
    void OnWheel(unsigned keys, int x, int y, int delta, bool horizontal);
    // Zooms the map to level (1 to 4, clamped) about (x, y) in main-window client pixels.
    void ZoomMapAt(int x, int y, int level);

    // Cells scrolled by one notch of the wheel.
    static constexpr int kCellsPerNotch = 3;

private:
    Port& port_;
    MapView& view_;
    MapEditor& editor_;
    TilePane& pane_;
    ScrollBars& bars_;
    Settings& settings_;
    int remainder_[2] = {0, 0};  // vertical, horizontal: the part of a notch not acted on yet
};

}  // namespace qnm
