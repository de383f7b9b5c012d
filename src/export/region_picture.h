#pragma once
// The picture a copy puts on the clipboard beside the cells, for picture editors: the selected
// cells' bounding box as the map view shows the tab at zoom 1, without the grid or the marks,
// the cells that are not selected transparent, as a PNG file.

#include <cstdint>
#include <vector>

#include "document/model/cell_set.h"
#include "mapview/map_painter.h"

namespace qnm {

// The largest picture put on the clipboard, in pixels; a larger selection goes without one.
constexpr uint64_t kMaxClipboardPicturePixels = uint64_t(4096) * 4096;

// The PNG file of selection (a set of the map's size) as painter draws scene (its zoom, grid
// and marks are left out); empty for an empty selection, a picture past the limit above or a
// failure.
std::vector<uint8_t> RegionPicturePng(const MapPainter& painter, MapScene scene, const CellSet& selection);

}  // namespace qnm
