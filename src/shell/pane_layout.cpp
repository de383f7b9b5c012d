/*
 * Works out pane rectangles with plain arithmetic and keeps no state. PlaceTemplate sets the
 * starting rectangles; the other functions derive new ones from the client size. The tab strips
 * come first, because ScrollMapV starts at the map strip's bottom and ScrollTile ends at the tile
 * strip's top.
 */
#include "shell/pane_layout.h"

#include "platform/ids.h"

namespace qnm {
namespace {

// Dialog units to pixels for the template's font, rounded as the dialog manager does.
int ToPixelsX(int du) { return (du * 6 + 2) / 4; }
// Adding half the divisor rounds to nearest: 15 units give (195 + 4) / 8 = 24 pixels.
int ToPixelsY(int du) { return (du * 13 + 4) / 8; }

// Converts the far edges rather than the width and height, so controls that share an edge in units
// share it in pixels.
Rect FromDialogUnits(int x, int y, int w, int h) {
    return {ToPixelsX(x), ToPixelsY(y), ToPixelsX(x + w), ToPixelsY(y + h)};
}

}  // namespace

Rect PaneLayout::TemplateRect(int controlId) {
    switch (controlId) {
        case kTabMap: return FromDialogUnits(141, 0, 250, 15);
        case kScrollMapV: return FromDialogUnits(377, 14, 13, 236);
        case kScrollMapH: return FromDialogUnits(141, 250, 237, 13);
        case kDrawMap: return FromDialogUnits(142, 15, 235, 232);
        case kTabTile: return FromDialogUnits(1, 247, 138, 15);
        case kScrollTile: return FromDialogUnits(127, 132, 13, 113);
        case kDrawTiles: return FromDialogUnits(0, 133, 125, 112);
        case kButtonInfo: return FromDialogUnits(3, 160, 30, 16);
        case kButtonEdit: return FromDialogUnits(52, 160, 30, 16);
        case kButtonDelete: return FromDialogUnits(100, 160, 30, 16);
        default: return {};
    }
}

void PaneLayout::PlaceTemplate(Port& port) {
    for (int id : {kTabMap, kScrollMapV, kScrollMapH, kDrawMap, kTabTile, kScrollTile, kDrawTiles, kButtonInfo,
                   kButtonEdit, kButtonDelete})
        port.SetControlRect(id, TemplateRect(id));
}

Rect PaneLayout::TabMap(const Rect& current, int clientWidth) {
    if (clientWidth < current.left) return current;
    return {kLeftColumn, current.top, clientWidth, current.bottom};
}

Rect PaneLayout::TabTile(const Rect& current, int clientHeight, int s) {
    const int h = current.Height();
    int top = clientHeight - h;
    // With s 16 the limit is 348; in a lower window the strip keeps its height and runs past the
    // client's bottom.
    if (top < kTilePaneTop + 3 * s) top = kTilePaneTop + 3 * s;
    return {current.left, top, kLeftColumn, top + h};
}

Rect PaneLayout::ScrollMapV(const Rect& tabMap, Point client, int s) {
    const int right = client.x < kLeftColumn + s ? kLeftColumn + s : client.x;
    return {right - s, tabMap.bottom, right, client.y - s};
}

Rect PaneLayout::ScrollMapH(Point client, int s) {
    // Keeps the bar at least three thicknesses long: with s 16, right is never below 268.
    const int right = client.x - s > kLeftColumn + 3 * s ? client.x - s : kLeftColumn + 3 * s;
    return {kLeftColumn, client.y - s, right, client.y};
}

Rect PaneLayout::ScrollTile(const Rect& tabTile, int s) {
    return {kLeftColumn - s, kTilePaneTop, kLeftColumn, tabTile.top};
}

}  // namespace qnm
