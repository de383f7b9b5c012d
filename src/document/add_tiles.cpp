#include "document/add_tiles.h"

#include "document/image_dialog.h"
#include "document/new_map_from_image.h"
#include "platform/alloc.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

bool AddTiles::Run() {
    if (!project_.IsOpen()) return false;
    ImageDialog dialog(
        false, DedupeMode::None, [this] { return ChoosePngFile(port_); },
        [this](const std::string& path, DedupeMode mode, Layer) { return AddFromImage(path, mode); });
    return port_.RunDialog(dialog) == IDOK;
}

bool AddTiles::AddFromImage(const std::string& path, DedupeMode mode) {
    if (!project_.IsOpen()) return false;
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files_, port_, path, project_.tileHeader, project_.tileData, mode, false);
    if (!tiles) return false;
    const unsigned first = project_.tileHeader.count;
    if (tiles->count == first && tiles->palette == project_.tileHeader.palette) return true;
    std::vector<uint8_t> pixels;
    const size_t bytes = project_.tileData.size() + tiles->pixels.size();
    if (!TryResize(pixels, bytes)) {
        ShowError(port_, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return false;
    }
    std::copy(project_.tileData.begin(), project_.tileData.end(), pixels.begin());
    std::copy(tiles->pixels.begin(), tiles->pixels.end(), pixels.begin() + ptrdiff_t(project_.tileData.size()));
    TileSetHeader header = project_.tileHeader;
    header.count = tiles->count;
    header.palette = tiles->palette;
    if (first == 0) header.width = header.height = 8;  // an empty set gets the empty tile first
    project_.ReplaceTiles(header, std::move(pixels));
    host_.TilesChanged(int(first == 0 ? 1 : first));
    return true;
}

}  // namespace qnm
