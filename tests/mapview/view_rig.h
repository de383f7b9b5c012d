#pragma once
// A map view with its editor over a small project, driven through a fake host that stands in
// for the tab strips, scroll bars and tile pane.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "document/project.h"
#include "fake_port.h"
#include "fixtures.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "mapview/map_view_host.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "settings/configuration.h"

namespace qnm::test {

class FakeHost : public MapViewHost {
public:
    int CurrentTabMap() const override { return tabMap; }
    int CurrentTabTile() const override { return tabTile; }
    int GetCurTile() const override { return curTile; }
    int GetEditMode() const override { return mode; }
    void InitDrawTilesEdit(int index) override { picked.push_back(index); }
    int GetScrollMapH() const override { return scrollH; }
    int GetScrollMapV() const override { return scrollV; }
    // Like the scroll bar: the range changes and the position is clamped into it.
    void SetScrollMapH(int max) override {
        maxH = max;
        scrollH = std::max(0, std::min(scrollH, max));
    }
    void SetScrollMapV(int max) override {
        maxV = max;
        scrollV = std::max(0, std::min(scrollV, max));
    }
    int Get_EditGroup() const override { return editGroup; }
    Rect GetTabMapRect() const override { return tabRect; }
    Rect GetScrollMapVRect() const override { return barRect; }
    void RunMapCommand(int id) override { commands.push_back(id); }

    int tabMap = 0, tabTile = 0, curTile = -1, mode = 0;
    int scrollH = 0, scrollV = 0, maxH = -1, maxV = -1;
    int editGroup = -1;
    // The view ends up at (10, 30) - (330, 270): 320 x 240 pixels.
    Rect tabRect{10, 8, 400, 30};
    Rect barRect{330, 30, 347, 270};
    std::vector<int> picked;
    std::vector<int> commands;
};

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
    // Builds the tile images and the work surface for the project as it stands, as the window
    // does when it shows the map.
    void Open();
    // Main-window client pixel of the centre of extent cell (column, row) with no scrolling.
    Point CellCentre(int column, int row) const;

    Project project;
    FakePort port;
    FakeHost host;
    Configuration config;
    TileImages tiles{project, port};
    SpriteImage sprites{project};
    MapView view{project, port, host, tiles, sprites, config};
    History history{project};
    MapEditor editor{project, history, port, host, view};
};

}  // namespace qnm::test
