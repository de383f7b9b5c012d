#pragma once
// What the map view draws over the painters' picture and no file shows: the selection (a light
// tint of the mark colour on the selected cells, a dashed line in the mark colour along its
// edges) and the paste floating over the map (its cells half see-through over what lies
// beneath). Each painter draws the pixels of a clip rectangle of a picture of a scene, so the
// view can draw any part of it again and get the pixels a full redraw gives.

#include <array>
#include <cstdint>
#include <vector>

#include "document/model/cell_set.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/map_painter.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"

namespace qnm {

class OverlayPainter {
public:
    // Everything passed in outlives the painter.
    OverlayPainter(const Project& project, const TileImages& tiles);

    // Tints the selected cells (selection: a set of the map's size) within clip of dc, a picture
    // of scene painted already, and draws the dashed edge along every side of a selected cell
    // whose neighbour there is not selected. The dashes follow the picture's pixels, so any
    // clip draws the same ones.
    void DrawSelection(Surface& dc, const Rect& clip, const MapScene& scene, const CellSet& selection) const;
    // Draws the selected cells of the floating paste within clip, each cell as the layers of the
    // scene's tab would show it (tiles from the region's own pixels and colours; a sprite by the
    // part of its object in its cell; on the Flags and Specials tabs a copy of values by each
    // value's colour and digits; the background where the cell is empty) mixed half and half
    // with the picture beneath, then the parts of its sprites beyond their cells (right and
    // down, as far as the map's widest and tallest object) mixed over whatever lies there.
    // Cells off the map are not drawn.
    void DrawFloat(Surface& dc, const Rect& clip, const MapScene& scene, const FloatingPaste& paste) const;
    // Whether a float of region draws sprites on the scene's tab (and so reaches beyond its
    // cells).
    static bool FloatSprites(const MapScene& scene, const Region& region);

private:
    // The region's tiles as colours, each made the first time a drawing needs it.
    struct TileColours {
        const Region& region;
        std::vector<std::array<uint32_t, 64>> rgb;  // by the tile's place in region.tiles
        std::vector<uint8_t> made;
        const uint32_t* Of(const RegionTile& t);
    };
    // The float's cell (x, y) of the region, as the tab would show it, into cell (cw x ch pixels).
    void FloatCell(uint32_t* cell, int cw, int ch, const MapScene& scene, TileColours& colours, uint32_t x,
                   uint32_t y) const;
    // A tile of the region (or of the project where the region does not carry it) into cell.
    void TileInto(uint32_t* cell, int cw, int ch, int zoom, TileColours& colours, uint16_t tile, uint8_t attr) const;

    const Project& project_;
    const TileImages& tiles_;
};

}  // namespace qnm
