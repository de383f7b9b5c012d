#pragma once
// The status bar's texts: what lies under the pointer (the map cell with its Field B and
// Field A tiles, their flips and its sprite, the group cell on "Group Edit", or the tile of the
// tile pane's grid), the map's size, the view's zoom and the console budget the map uses (its
// VRAM tiles and the colours of each palette line, as the game export counts them); with
// nothing under the pointer, the project's tile count. The window shows the texts in the parts
// below and repaints a part only when its text changes. Beside them a message tells what became
// of the person's last act where nothing else shows it (a click refused, the files an export
// wrote).

#include <array>
#include <optional>
#include <string>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "export/map_budget.h"
#include "mapview/map_view.h"
#include "tilepane/tile_pane.h"

namespace qnm {

// The status bar's parts, left to right.
enum StatusPart : int {
    kStatusPlace = 0,   // "12, 5" (the cell), "Tile 17" (over the tile pane), or "1024 tiles"
    kStatusFieldB = 1,  // "Field B: 17 H" (or, on "Group Edit", "Tile: 17 V")
    kStatusFieldA = 2,  // "Field A: 0"
    kStatusSprite = 3,  // "Sprite: 2" (on "Flags" and "Specials", "Flags: 4096", "Specials: 7")
    kStatusMapSize = 4, // "Map: 40 x 28"
    kStatusZoom = 5,    // "Zoom: 2"
    kStatusVram = 6,    // "VRAM 312/1535", a warning past the slots
    kStatusColours = 7, // "Colours 15/3/0/0 of 15", a warning while a used tile mixes lines
    kStatusFrame = 8,   // "Frame: 30, 26", the screen frame's top-left cell while it shows
    kStatusParts = 9,
};

class StatusBar {
public:
    // Everything passed in outlives the status bar.
    StatusBar(const Project& project, const EditingState& state, const MapView& view, const TilePane& pane,
              const MapBudget& budget);

    // The pointer is at client (main-window client pixels), or left the window (nothing):
    // every part is set for it.
    void PointerAt(std::optional<Point> client);
    // Sets every part again for the last pointer position, after something under it or the
    // view changed (an edit, a scroll, a zoom, a tab, a project).
    void Refresh();
    // The text of a part as the last refresh set it ("" for a part with nothing to say).
    const std::string& Text(int part) const { return texts_[size_t(part)]; }
    // Whether the part warns (the window shows it in red): the budget past a limit.
    bool Warns(int part) const { return warns_[size_t(part)]; }

    // Shows text as the message until Unsay, or until the map tab, the tile-pane tab or the
    // mode differ from what they are now (the message was about them).
    void Say(std::string text);
    void Unsay() { message_.clear(); }
    // The message, "" for none.
    const std::string& Message() const { return message_; }

private:
    const Project& project_;
    const EditingState& state_;
    const MapView& view_;
    const TilePane& pane_;
    const MapBudget& budget_;
    std::optional<Point> pointer_;
    std::array<std::string, kStatusParts> texts_;  // the texts of the last refresh, by part
    std::array<bool, kStatusParts> warns_{};
    std::string message_;
    // What the message was said under.
    MapTab saidOnMap_ = MapTab::Combined;
    PaneTab saidOnPane_ = PaneTab::Tiles;
    EditMode saidInMode_ = EditMode::None;
};

}  // namespace qnm
