#pragma once
// The pictures the bitmap exports draw: the map view's current tab at its zoom, and the
// sheet of every tile, ten to a row (and the base of a group's picture). Both are drawn band
// by band by the same code that draws the screen, so a file shows exactly what the editor
// shows.

#include "document/model/project.h"
#include "export/picture_source.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"

namespace qnm {

// A scene of the map drawn by its painters: what a view of that scene holds after a full redraw.
class MapPicture : public PictureSource {
public:
    // The painter and the project must not change while this is in use.
    MapPicture(const MapPainter& painter, const MapScene& scene);
    // The map view's current tab, zoom and marks: what its work surface holds, but for the
    // dimmed other layers, which help painting and are left out of a file of the current
    // field(s).
    explicit MapPicture(const MapView& view) : MapPicture(view.Painter(), OwnLayers(view.Scene())) {}
    int64_t Width() const override { return size_.width; }
    int64_t Height() const override { return size_.height; }
    void PaintBand(Surface& band) const override { painter_.Paint(band, band.Bounds(), scene_); }
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override {
        return painter_.Colours(limit, scene_);
    }

private:
    static MapScene OwnLayers(MapScene scene) {
        scene.otherLayers = false;
        return scene;
    }

    const MapPainter& painter_;
    MapScene scene_;
    PictureSize size_;
};

// A picture made of the tile set's tiles, flipped or not, with palette entry 0 where no tile
// is: the tile sheet below, and a group's picture. Its colours are those of the tiles and of
// entry 0, sorted, each once; nothing when there are more than limit.
class TilePicture : public PictureSource {
public:
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override;

protected:
    // project and tiles outlive this.
    TilePicture(const Project& project, const TileImages& tiles) : project_(project), tiles_(tiles) {}

    const Project& project_;
    const TileImages& tiles_;
};

// Every tile at zoom 1 without flips, ten to a row; the cells after the last tile hold
// palette entry 0.
class TileSheetPicture : public TilePicture {
public:
    static constexpr int kTilesPerRow = 10;
    // project and tiles outlive this.
    TileSheetPicture(const Project& project, const TileImages& tiles) : TilePicture(project, tiles) {}
    int64_t Width() const override;
    int64_t Height() const override;
    void PaintBand(Surface& band) const override;
};

}  // namespace qnm
