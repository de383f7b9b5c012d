#pragma once
// The geometry of the main window's panes in main-window client pixels: where the window
// template puts each control, and the rectangle each layout step gives it from the client
// size W x H and the scroll-bar thickness S. The left column (tile pane, buttons, pop-up) is
// 220 pixels wide; the tile pane's column starts 300 pixels down.

#include "platform/port.h"
#include "platform/surface.h"

namespace qnm {

class PaneLayout {
public:
    static constexpr int kLeftColumn = 220;  // width of the left column
    static constexpr int kTilePaneTop = 300;  // top of the tile-pane scroll bar

    // The template's rectangle of a main-window control, in pixels (dialog units of the
    // window's 8-point font converted at 6 x 13 pixels per 4 x 8 units); empty for other ids.
    static Rect TemplateRect(int controlId);
    // Puts every main-window control at its template rectangle, as creating the window does.
    static void PlaceTemplate(Port& port);

    // Map tab strip: from 220 to W, top and bottom kept. Nothing when W is left of its left.
    static Rect TabMap(const Rect& current, int clientWidth);
    // Tile-pane tab strip at the bottom of the left column, never above 300 + 3 S.
    static Rect TabTile(const Rect& current, int clientHeight, int s);
    // Map scroll bars, from the map tab strip's rectangle.
    static Rect ScrollMapV(const Rect& tabMap, Point client, int s);
    static Rect ScrollMapH(Point client, int s);
    // Tile-pane scroll bar, from the tile-pane tab strip's rectangle.
    static Rect ScrollTile(const Rect& tabTile, int s);
};

}  // namespace qnm
