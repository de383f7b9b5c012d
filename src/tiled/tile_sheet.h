#pragma once
// The tileset image of an exported Tiled map: tiles 1 to count - 1 of the project (tile 0,
// the empty tile, is not in the tileset), 16 a row without margin or spacing, each pixel the
// tile pixel's palette index. It is written as an 8-bit indexed PNG file whose palette is the
// project's 256 entries, so the index bits 4-5 carry the palette line the way the console's
// resource compilers read them.

#include <cstdint>

#include "document/model/project.h"
#include "export/picture_source.h"

namespace qnm {

class TileSheetIndices : public PictureSource {
public:
    static constexpr int kTilesPerRow = 16;
    // project outlives this; its tiles are 8 x 8.
    explicit TileSheetIndices(const Project& project) : project_(project) {}
    // The tiles in the sheet: the project's count less the empty tile.
    uint32_t Tiles() const { return project_.tileHeader.count > 0 ? project_.tileHeader.count - 1u : 0u; }
    // 128 pixels wide, a row of 8 pixels per 16 tiles (one row at least); the cells after the
    // last tile hold index 0.
    int64_t Width() const override { return kTilesPerRow * 8; }
    int64_t Height() const override;
    // Each pixel's palette index in its low byte.
    void PaintBand(Surface& band) const override;
    // The indices 0 to 255: the picture is written with the whole palette.
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override;

private:
    const Project& project_;
};

}  // namespace qnm
