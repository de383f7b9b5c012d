#pragma once
// The map view: the work surface that holds the whole shown extent (the map, or the group on
// "Group Edit") at the current zoom, the layer painters that fill it, and the copy of its
// visible window into the view. An edit redraws only the cells it changed and whatever
// overlaps them, and leaves the surface exactly as a full redraw would.

#include <cstdint>
#include <vector>
#include <optional>

#include "document/project.h"
#include "mapview/map_view_host.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "settings/configuration.h"

namespace qnm {

// A picture's size in pixels, wide enough for any map before a writer checks its format.
struct PictureSize {
    int64_t width = 0;
    int64_t height = 0;
};

// What the view beyond the extent shows: the scroll-bar colour the reset paints there.
constexpr uint32_t kScrollBarColour = Rgb(200, 200, 200);

class MapView {
public:
    // Everything passed in outlives the view. The grid is drawn in config.color, read at
    // every redraw, so a changed configuration shows at the next RedrawMap.
    MapView(const Project& project, Port& port, MapViewHost& host, const TileImages& tiles,
            const SpriteImage& sprites, const Configuration& config);

    // Start-up: zoom 1, then ResizeDrawMap.
    void InitDrawMap();
    // Places the view below the map tab strip and left of its vertical bar, and sets the
    // scroll ranges in cells (both 0 without a project).
    void ResizeDrawMap();
    // The extent, tab or zoom changed: sets the scroll ranges, and the work surface is to be
    // made again for them; with show != 0 also asks for a repaint. Draws nothing: nothing is
    // drawn that nobody looks at, so the surface is made when the view shows it
    // (UpdateWorkSurface). Does nothing without a project.
    void ResetMap(int show);
    // Makes the work surface due since the last ResetMap and draws it whole; true when one
    // exists. A map whose surface would pass 2 GiB (or can't be allocated) gets none, after
    // "The map is too large to be shown" (once per ResetMap).
    bool UpdateWorkSurface();
    // Redraws every layer of the current tab into the work surface; with show != 0 also
    // ShowMap. Draws nothing before the surface is made (it is then drawn whole anyway).
    void RedrawMap(int show);
    // Redraws the cells of r (in cells of the extent) and whatever overlaps them, leaving the
    // surface as RedrawMap would; with show != 0 also asks for a repaint of just the part of
    // the view that shows them.
    void RedrawCells(const Rect& r, int show);
    // Asks the port to repaint the view.
    void ShowMap();
    // Asks the port to repaint the part of the view that shows the work-surface pixels px.
    void ShowMapPart(const Rect& px);
    // The scroll position moved by columns and rows: the view's content moves with it.
    void ScrollMap(int columns, int rows);
    // Paints the view into target: the visible window of the work surface at the scroll
    // offset, the scroll-bar colour beyond the extent. itemRect is the part to paint, in the
    // view's pixels. Draws nothing without a project.
    void RefreshMap(Surface& target, const Rect& itemRect) const;
    // Paints the view pixels of part into target, a surface of part's size whose (0, 0) is
    // part's top-left corner: what RefreshMap paints there (target pixels beyond the view are
    // left undefined). Draws nothing without a project.
    void PaintView(Surface& target, const Rect& part) const;
    // The work-surface pixel shown at the view's (0, 0) while the view shows the surface as it
    // is (zoom 1 and 2), so a window can copy any part straight from it; nothing while the view
    // enlarges it (zoom 3 and 4) or there is no surface.
    std::optional<Point> ViewOrigin() const;

    // Pictures of the current tab drawn in bands, for the bitmap files: the same painters as
    // the work surface, so a band holds exactly the rows of a full redraw, and no work surface
    // is needed. Picture is the size of the whole picture (0 x 0 without a project).
    PictureSize Picture() const;
    // Decodes every object the tab can show, so PaintBand afterwards only reads and may run
    // on several threads at once; called again after any change of the stores.
    void PrepareBands() const;
    // Paints picture rows band.Top() .. band.Top() + band.Height() - 1 into band, which is
    // the picture's width wide; every pixel is written. Needs PrepareBands first.
    void PaintBand(Surface& band) const;
    // The colours a picture of the current tab can hold, known before drawing: the
    // background, the grid colour while it shows, every palette entry a tile uses and every
    // colour of the decoded objects; sorted, each once. Nothing when there are more than
    // limit. Needs PrepareBands first.
    std::optional<std::vector<uint32_t>> BandColours(size_t limit) const;

