/*
 * Measures one group in pixels, as its cells times the tile size, and paints it for export.
 */
#include "export/group_picture.h"

#include "mapview/group_image.h"

namespace qnm {

GroupPicture::GroupPicture(const Project& project, const TileImages& tiles, int group)
    : TilePicture(project, tiles), group_(group) {}

int64_t GroupPicture::Width() const {
    if (group_ < 0 || size_t(group_) >= project_.groupData.size()) return 0;
    return int64_t(project_.groupData[size_t(group_)].width) * project_.tileHeader.width;
}

int64_t GroupPicture::Height() const {
    if (group_ < 0 || size_t(group_) >= project_.groupData.size()) return 0;
    return int64_t(project_.groupData[size_t(group_)].height) * project_.tileHeader.height;
}

void GroupPicture::PaintBand(Surface& band) const {
    // The fill has to come first: the group is drawn over it, and empty cells keep the colour of
    // entry 0.
    band.FillRect(band.Bounds(), project_.tileHeader.Colour(0));
    DrawGroupImage(project_, tiles_, group_, band, 0, 0, 1);
}

}  // namespace qnm
