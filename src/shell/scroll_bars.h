#pragma once
// The map's two scroll bars (controls 32769, 32770) and the tile pane's (32774). Each keeps
// its own copy of the bar's state: every position the program uses comes from these copies,
// never from the controls. The map bars count cells of the shown extent, the tile-pane bar
// counts tiles and moves one row of the pane at a time.

#include "document/project.h"
#include "platform/port.h"
#include "shell/pane_host.h"

namespace qnm {

class ScrollBars {
public:
    // Everything passed in outlives the bars.
    ScrollBars(const Project& project, Port& port, PaneHost& host) : project_(project), port_(port), host_(host) {}

    // Start-up: clear the map bars' copies and lay them out; likewise for the tile-pane bar.
    void InitScrollMap();
    void InitScrollTile();
    // Place the bars from the client size and the strips already placed.
    void ResizeScrollMap();
    void ResizeScrollTile();

    // Sets a map bar's range to 0..maximum cells (page 4), keeping the position where it
    // still fits; a maximum of 0 or less disables the arrows and puts the position at 0.
    void SetScrollMapH(int maximum);
    void SetScrollMapV(int maximum);
    // A scroll action on a bar; each ignores every bar but its own and does nothing while its
    // range is 0. The position is clamped to the range and the map view is repainted.
    void ScrollMapH(int code, int position, int bar);
    void ScrollMapV(int code, int position, int bar);
    // The first shown column and row of the map, in cells.
    int GetScrollMapH() const { return siMapH.position; }
    int GetScrollMapV() const { return siMapV.position; }

    // Sets the tile-pane bar's range for a grid of columns x rows tiles: whole rows beyond
    // those shown, counted in tiles; (0, 0) or no open project disables it at position 0.
    void SetScrollTile(int columns, int rows);
    // A scroll action on the tile-pane bar: a line or a page moves one row; the thumb moves
    // nothing. The tile pane is repainted.
    void ScrollTile(int code, int position, int bar);
    // Index of the tile in the pane's top-left cell.
    int GetScrollTile() const { return siTile.position; }
    // Moves the tile-pane bar so that the row holding tile index is the first shown, as far
    // as the range goes; nothing while the range is 0. The tile pane is repainted.
    void ScrollTileTo(int index);

    // The bars' rectangles in main-window client pixels.
    Rect GetScrollMapHRect() const;
    Rect GetScrollMapVRect() const;
    Rect GetScrollTileRect() const;

    ScrollInfo siMapH;
    ScrollInfo siMapV;
    ScrollInfo siTile;

private:
    void SetScrollMap(ScrollInfo& info, int id, int maximum);
    // The change of a map bar's position for a scroll action.
    static int MapStep(const ScrollInfo& info, int code, int position);
    // Clamps position into the record's range, stores it and applies it to control id.
    void MoveTo(ScrollInfo& info, int id, int position);

    const Project& project_;
    Port& port_;
    PaneHost& host_;
};

}  // namespace qnm
