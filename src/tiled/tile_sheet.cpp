/*
 * Paints the tile sheet a band at a time, working out each pixel from its absolute row and column
 * alone.
 */
#include "tiled/tile_sheet.h"

#include <algorithm>

namespace qnm {

int64_t TileSheetIndices::Height() const {
    // Rounds up: 17 tiles take (17 + 15) / 16 = 2 rows, 16 pixels.
    const int64_t rows = (int64_t(Tiles()) + kTilesPerRow - 1) / kTilesPerRow;
    return std::max<int64_t>(rows, 1) * 8;
}

void TileSheetIndices::PaintBand(Surface& band) const {
    const std::vector<uint8_t>& data = project_.tileData;
    const uint32_t tiles = Tiles();
    for (int y = band.Top(); y < band.Top() + band.Height(); ++y) {
        uint32_t* row = band.Row(y);
        const uint32_t tileRow = uint32_t(y / 8), pixelRow = uint32_t(y % 8);
        for (uint32_t c = 0; c < uint32_t(kTilesPerRow); ++c) {
            const uint64_t tile = uint64_t(tileRow) * kTilesPerRow + c + 1;  // tile 0 is not in the sheet
            // 64 bytes a tile, one a pixel: at y = 9, c = 2 is tile 19, read from 19 * 64 + 8 =
            // 1224.
            const uint64_t at = tile * 64 + pixelRow * 8;
            // Tile data shorter than the count gives index 0 instead of a read past its end.
            for (uint32_t x = 0; x < 8; ++x)
                row[c * 8 + x] = tile <= tiles && at + x < data.size() ? data[size_t(at + x)] : 0;
        }
    }
}

std::optional<std::vector<uint32_t>> TileSheetIndices::Colours(size_t limit) const {
    // The list is never cut short or reduced to the indices in use.
    if (limit < 256) return std::nullopt;
    std::vector<uint32_t> all(256);
    for (uint32_t i = 0; i < 256; ++i) all[i] = i;
    return all;
}

}  // namespace qnm
