#pragma once
// The forms Mega Drive code reads directly: big-endian words, colour-RAM words, tiles at four
// bits per pixel and the map's layers as arrays of big-endian values. Nothing here touches a
// file; the layer writers put these bytes where they belong.

#include <cstdint>
#include <span>
#include <vector>

#include "document/model/records.h"

namespace qnm {

// The two bytes of a 16-bit value swapped; bits 16 to 31 of value are ignored.
uint32_t swapUI(uint32_t value);
// The four bytes of value in reverse order.
uint32_t swapUL(uint32_t value);

// One colour as the console's colour RAM holds it, 0000 BBB0 GGG0 RRR0: the top three bits of
// each channel, truncated, never rounded.
uint16_t MdColour(uint8_t red, uint8_t green, uint8_t blue);

// The map layers, in the order the export handles them.
enum class MdLayer { FieldB, FieldA, Sprites, Properties, Flags, Specials };
constexpr int kMdLayerCount = 6;

// Bytes per cell in a layer file: 2 for the 16-bit fields, 4 for flags and specials.
int MdLayerCellBytes(MdLayer layer);
// What follows the export's base path in the layer's file name: "_fieldB.bin" and so on.
const char* LayerSuffix(MdLayer layer);

// Palette entries 0 to 15 as big-endian colour words: always 32 bytes.
std::vector<uint8_t> EncodePalette(const TileSetHeader& header);
// Palette entries first .. first + count - 1 (those below 256) as big-endian colour words.
std::vector<uint8_t> EncodePaletteEntries(const TileSetHeader& header, int first, int count);
// Every tile row as one big-endian 32-bit word of 4-bit pixels, the left pixel in the top
// nibble: count x height x 4 bytes. Only the low nibble of each index is kept; a pixel the
// block does not hold counts as 0.
std::vector<uint8_t> EncodeTiles(const TileSetHeader& header, const std::vector<uint8_t>& pixels);
// One layer of every cell in row-major order, big-endian, no header or padding.
std::vector<uint8_t> EncodeLayer(std::span<const MapCell> cells, MdLayer layer);

}  // namespace qnm
