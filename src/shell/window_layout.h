#pragma once
// Where the main window's parts lie, in client pixels: the map's tab strip, scroll bars and
// view on the right, the tile pane with its tab strip and scroll bar at the bottom left, the
// five mode buttons and the properties pop-up at the top left. The parts start at the places
// the window's first design gives them and follow the client area's size, each placed from the
// client size W x H, the scroll-bar thickness S, the left column's width L and the parts placed
// before it. The left column is 220 pixels wide at first and grows by its splitter, a strip
// between it and the map; the tile pane's column starts 300 pixels down. While the overview is
// shown it takes a column of its own along the right edge, and the map's parts end left of it.

#include <array>

#include "platform/surface.h"

namespace qnm {

enum class Part : int {
    MapTabs,       // the map tab strip
    MapScrollV,    // the map's vertical scroll bar
    MapScrollH,    // the map's horizontal scroll bar
    MapView,       // the map view
    PaneTabs,      // the tile-pane tab strip
    PaneScroll,    // the tile pane's scroll bar
    TilePane,      // the tile pane
    InfoButton,    // the five mode buttons, in one row
    EditButton,
    DeleteButton,
    SelectButton,
    FillButton,
    Popup,         // the properties pop-up, and inside it (in client pixels too):
    PopupView,     //   the enlarged item,
    PopupUpDown,   //   the up-down arrows,
    PopupLabel,    //   the item's number
    Overview,      // the overview panel along the right edge (empty while hidden)
    Splitter,      // the strip between the left column and the map that sets the column's width
    Count,
};

class WindowLayout {
public:
    static constexpr int kLeftColumn = 220;   // width of the left column at first, and at least
    static constexpr int kSplitterWidth = 5;  // the splitter's strip, right of the column
    // The map keeps at least this much of the client's width (tab strip, view and bar) when
    // the left column grows.
    static constexpr int kSmallestMapWidth = 120;
    static constexpr int kTilePaneTop = 300;  // top of the tile-pane scroll bar
    static constexpr int kOverviewWidth = 200;  // width of the overview's column, room allowing
    // The smallest window a person can drag its edges to, outer size in pixels.
    static constexpr Point kSmallestWindow{220, 300};
    // The mode buttons' row: five buttons this wide, this far apart, from the left edge.
    static constexpr int kButtonWidth = 40;
    static constexpr int kButtonStep = 43;
    static constexpr int kFirstButtonLeft = 4;

    // Every part at its first place.
    WindowLayout();

    // The client area is now client pixels large with scroll bars s pixels thick, a left
    // column leftColumn pixels wide (kept between kLeftColumn and what leaves the map
    // kSmallestMapWidth) and the overview shown or not: every part is placed again, in the
    // order in which each reads the ones before it. The overview's column is kOverviewWidth
    // wide, less where the client leaves the map's parts too little room (they keep the width
    // of four bars).
    void Place(Point client, int s, int leftColumn = kLeftColumn, bool overview = false);
    // The width the left column was placed at, and where the map's parts start.
    int LeftColumn() const { return leftColumn_; }
    int MapLeft() const { return leftColumn_ + kSplitterWidth; }
    // The widest the left column can be in a client that wide.
    static int WidestLeftColumn(int clientWidth);
    const Rect& operator[](Part part) const { return rects_[size_t(part)]; }
    // The client size the parts were last placed for.
    Point Client() const { return client_; }

    // The first place of a part: the window's design in dialog units of its 8-point font,
    // converted at 6 x 13 pixels per 4 x 8 units.
    static Rect FirstPlace(Part part);

private:
    std::array<Rect, size_t(Part::Count)> rects_{};
    Point client_{782, 566};
    int leftColumn_ = kLeftColumn;
};

}  // namespace qnm
