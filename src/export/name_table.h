#pragma once
// The VDP's name-table words, one per cell, big-endian: priority in bit 15, palette line in
// bits 14-13, vertical flip 12, horizontal flip 11 and the VRAM tile number in bits 10-0.

#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "export/vram_tiles.h"

namespace qnm {

// VRAM tile numbers a name-table word can hold (bits 10-0).
constexpr unsigned kNameTableTiles = 2048;

// The word for VRAM tile vramTile (its low 11 bits) in palette line 0-3 (low 2 bits).
uint16_t NameTableWord(unsigned vramTile, int line, bool priority, bool vflip, bool hflip);

// Cells row by row in map order, or column by column (for a game that streams columns in as
// it scrolls sideways).
enum class PlaneOrder { Rows, Columns };

// One layer's name table: per cell, in order, the word naming the tile's VRAM place (vram, by
// tile index) plus
// tileBase, with the tile's palette line (tileLines, by tile index), the cell's priority and
// its flips combined with the VRAM tile's mirroring. An empty cell, and one whose tile index
// is not in the set (or not in vram), gives word 0.
std::vector<uint8_t> EncodePlane(const Project& project, Layer layer, const VramRefs& vram,
                                 const std::vector<uint8_t>& tileLines, unsigned tileBase, PlaneOrder order);

}  // namespace qnm
