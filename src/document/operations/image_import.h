#pragma once
// An image's 8 x 8 tiles turned into tiles of a tile set: the conversion behind New Map from
// Image and Add Tiles from Image. Indexed pictures keep their pixel indices; other pictures
// have their colours taken to the console's levels and packed into the four palette lines.
// Tile 0 stays the empty tile: an image tile that is all colour 0 becomes cell tile 0 and is
// never stored. Nothing here touches the project; the caller puts the result in place whole.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/io/png_reader.h"
#include "document/model/records.h"
#include "document/operations/tile_dedupe.h"

namespace qnm {

// The most tiles a tile set holds (its count is 16-bit).
constexpr uint32_t kMaxTiles = 65535;

struct ImageTiles {
    std::array<uint8_t, 768> palette{};  // the whole palette after the import
    uint16_t count = 0;                  // tiles in the set after the import
    std::vector<uint8_t> pixels;         // the tiles to append, 64 bytes each, in index order
    uint32_t widthCells = 0;             // the image's size in cells
    uint32_t heightCells = 0;
    std::vector<TileRef> cells;          // what each image cell shows, row-major
};

// The result, or the message that says why the image is refused.
struct ImageImported {
    std::optional<ImageTiles> tiles;
    std::string message;
};

// Converts picture into tiles after the tile set (header, pixels). newProject: the set is to
// start from nothing (the header's count is 0): an indexed picture's PLTE becomes the palette,
// a truecolour picture's background colour goes into entries 0, 16, 32 and 48. Otherwise the
// tiles go after the last one (tiles must be 8 x 8), the palette entries no tile pixel uses
// take the new colours, and the entries in use (and entry 0, the background) stay. mode says
// which image tiles equal to one already stored (also among the set's tiles) are stored again.
ImageImported ImportImage(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                          DedupeMode mode, bool newProject);

}  // namespace qnm
