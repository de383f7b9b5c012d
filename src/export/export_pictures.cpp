/*
 * Supplies pictures to the bitmap exports through PictureSource. The tile sheet places tile i at
 * column i % 10 and row i / 10 and draws just the rows a band touches, while TilePicture gathers
 * the colours for pictures made of tiles.
 */
#include "export/export_pictures.h"

#include <algorithm>

namespace qnm {

MapPicture::MapPicture(const MapPainter& painter, const MapScene& scene)
    : painter_(painter), scene_(scene), size_(painter.Picture(scene)) {}

int64_t TileSheetPicture::Width() const { return int64_t(kTilesPerRow) * project_.tileHeader.width; }

int64_t TileSheetPicture::Height() const {
    const TileSetHeader& h = project_.tileHeader;
    // Rounds up to whole rows: 25 tiles take 34 / 10 = 3.
    return int64_t((h.count + kTilesPerRow - 1) / kTilesPerRow) * h.height;
}

void TileSheetPicture::PaintBand(Surface& band) const {
    const TileSetHeader& h = project_.tileHeader;
    band.FillRect(band.Bounds(), h.Colour(0));
    // Tiles without height would make the divisions below divide by zero.
    if (h.height == 0) return;
    // Only the sheet rows the band touches.
    const int first = band.Top() / h.height;
    const int last = (band.Top() + band.Height() - 1) / h.height;
    for (int r = first; r <= last; ++r)
        for (int j = 0; j < kTilesPerRow; ++j) {
            const int i = r * kTilesPerRow + j;
            // Indices only rise from here, so the whole drawing is done, not just this row.
            if (i >= h.count) return;
            tiles_.DrawTile(unsigned(i), band, j * h.width, r * h.height, 1, 0);
        }
}

std::optional<std::vector<uint32_t>> TilePicture::Colours(size_t limit) const {
    // Flips move pixels, they add no colour.
    std::vector<uint32_t> colours = tiles_.Colours();
    colours.push_back(project_.tileHeader.Colour(0));  // the cells without a tile
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    // Counted after duplicates are gone, so exactly limit colours still pass.
    if (colours.size() > limit) return std::nullopt;
    return colours;
}

}  // namespace qnm
