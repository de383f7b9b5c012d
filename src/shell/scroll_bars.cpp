/*
 * Keeps the scroll state of the map's two bars and the tile pane's bar, and passes each change on
 * to the control and the view. The SetScroll methods set a range and pull the position back into
 * it, without telling the host. The scroll actions work out a step, let MoveTo clamp and store the
 * new position and send it to the port, then have the host move or redraw its view. A range of 0
 * marks a bar as disabled, and the actions return early on it.
 */
#include "shell/scroll_bars.h"

#include "platform/ids.h"
#include "shell/input_codes.h"
#include "shell/pane_layout.h"

namespace qnm {
namespace {
constexpr int kMapPage = 4;
}  // namespace

// Clears only the copies here; the controls receive a range with the next SetScrollMapH and
// SetScrollMapV.
void ScrollBars::InitScrollMap() {
    siMapH = {};
    siMapV = {};
    ResizeScrollMap();
}

void ScrollBars::InitScrollTile() {
    siTile = {};
    ResizeScrollTile();
}

void ScrollBars::ResizeScrollMap() {
    const int s = port_.ScrollBarThickness();
    const Point client = port_.ClientSize();
    port_.SetControlRect(kScrollMapV, PaneLayout::ScrollMapV(port_.Control(kTabMap).rect, client, s));
    port_.SetControlRect(kScrollMapH, PaneLayout::ScrollMapH(client, s));
}

void ScrollBars::ResizeScrollTile() {
    port_.SetControlRect(kScrollTile,
                         PaneLayout::ScrollTile(port_.Control(kTabTile).rect, port_.ScrollBarThickness()));
}

void ScrollBars::SetScrollMap(ScrollInfo& info, int id, int maximum) {
    if (maximum > 0) {
        info.minimum = 0;
        info.maximum = maximum;
        info.page = kMapPage;
        if (info.position > maximum) info.position = maximum;
        info.arrowsEnabled = true;
    } else {
        // The bar stays visible with both arrows disabled.
        info = {};
    }
    port_.SetScrollInfo(id, info);
}

void ScrollBars::SetScrollMapH(int maximum) { SetScrollMap(siMapH, kScrollMapH, maximum); }
void ScrollBars::SetScrollMapV(int maximum) { SetScrollMap(siMapV, kScrollMapV, maximum); }

// Gives a step relative to the current position, even for the thumb, whose code carries an
// absolute one: from 10, a thumb at 25 gives 15, and the caller's addition lands on 25. Unlisted
// codes give 0.
int ScrollBars::MapStep(const ScrollInfo& info, int code, int position) {
    switch (code) {
        case kSbLineUp: return -1;
        case kSbLineDown: return 1;
        case kSbPageUp: return -info.page;
        case kSbPageDown: return info.page;
        case kSbThumbPosition:
        case kSbThumbTrack: return position - info.position;
        default: return 0;
    }
}

void ScrollBars::MoveTo(ScrollInfo& info, int id, int position) {
    if (position > info.maximum) position = info.maximum;
    if (position < info.minimum) position = info.minimum;
    info.position = position;
    port_.SetScrollInfo(id, info);
}

void ScrollBars::ScrollMapH(int code, int position, int bar) {
    if (bar != kScrollMapH || siMapH.maximum == 0) return;
    const int before = siMapH.position;
    MoveTo(siMapH, kScrollMapH, siMapH.position + MapStep(siMapH, code, position));
    // The host gets the distance really moved, after clamping: with a maximum of 10, a page down
    // from 9 asks for 13, stops at 10 and scrolls the map by 1. At the end of the range nothing is
    // sent.
    if (siMapH.position != before) host_.ScrollMap(siMapH.position - before, 0);
}

void ScrollBars::ScrollMapV(int code, int position, int bar) {
    if (bar != kScrollMapV || siMapV.maximum == 0) return;
    const int before = siMapV.position;
    MoveTo(siMapV, kScrollMapV, siMapV.position + MapStep(siMapV, code, position));
    if (siMapV.position != before) host_.ScrollMap(0, siMapV.position - before);
}

void ScrollBars::SetScrollTile(int columns, int rows) {
    int64_t maximum = 0;
    if (project_.IsOpen() && columns != 0) {
        const int64_t count = project_.tileHeader.count;
        // Rounds up so a partly filled last row counts. With 100 tiles, 8 columns and 5 rows shown
        // there are 13 rows, and the maximum is (13 - 5) * 8 = 64, the first tile of row 8. When
        // every row fits, the result is 0 or less and the bar is disabled.
        const int64_t allRows = (count + columns - 1) / columns;
        maximum = (allRows - rows) * columns;
    }
    if (maximum > 0) {
        siTile.minimum = 0;
        siTile.maximum = int(maximum);
        // The page is one row of tiles; ScrollTile uses it as its step and ScrollTileTo to find
        // where a row starts.
        siTile.page = columns;
        if (siTile.position > siTile.maximum) siTile.position = siTile.maximum;
        siTile.arrowsEnabled = true;
    } else {
        siTile = {};
    }
    port_.SetScrollInfo(kScrollTile, siTile);
}

void ScrollBars::ScrollTile(int code, int, int bar) {
    if (bar != kScrollTile || siTile.maximum == 0) return;
    int step = 0;
    if (code == kSbLineUp || code == kSbPageUp) step = -siTile.page;
    if (code == kSbLineDown || code == kSbPageDown) step = siTile.page;
    // With a thumb code the step is still 0, so this sends the stored position to the control
    // again.
    MoveTo(siTile, kScrollTile, siTile.position + step);
    host_.ShowTiles();
}

void ScrollBars::ScrollTileTo(int index) {
    if (siTile.maximum == 0 || siTile.page <= 0 || index < 0) return;
    // Rounds down to the start of the row: with a page of 8, index 29 gives 24. MoveTo then holds
    // it to the maximum, so a tile in the last rows may appear below the top row.
    MoveTo(siTile, kScrollTile, index - index % siTile.page);
    host_.ShowTiles();
}

Rect ScrollBars::GetScrollMapHRect() const { return port_.Control(kScrollMapH).rect; }
Rect ScrollBars::GetScrollMapVRect() const { return port_.Control(kScrollMapV).rect; }
Rect ScrollBars::GetScrollTileRect() const { return port_.Control(kScrollTile).rect; }

}  // namespace qnm
