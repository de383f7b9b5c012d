#pragma once
// Draws objects: the pictures the object store decoded, put into a surface at a zoom, for the
// map's sprite layer, the tile pane and the properties pop-up.

#include <cstdint>

#include "document/model/object_picture.h"
#include "document/model/project.h"
#include "platform/surface.h"

namespace qnm {

// Draws a picture at (x, y) of target, each pixel a zoom x zoom block, clipped; zoom 0 draws
// nothing.
void DrawSpritePicture(const ObjectPicture& picture, Surface& target, int x, int y, int zoom);
// The same, limited to the pixels of clip.
void DrawSpritePicture(const ObjectPicture& picture, Surface& target, int x, int y, int zoom, const Rect& clip);

class SpriteImage {
public:
    // The project outlives this.
    explicit SpriteImage(const Project& project);

    // Draws object index at (x, y) of target, each pixel a zoom x zoom block; zoom 255 takes
    // the largest whole factor that fits the target (at least 1). Draws nothing for an index
    // the object store does not hold or whose BMP does not decode.
    void DrawSprite(int index, Surface& target, int x, int y, uint8_t zoom) const;

private:
    const Project& project_;
};

}  // namespace qnm
