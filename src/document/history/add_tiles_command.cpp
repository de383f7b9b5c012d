/*
 * Moves tile pixels between the command and the end of the tile set, swapping palettes along the
 * way. Revert relies on the appended tiles still being last.
 */
#include "document/history/add_tiles_command.h"

namespace qnm {

Change AddTilesCommand::Apply(Project& project) {
    TileSetHeader& h = project.tileHeader;
    auto& data = project.tileData;
    // The insert comes first because it can throw, and nothing else has changed yet. Each 64 bytes
    // make a tile, so 640 bytes raise the count by 10.
    data.insert(data.end(), pixels_.begin(), pixels_.end());
    first_ = h.count;
    bytes_ = pixels_.size();
    width_ = h.width;
    height_ = h.height;
    h.count = uint16_t(h.count + pixels_.size() / 64);
    h.width = h.height = 8;
    std::swap(h.palette, palette_);
    std::vector<uint8_t>().swap(pixels_);
    Change c;
    c.tilesFrom = first_;
    return c;
}

Change AddTilesCommand::Revert(Project& project) {
    TileSetHeader& h = project.tileHeader;
    auto& data = project.tileData;
    const size_t offset = data.size() - bytes_;
    pixels_.assign(data.begin() + std::ptrdiff_t(offset), data.end());
    data.resize(offset);
    data.shrink_to_fit();
    h.count = first_;
    h.width = width_;
    h.height = height_;
    std::swap(h.palette, palette_);
    Change c;
    c.tilesFrom = first_;
    return c;
}

}  // namespace qnm
