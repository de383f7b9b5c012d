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
    std::vector<TileRef> cells;          // what each image tile converted shows, row-major
};

// The result, or the message that says why the image is refused.
struct ImageImported {
    std::optional<ImageTiles> tiles;
    std::string message;
};

// The palette lines a picture's colours may take, as the person chose them at import: the
// lines (0-3, each once) the packing of a truecolour picture fills, in the order tried, and
// whether an indexed picture is packed like a truecolour one in place of keeping its indices.
struct LineChoice {
    std::vector<int> lines = {0, 1, 2, 3};
    bool repack = false;
};

// How a conversion treats what the picture holds.
struct ImportRules {
    // Which image tiles equal to one already stored (also among the set's tiles) are stored
    // again.
    DedupeMode dedupe = DedupeMode::None;
    // The set is to start from nothing (the header's count is 0): an indexed picture's PLTE
    // becomes the palette, a truecolour picture's background colour goes into entries 0, 16,
    // 32 and 48.
    bool newProject = false;
    // Every image tile is stored, blank ones too, so that image tile n becomes tile n after
    // the set's last one: a tile sheet whose numbering others rely on. Only with dedupe None.
    bool keepBlankTiles = false;
    // The palette lines (0-3) the packing of a truecolour picture may fill, tried in this
    // order.
    std::vector<int> lines = {0, 1, 2, 3};
    // An indexed picture is packed like a truecolour one, its colours into the lines above,
    // in place of keeping its indices.
    bool repack = false;
    // An indexed picture (not repacked) whose tile has opaque pixels in more than one palette
    // line is refused: "%s\nThe tile at %d, %d uses palette lines %s" with source, the tile's
    // top-left pixel and the lines.
    bool refuseMixedLines = false;
    // The file the picture came from, as the messages name it.
    std::string source;
    // Two pictures laid one above the other: from row secondRow on, the pixels are those of
    // the file secondSource from its row 0, and the mixed-lines refusal names them so.
    uint32_t secondRow = UINT32_MAX;
    std::string secondSource;
    // The picture is a sheet of 8 x 8 tiles: margin pixels before the first column and row,
    // spacing pixels between columns and rows, and only its first tileLimit tiles in reading
    // order are converted. Pixels outside those tiles are not looked at; messages give pixels
    // of the sheet.
    uint32_t margin = 0;
    uint32_t spacing = 0;
    uint64_t tileLimit = UINT64_MAX;
};

// Converts picture into tiles after the tile set (header, pixels) by rules. Without
// newProject the tiles go after the last one (tiles must be 8 x 8), the palette entries no
// tile pixel uses take the new colours, and the entries in use (and entry 0, the background)
// stay.
ImageImported ImportImage(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                          const ImportRules& rules);
// The same with the picture's indices kept, blank tiles left out and all four lines open.
ImageImported ImportImage(const PngPicture& picture, const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                          DedupeMode mode, bool newProject);
// The rules of New Map from Image and Add Tiles from Image for the picture read from source:
// the lines chosen, and an indexed picture whose tile mixes lines refused unless repacked.
ImportRules PictureRules(DedupeMode mode, bool newProject, const LineChoice& lines, const std::string& source);

}  // namespace qnm