    // The layer painters, each into a surface of the extent's size, limited to the pixels of
    // clip. FillTrans leaves out the cells an opaque tile of the current tab will cover, and
    // DrawFieldB on the combined tab the cells Field A covers: the result is the same.
    void FillTrans(Surface& dc, const Rect& clip) const;
    void DrawFieldB(Surface& dc, const Rect& clip) const;
    void DrawFieldA(Surface& dc, const Rect& clip) const;
    void DrawSprites(Surface& dc, const Rect& clip) const;
    void DrawGroups(Surface& dc, const Rect& clip) const;
    // While bShowPriority: a triangle in the grid colour on each cell of high priority, in the
    // top-left corner for Field A (or the group cell) and the bottom-right one for Field B,
    // each tab marking the layers it shows.
    void DrawPriority(Surface& dc, const Rect& clip) const;
    void DrawGrid(Surface& dc, const Rect& clip) const;

    // The extent of the current tab in cells (the edited group's size on "Group Edit").
    Point Extent() const;
    // Tile size in pixels on the work surface (at zoomFactor).
    int CellWidth() const;
    int CellHeight() const;
    // The zoom the view shows, 1 to 4. Levels 1 and 2 are the work surface's own zoom; 3 and 4
    // show the zoom-2 surface enlarged by the view (1.5 and 2 times), so no larger surface is
    // needed.
    int Zoom() const;
    // Chooses the zoom level (clamped to 1 to 4). The work surface is rebuilt when its own zoom
    // changes; otherwise the view is laid out again and repainted. Scroll positions stay in cells.
    void SetZoom(int level);
    // A tile's size in pixels on screen, at Zoom().
    int ScreenCellWidth() const;
    int ScreenCellHeight() const;

    // The work surface; empty until UpdateWorkSurface made it.
    Surface hdcScreenCompat;
    // The work surface's zoom: 1 or 2.
    uint8_t zoomFactor = 1;
    // 0 = grid hidden, anything else = shown.
    int32_t bGrid = 0;
    // 0 = high-priority cells look like the others, anything else = they are marked.
    int32_t bShowPriority = 0;
    // Threads a full redraw paints on, each a stripe of cell rows: 1 paints on the calling
    // thread, 0 takes the machine's count (8 at most). The pixels are the same either way.
    int redrawThreads = 0;

private:
    // Paints every layer of the current tab into the pixels of clip.
    void PaintRegion(Surface& dc, const Rect& clip) const;
    // The cells of the extent that the pixels of clip touch.
    Rect CellsOf(const Rect& clip) const;
    bool Drawable(unsigned tile) const;
    // The edited group's cells, or null on another tab or without cells.
    const GroupCell* EditedGroupCells() const;
    const SpritePicture* CachedSprite(int index) const;
    // Drops decoded objects when the object store changed since they were decoded.
    void CheckSpriteCache() const;

    const Project& project_;
    Port& port_;
    MapViewHost& host_;
    const TileImages& tiles_;
    const SpriteImage& sprites_;
    const Configuration& config_;
    bool hbmWork_ = false;     // the work surface exists (it may be empty for an empty extent)
    bool surfaceDue_ = false;  // a ResetMap asked for a new surface that is not made yet
    int viewZoom_ = 1;      // the level chosen last; above 2 only while zoomFactor is 2
    // Decoded objects by index (nothing: not decodable), valid while the object store keeps
    // the length and count it had; every full redraw starts afresh.
    mutable std::vector<std::optional<SpritePicture>> spriteCache_;
    mutable std::vector<bool> spriteDecoded_;
    mutable size_t cachedObjectBytes_ = 0;
    mutable unsigned cachedObjectCount_ = 0;
    // The widest and tallest object in pixels: how far a sprite reaches beyond its cell.
    mutable int maxSpriteWidth_ = 0;
    mutable int maxSpriteHeight_ = 0;
};

}  // namespace qnm
