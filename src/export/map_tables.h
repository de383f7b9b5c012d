#pragma once
// The per-map tables a game reads besides the name tables: a collision table of one value per
// cell taken from the cells' flags or specials, and the list of placed objects of the Sprites
// layer (a game walks a short list; it would not scan a grid that is nearly all empty).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/model/map_grid.h"
#include "export/name_table.h"

namespace qnm {

// The cell value a collision table is made of.
enum class CollisionSource { Flags, Specials };

struct CollisionOptions {
    CollisionSource source = CollisionSource::Flags;
    int bits = 8;  // 8, 16 or 32: the value's low bits, big-endian in 16 and 32
};

// One value per cell, in order (rows, or columns first), each cut to its low options.bits and
// written in options.bits / 8 bytes, big-endian.
std::vector<uint8_t> EncodeCollision(const MapGrid& map, const CollisionOptions& options, PlaneOrder order);

// The most an object list counts and the largest pixel position it holds (its words are u16).
constexpr uint32_t kObjectListLimit = 65535;

// The object list: a big-endian u16 count, then for each cell whose sprite is not 0, sorted by
// x then y, the cell's top-left in pixels (x, y: u16 each, cellPixels a cell) and the sprite
// value as it is (u16). Nothing, with the reason in *refusal, when a position lies past 65535
// pixels ("The object at cell 8192, 0 lies at x 65536 pixels; an object list holds positions
// up to 65535") or there are more than 65535 objects ("70000 objects; an object list holds at
// most 65535").
std::optional<std::vector<uint8_t>> EncodeObjectList(const MapGrid& map, uint32_t cellPixels, std::string* refusal,
                                                     size_t* count = nullptr);

}  // namespace qnm
