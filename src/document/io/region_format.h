#pragma once
// The clipboard's own form of a region of cells (document/model/region.h), as the editor puts
// it on the system clipboard under its private type, for the same program, another open
// project or another running copy of the editor. Little-endian, in this order:
//
//   0   4  "QNMR"
//   4   1  version: 1 for tiles, sprites and all layers, 2 for values
//   5   1  kind (1 tiles, 2 sprites, 3 all layers; 4 values, only in version 2)
//   6   2  0
//   8   4  width in cells (1 or more)
//  12   4  height in cells (1 or more); width x height at most 2^24
//  16   4  the number of tiles, at most 65536
//  20  32  the palette entries whose colours follow, a bit each (bit e & 7 of byte e >> 3)
//  52      the mask, a bit per cell row by row (bit i & 7 of byte i >> 3 for cell i)
//          then per cell fieldB, fieldA, sprite, prop (2 bytes each), or for values the
//          cell's value (4 bytes)
//          then per tile its index (2 bytes, ascending) and its 64 palette indices
//          then red, green, blue of each entry the bits name, in entry order
//          (values carry no tiles and name no entries: both counts are 0)
//
// Version 1 is what the editor wrote before values could be copied; it stays what tiles,
// sprites and all layers are written as, so copies of either age read each other's. The
// reader checks every size before it allocates and refuses anything else.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "document/model/region.h"

namespace qnm {

// The clipboard type the cells travel under, and the picture beside them.
constexpr const char* kRegionMimeType = "application/x-quenmark-cells";
constexpr const char* kRegionPictureMimeType = "image/png";

// The bytes of region. May throw std::bad_alloc.
std::vector<uint8_t> EncodeRegion(const Region& region);
// The region those bytes hold, or nothing when they are not one written by EncodeRegion (a
// wrong size, magic, version or kind, a tile pixel naming an entry without a colour, tiles out
// of order). The fields a kind does not carry come back 0.
std::optional<Region> DecodeRegion(std::span<const uint8_t> bytes);

}  // namespace qnm
