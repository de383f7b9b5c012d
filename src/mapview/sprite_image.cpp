#include "mapview/sprite_image.h"

namespace qnm {

std::optional<SpritePicture> DecodeSpriteBmp(std::span<const uint8_t>) { return std::nullopt; }

void DrawSpritePicture(const SpritePicture&, Surface&, int, int, int) {}

SpriteImage::SpriteImage(const Project& project) : project_(project) {}

void SpriteImage::DrawSprite(int, Surface&, int, int, uint8_t) const {}

std::optional<SpritePicture> SpriteImage::Picture(int) const { return std::nullopt; }

}  // namespace qnm
