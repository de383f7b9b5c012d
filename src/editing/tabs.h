#pragma once
// The map tabs, the tile-pane tabs and the edit modes, by the numbers the editor has always
// given them (the tab strips show them in this order, and edit scripts and settings name them).
// Every module that asks which tab or mode is chosen uses these.

#include <cstdint>

namespace qnm {

// What the map view shows and what a click on it changes.
enum class MapTab : int {
    Combined = 0,   // "Field A/Field B/Sprites": every layer, for looking
    FieldB = 1,
    FieldA = 2,
    Sprites = 3,
    Flags = 4,      // each cell's flags word, a number the game gives a meaning (collision...)
    Specials = 5,   // each cell's specials word, likewise
    GroupEdit = 6,  // the edited group's cells; the tab exists only while a group is edited
};
constexpr int kFixedMapTabs = 6;  // the tabs that are always there

// What the tile pane lists, and so what a click on the map puts down. "Values" holds the
// number the Flags and Specials tabs paint.
enum class PaneTab : int { Tiles = 0, Sprites = 1, Groups = 2, Values = 3 };

// What a click on the map does. Select drags out the selection; Fill floods the cells of one
// tile (or fills the selection) with the current item.
enum class EditMode : uint8_t { None = 0, Info = 1, Edit = 2, Delete = 3, Select = 4, Fill = 5 };

// Whether the tab shows the map's cells (as opposed to the sprites alone or a group).
constexpr bool ShowsTileLayers(MapTab t) {
    return t == MapTab::Combined || t == MapTab::FieldB || t == MapTab::FieldA;
}

// Whether the tab shows and edits one of the cells' value words (flags or specials).
constexpr bool ShowsValues(MapTab t) { return t == MapTab::Flags || t == MapTab::Specials; }

}  // namespace qnm
