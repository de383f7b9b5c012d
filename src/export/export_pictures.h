#pragma once
// The two pictures the bitmap exports draw: the map view's current tab at its zoom, and the
// sheet of every tile, ten to a row. Both are drawn band by band by the same code that draws
// the screen, so a file shows exactly what the editor shows.

#include "document/project.h"
#include "export/picture_source.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"

namespace qnm {

// The map view's current tab, zoom and grid: what its work surface holds after a full redraw.
class MapPicture : public PictureSource {
public:
    // Decodes the objects the tab shows; view must not change while this is in use.
    explicit MapPicture(const MapView& view);
    int64_t Width() const override { return size_.width; }
    int64_t Height() const override { return size_.height; }
    void PaintBand(Surface& band) const override { view_.PaintBand(band); }
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override { return view_.BandColours(limit); }

private:
    const MapView& view_;
    PictureSize size_;
};

// The colours of a picture made of the tile set's tiles (flipped or not) and of palette entry 0
// where no tile is: sorted, each once; nothing when there are more than limit.
std::optional<std::vector<uint32_t>> TilePictureColours(const Project& project, const TileImages& tiles,
                                                        size_t limit);

// Every tile at zoom 1 without flips, ten to a row; the cells after the last tile hold
// palette entry 0.
class TileSheetPicture : public PictureSource {
public:
    static constexpr int kTilesPerRow = 10;
    // project and tiles outlive this.
    TileSheetPicture(const Project& project, const TileImages& tiles);
    int64_t Width() const override;
    int64_t Height() const override;
    void PaintBand(Surface& band) const override;
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override;

private:
    const Project& project_;
    const TileImages& tiles_;
};

}  // namespace qnm
