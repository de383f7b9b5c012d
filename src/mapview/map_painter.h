#pragma once
// The map's layer painters: what a picture of the map shows (a tab's layers, or an edited
// group, at a zoom, with the grid and the priority marks over them), painted into any part of a
// surface of that picture. The window's view, the bitmap files and the command line's render
// draw with the same painters, so they show the same pixels.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/model/project.h"
#include "editing/tabs.h"
#include "mapview/console_painter.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"
#include "settings/value_names.h"

namespace qnm {

// A picture's size in pixels, wide enough for any map before a writer checks its format.
struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};

// What a picture of the map shows. Plain values, so a picture can be drawn with no window.
struct MapScene {
    MapTab tab = MapTab::Combined;
    int group = -1;             // the group shown on MapTab::GroupEdit; -1 for none
    uint8_t zoom = 1;           // 1 or 2: each tile pixel is a zoom x zoom block
    bool grid = false;          // lines on the cell borders
    bool showPriority = false;  // a triangle on each cell of high priority
    // On the Field B, Field A and Sprites tabs the other two layers are drawn too, dimmed
    // (DimmedColour), in their order on the console: Field B, then Field A, then the sprites,
    // so the painted layer is seen among the others.
    bool otherLayers = false;
    uint32_t markColour = Rgb(255, 0, 0);  // the grid's and the marks' colour, 0xFFRRGGBB
    // On the combined, Field B and Field A tabs the cells as the console shows them (see
    // console_painter.h), cells whose tile the ROM can't load hatched in the mark colour;
    // the grid and the marks over them. No effect on the other tabs.
    bool console = false;
    // The names and colours the Flags and Specials tabs show values in; null: each value's
    // derived colour.
    const ValueNames* values = nullptr;
    // Whether the console picture is drawn for this scene.
    bool ShowsConsole() const { return console && ShowsTileLayers(tab); }
};

// A pixel of a dimmed layer: colour half-way to the background, each channel (c + b) / 2
// rounded down.
constexpr uint32_t DimmedColour(uint32_t colour, uint32_t background) {
    return 0xFF000000u | ((((colour & 0xFEFEFEu) + (background & 0xFEFEFEu)) >> 1) +
                          (colour & background & 0x010101u));
}

// Whether the scene shows a layer: its own tab, the combined tab, another layer's tab with the
// other layers shown, or a values tab (Flags, Specials: the combined picture, dimmed); and
// whether it is shown dimmed.
bool ShowsLayer(const MapScene& scene, MapTab layer);
bool DimsLayer(const MapScene& scene, MapTab layer);

class MapPainter {
public:
    // Everything passed in outlives the painter. Objects are drawn from the pictures the
    // object store keeps, so painting only reads and may run on several threads at once.
    MapPainter(const Project& project, const TileImages& tiles);

    // The extent of the scene in cells: the map, or the group's size on "Group Edit" (0 x 0
    // for a group the store does not hold).
    Point Extent(const MapScene& scene) const;
    // A cell's size in pixels of the picture.
    int CellWidth(const MapScene& scene) const { return project_.tileHeader.width * scene.zoom; }
    int CellHeight(const MapScene& scene) const { return project_.tileHeader.height * scene.zoom; }
    // The whole picture's size (0 x 0 without a project).
    PictureSize Picture(const MapScene& scene) const;

    // Paints every layer of the scene into the pixels of clip of dc, a surface whose (0, 0) is
    // the picture's (0, 0) (or a band: see Surface). Every pixel of clip is written.
    void Paint(Surface& dc, const Rect& clip, const MapScene& scene) const;
    // The picture pixels that may show something else once the cells of r change (a sprite
    // reaches right and down from its cell, so a change of sprite numbers reaches further),
    // limited to bounds.
    Rect Reach(const Rect& cells, const MapScene& scene, const Rect& bounds, bool spritesChanged = true) const;
    // The colours a picture of the scene can hold, known before drawing: the background, the
    // mark colour while a mark shows, every palette entry a tile uses and every colour of the
    // decoded objects; sorted, each once. Nothing when there are more than limit.
    std::optional<std::vector<uint32_t>> Colours(size_t limit, const MapScene& scene) const;

private:
    // The layer painters, each limited to the pixels of clip. FillBackground leaves out the cells
    // an opaque tile of the scene will cover, and DrawFieldB on the combined tab the cells Field
    // A covers: the result is the same.
    void FillBackground(Surface& dc, const Rect& clip, const MapScene& scene) const;
    // A layer shown dimmed over the tab's own dims what it draws; Paint dims those under it.
    void DrawFieldB(Surface& dc, const Rect& clip, const MapScene& scene) const;
    void DrawFieldA(Surface& dc, const Rect& clip, const MapScene& scene) const;
    void DrawSprites(Surface& dc, const Rect& clip, const MapScene& scene) const;
    void DrawGroup(Surface& dc, const Rect& clip, const MapScene& scene) const;
    // On the Flags and Specials tabs: each cell's value (flags or specials) as its colour over
    // the dimmed picture, 0 left clear, and from zoom 2 its low byte in hex digits.
    void DrawValues(Surface& dc, const Rect& clip, const MapScene& scene) const;
    // A triangle in the mark colour on each cell of high priority, in the top-left corner for
    // Field A (or the group cell) and the bottom-right one for Field B, each tab marking the
    // layers it shows.
    void DrawPriority(Surface& dc, const Rect& clip, const MapScene& scene) const;
    void DrawGrid(Surface& dc, const Rect& clip, const MapScene& scene) const;

    // The console painter's scene for a scene that shows the console picture.
    ConsoleScene ConsoleOf(const MapScene& scene) const;
    // The cells of the extent that the pixels of clip touch.
    Rect CellsOf(const Rect& clip, const MapScene& scene) const;
    bool Drawable(unsigned tile) const;
    // The shown group's cells, or null on another tab or without cells.
    const GroupCell* GroupCells(const MapScene& scene) const;

    const Project& project_;
    const TileImages& tiles_;
};

}  // namespace qnm
