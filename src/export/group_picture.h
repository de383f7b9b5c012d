#pragma once
// The picture of one group at zoom 1 as the tile pane draws it (empty cells in palette
// entry 0), for Tools > Export Group Bitmap; drawn band by band like the other pictures.

#include "document/model/project.h"
#include "export/export_pictures.h"
#include "mapview/tile_images.h"

namespace qnm {

class GroupPicture : public TilePicture {
public:
    // Everything passed in outlives the picture; group is a group of the store.
    GroupPicture(const Project& project, const TileImages& tiles, int group);
    int64_t Width() const override;
    int64_t Height() const override;
    void PaintBand(Surface& band) const override;

private:
    int group_;
};

}  // namespace qnm
