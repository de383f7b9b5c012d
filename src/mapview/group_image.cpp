#include "mapview/group_image.h"

#include <algorithm>

namespace qnm {

void DrawGroupImage(const Project& project, const TileImages& tiles, int index, Surface& target, int x, int y,
                    uint8_t zoom) {
    if (index < 0) return;
    const std::optional<size_t> first = project.FirstGroupCell(unsigned(index));
    if (!first) return;
    const GroupRecord& record = project.groupData[size_t(index)];
    const int64_t gw = record.width, gh = record.height;
    const int64_t tw = project.tileHeader.width, th = project.tileHeader.height;
    const int64_t pictureW = gw * tw, pictureH = gh * th;
    if (pictureW == 0 || pictureH == 0) return;
    int64_t z = zoom;
    if (zoom == 255) {
        z = std::min<int64_t>(std::min<int64_t>(target.Width() / pictureW, 255), target.Height() / pictureH);
        if (z == 0) z = 1;
    }
    const int64_t cellW = tw * z, cellH = th * z;
    // Only the cells that reach the target are drawn; the rest would be cut off anyway. The
    // target may be a band of a taller picture: its rows start at its top.
    const Rect b = target.Bounds();
    const int64_t k0 = std::clamp<int64_t>((int64_t(b.left) - x) / cellW, 0, gw);
    const int64_t k1 = std::clamp<int64_t>((int64_t(b.right) - x + cellW - 1) / cellW, 0, gw);
    const int64_t r0 = std::clamp<int64_t>((int64_t(b.top) - y) / cellH, 0, gh);
    const int64_t r1 = std::clamp<int64_t>((int64_t(b.bottom) - y + cellH - 1) / cellH, 0, gh);
    const uint32_t empty = project.tileHeader.Colour(0);
    for (int64_t r = r0; r < r1; ++r)
        for (int64_t k = k0; k < k1; ++k) {
            const GroupCell& cell = project.groupSubData[*first + size_t(r * gw + k)];
            const int64_t px = x + k * cellW, py = y + r * cellH;
            // Empty cells, and tiles the cache does not hold, show the background colour.
            target.FillRect({int(px), int(py), int(px + cellW), int(py + cellH)}, empty);
            if (cell.tile != 0) tiles.DrawTile(cell.tile, target, int(px), int(py), uint8_t(z), cell.attr);
        }
}

}  // namespace qnm
