#include "mapview/tile_images.h"

namespace qnm {

TileImages::TileImages(const Project& project, Port& port) : project_(project), port_(port) {}

void TileImages::InitImageList() {}

void TileImages::DrawTile(unsigned, Surface&, int, int, uint8_t, uint16_t) const {}

void TileImages::DestroyImageList() {}

}  // namespace qnm
