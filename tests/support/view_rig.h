#pragma once
// A map view with its editor over a small project and an editing state of the test's own: a
// test sets what the person chose in `state` and publishes the fields it changed (Changed), as
// the editor's intents do; the view shows on the fake port's map screen.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "editing/editing_state.h"
#include "fake_port.h"
#include "fixtures.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "settings/configuration.h"

namespace qnm::test {

// Palette entry i is (i, 255 - i, i * 7 mod 256); tile t's pixel (x, y) is index
// (t * 16 + y * w + x) mod 256, so every tile and every pixel of it differ.
void MakeTiles(Project& project, uint16_t count, uint16_t w = 8, uint16_t h = 8);
void MakeMap(Project& project, uint32_t width, uint32_t height);
// A group store of the given sizes, cells (tile, attr) given row by row, group after group.
void MakeGroups(Project& project, const std::vector<GroupRecord>& groups, const std::vector<GroupCell>& cells);

// A 4-bit BMP of w x h pixels whose pixel (x, y) (top row first) has colour index
// pick(x, y); colour i of its table is (16 * i, 255 - 16 * i, 100 + i).
// A 4-bit BMP whose pixel (x, y) has colour index pick(x, y); its colours are Bmp4Colour(i).
inline std::vector<uint8_t> Bmp4(int w, int h, int (*pick)(int, int)) { return Bmp4File(w, h, pick); }
// Object store with the given BMP files as objects 0, 1, ...
void MakeObjects(Project& project, const std::vector<std::vector<uint8_t>>& bmps);

// The colour of tile t's pixel (x, y) before any mirror, for tiles from MakeTiles.
uint32_t TilePixel(const Project& project, int t, int x, int y);

struct ViewRig {
    ViewRig();
    // Builds the tile images and draws the view for the project as it stands, as the window
    // does when it shows the map.
    void Open();
    // Publishes that the editing-state fields changed, as the editor's intents do.
    void Changed(uint32_t fields);
    // Main-window client pixel of the centre of extent cell (column, row) with no scrolling.
    Point CellCentre(int column, int row) const;
    // The scroll position as the editor keeps it: inside the range the view allows.
    void ClampScroll();
    // ClampScroll, telling kStateScroll when it moved the scroll and 0 otherwise.
    uint32_t ClampedScroll();

    // Choices made as the editor's intents make them: the state set, the fields published, and
    // a view that is to be drawn again drawn at once, as the window shows it.
    // The map tab, with the group edited on "Group Edit".
    void ShowTab(MapTab tab, int editedGroup = -1);
    // The zoom level, 1 to 4; the scroll stays inside the new range.
    void Zoom(int level);
    // An Options toggle: hFlip, vFlip or priority of the next paint, grid, showPriority or
    // showOtherLayers.
    void Toggle(bool EditingState::*option);
    // The map scrolled to (column, row), inside the range.
    void ScrollTo(int column, int row);

    // A click at client pixel p, or with Ctrl a pick, routed as the window routes it: nothing
    // off the view, else the editor acts on the cell there. An item a click or a pick makes
    // current is added to `picked` (the rig has no tile pane to show it). 1 when it acted.
    int ClickAt(Point p);
    int PickAt(Point p);
    std::vector<int> picked;

    // The view ends up at (10, 30) - (330, 270): 320 x 240 pixels.
    static constexpr Rect kViewRect{10, 30, 330, 270};

    Project project;
    FakePort port;
    EditingState state;
    Configuration config;
    TileImages tiles{project, port};
    SpriteImage sprites{project};
    MapView view{project, state, tiles, config};
    History history{project};
    MapEditor editor{project, history, state, view};
};

}  // namespace qnm::test
