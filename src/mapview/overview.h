#pragma once
// The overview: a panel docked at the right of the window that shows the whole extent of the
// current tab (the map, or the group on "Group Edit") in an image no larger than the panel,
// with the map view's rectangle on it. Each image pixel is the average colour of the cells it
// covers; a cell's colour is the average colour of its top tile (Field A over Field B on the
// combined tab, the tab's own layer otherwise, the group's tile on "Group Edit", the object's
// average on "Sprites"), each tile's average made once when the tile images are built. It
// follows the change feed: an edit recomputes only the pixels its cells fall in, a scroll moves
// only the rectangle; while the panel is hidden nothing is computed.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"

namespace qnm {

class Overview {
public:
    // Pixels between the panel's edges and the image.
    static constexpr int kMargin = 4;
    // A small extent is enlarged at most this many times.
    static constexpr int kMaxEnlargement = 8;

    // Everything passed in outlives the overview. The rectangle is drawn in config.color.
    Overview(const Project& project, const EditingState& state, const TileImages& tiles, const MapView& view,
             const Configuration& config);

    // The window that shows the panel; null for none.
    void ShowOn(ViewScreen* screen) { screen_ = screen; }
    // The panel's rectangle in client pixels, as the layout placed it (empty while hidden).
    void Place(const Rect& rect) { rect_ = rect; }
    const Rect& Bounds() const { return rect_; }
    // Whether point (client pixels) lies on the shown panel while a project is open.
    bool Contains(Point client) const;
    // The extent cell the image shows at point (client pixels), a point beyond the image
    // taking the nearest pixel of its edge; nothing while the panel shows no image.
    std::optional<Point> CellAt(Point client) const;

    // Follows a change: the image is made again when the extent, the tab, the tiles or the
    // panel's size changed, its pixels under changed cells are recomputed, and the view's
    // rectangle follows a scroll, a zoom or a new view size.
    void Follow(const Change& change);

    // Paints the panel into surface, sized to the panel's rectangle: the scroll-bar colour,
    // the image, and the view's rectangle as a line of the configured colour with a line of
    // its contrast colour inside. The image is computed here when it is due.
    void Paint();
    // The panel's pixels, as the last Paint (and the changes since) left them.
    Surface surface;

    // The image's place in the panel, in the panel's pixels (empty without one), and the view's
    // rectangle on it (the pixels that show the view's cells), in the panel's pixels too.
    Rect ImageRect() const;
    Rect ViewRect() const;
    // The colour of cell (x, y) of the extent as the image counts it.
    uint32_t CellColour(int64_t x, int64_t y) const;

private:
    // How the pixels of one side of the image share the cells of that side of the extent:
    // either a few pixels a cell (an extent smaller than the panel) or a run of cells a pixel.
    struct Axis {
        int64_t cells = 0;
        int64_t pixels = 0;
        int64_t FirstCell(int64_t pixel) const;
        int64_t EndCell(int64_t pixel) const { return pixels >= cells ? FirstCell(pixel) + 1 : FirstCell(pixel + 1); }
        int64_t FirstPixel(int64_t cell) const;
        int64_t EndPixel(int64_t cell) const;
    };

    bool Shown() const { return state_.overview && project_.IsOpen() && !rect_.Empty(); }
    // The image's size for the extent and the panel as they are.
    void Fit(Axis& across, Axis& down) const;
    // Makes the image's size from the extent and the panel, and every pixel of it.
    void Rebuild();
    // Recomputes the image pixels of pixel rectangle r and puts them in the panel's surface.
    void Recompute(const Rect& r);
    // The image pixels showing the extent cells of r.
    Rect PixelsOf(const Rect& cells) const;
    // Draws the view's rectangle over the panel's surface, or puts the image back where it lay.
    void DrawOutline(const Rect& at);
    void EraseOutline(const Rect& at);
    void Repaint(const Rect& panelPixels) const;
    // The average colour of every object, made when the objects change.
    void AverageObjects();

    const Project& project_;
    const EditingState& state_;
    const TileImages& tiles_;
    const MapView& view_;
    const Configuration& config_;
    ViewScreen* screen_ = nullptr;
    Rect rect_;
    bool due_ = true;  // the image is to be made again before it is shown
    Axis across_, down_;
    Surface image_;  // the image's pixels, (0, 0) its top-left one
    Rect outline_;   // where the view's rectangle is drawn on the panel's surface
    std::vector<uint32_t> objectColours_;
};

}  // namespace qnm
