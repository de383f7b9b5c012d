#pragma once
// Palette lines of the console: a tile's pixel index p means line p >> 4, colour p & 15, and
// colour 0 of any line is see-through. The console gives a whole cell one line, so a tile
// is shown in the line of its first opaque pixel; the game export refuses a tile whose
// opaque pixels do not keep to one line of 0 to 3.

#include <cstdint>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "document/model/records.h"

namespace qnm {

// The console's palette lines of 16 colours each.
constexpr int kConsoleLines = 4;

// What the opaque pixels of one tile use.
struct TileLineUse {
    uint16_t lines = 0;  // bit l set when an opaque pixel has index >> 4 == l (0 to 15)
    int first = -1;      // index >> 4 of the first opaque pixel in reading order; -1 when none
    uint16_t colours[16] = {};  // per line l, bit c set when an opaque pixel is l * 16 + c

    // The line the console shows the tile in: the first opaque pixel's, cut to 0-3; 0 for a
    // tile with no opaque pixel.
    int ConsoleLine() const { return first < 0 ? 0 : first & 3; }
    // True when the opaque pixels keep to one line the console has (0 to 3), or there are none.
    bool FitsOneLine() const { return (lines & (lines - 1)) == 0 && (lines & ~0x000Fu) == 0; }
    // The lines used, in rising order, as "0 and 2" or "1, 2 and 5".
    std::string LinesText() const;
};

// Scans tile t of the set (header.width x header.height pixels, each byte an index). A pixel
// the block does not hold counts as 0, so a short block reads as see-through.
TileLineUse ScanTileLines(const TileSetHeader& header, const std::vector<uint8_t>& pixels, unsigned tile);

// How many of the console's lines the tiles from 1 up are shown in (each tile with an opaque
// pixel in its ConsoleLine). Tile 0 is the empty tile, never shown on the map.
int PaletteLinesUsed(const Project& project);

}  // namespace qnm
