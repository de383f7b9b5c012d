#pragma once
// A group's picture: its cells' tiles with their flips, empty cells in palette entry 0, for the
// tile pane, the properties pop-up and Export Group Bitmap.

#include <cstdint>

#include "document/model/project.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"

namespace qnm {

// Draws group index at (x, y) of target, each tile pixel a zoom x zoom block; zoom 255 takes
// the largest whole factor that fits the target (at least 1). Only the cells that reach the
// target are drawn (it may be a band of a taller picture). Nothing for a group the store does
// not hold.
void DrawGroupImage(const Project& project, const TileImages& tiles, int index, Surface& target, int x, int y,
                    uint8_t zoom);

}  // namespace qnm
