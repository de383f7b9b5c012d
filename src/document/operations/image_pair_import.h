#pragma once
// New Map from Image with a second picture for Field A: the two pictures, of one size, make
// one tile set with one dedupe and one packing of the palette lines, the first picture's
// cells Field B's and the second's Field A's. The conversion is the single picture's
// (ImportImage): the two are laid one above the other and converted as one picture, so a tile
// both pictures show is stored once and the colours of both share the four lines.

#include <vector>

#include "document/io/png_reader.h"
#include "document/operations/image_import.h"

namespace qnm {

// Both layers' cells of a converted pair.
struct ImagePairTiles {
    ImageTiles tiles;             // the tile set, palette and Field B's cells (tiles.cells)
    std::vector<TileRef> cellsA;  // Field A's cells, row-major, as many as tiles.cells
};

struct ImagePairImported {
    std::optional<ImagePairTiles> tiles;
    std::string message;
};

// Converts fieldB and fieldA for a new project. Two indexed pictures with one palette keep
// their indices; any other pair goes by its colours (an indexed picture's entries taken as
// its colours), with fieldB's top-left pixel the background of both, and colour 0 where a
// picture with transparency is see-through or, in one without, where it shows the
// background. A cell all colour 0 on either picture is tile 0, empty. Refused, with the
// single picture's messages (whose pixels count fieldB's rows first, then fieldA's), and with
// "The Field A picture is %u x %u pixels; it must be the size of the Field B picture, %u x %u".
ImagePairImported ImportImagePair(const PngPicture& fieldB, const PngPicture& fieldA, DedupeMode mode);

// The pictures read from files, with the line choice of New Map from Image.
struct ImagePairRules {
    DedupeMode dedupe = DedupeMode::Flips;
    // The lines the colours are packed into; with repack, two indexed pictures with one
    // palette go by their colours too.
    LineChoice lines;
    // A kept indexed tile whose opaque pixels use two lines is refused, naming the file it
    // came from and the tile's top-left pixel in that picture.
    bool refuseMixedLines = false;
    std::string sourceB;
    std::string sourceA;
};
ImagePairImported ImportImagePair(const PngPicture& fieldB, const PngPicture& fieldA, const ImagePairRules& rules);

}  // namespace qnm
