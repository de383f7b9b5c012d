#pragma once
// Questions about the map's cells that the region verbs ask before they change anything: the
// cells a flood fill reaches, the cells that hold a tile, and the region a copy takes out.

#include <cstdint>
#include <optional>

#include "document/model/cell_set.h"
#include "document/model/project.h"
#include "document/model/region.h"
#include "document/model/value_word.h"
#include "platform/surface.h"

namespace qnm {

// What a layer of cell c holds, as a fill and a selection by tile compare it: the tile and its
// attribute byte on Field B or Field A, the sprite (attribute 0) on the sprites. Not for All.
struct LayerValue {
    uint16_t value = 0;
    uint8_t attr = 0;
    friend bool operator==(const LayerValue&, const LayerValue&) = default;
};
inline LayerValue ValueOf(const MapCell& c, RegionLayer layer) {
    switch (layer) {
        case RegionLayer::FieldB: return {c.fieldB, uint8_t(c.prop & 0xFF)};
        case RegionLayer::FieldA: return {c.fieldA, uint8_t(c.prop >> 8)};
        case RegionLayer::Sprites: return {c.sprite, 0};
        case RegionLayer::All: break;
    }
    return {};
}

// The cells a flood fill from `from` reaches: `from` and every cell 4-connected to it through
// cells whose layer holds the same value and attribute byte (ValueOf), inside `within` when
// that is given (from itself must be in it). Empty when from lies outside the map. Walks the
// map a run of a row at a time. May throw std::bad_alloc.
CellSet FloodCells(const Project& project, Point from, RegionLayer layer, const CellSet* within);

// The cells whose layer holds value (a tile of Field B or Field A, or a sprite); with flips
// only those whose flip bits (bits 0 and 1 of the attribute byte) are those; with
// contiguousFrom only the ones 4-connected to that cell through such cells (none when that cell
// is not one). May throw std::bad_alloc.
CellSet CellsHolding(const Project& project, RegionLayer layer, uint16_t value, std::optional<uint8_t> flips,
                     std::optional<Point> contiguousFrom);

// The region a copy of the selected cells takes out of the layer (All for the combined tab):
// the selection's bounding box, its mask, the cells, and the 8 x 8 tiles they show with the
// colours of the entries those use. Nothing when the selection is empty. May throw
// std::bad_alloc.
std::optional<Region> CopyRegion(const Project& project, const CellSet& selection, RegionLayer layer);

// The value tabs' counterparts: the cells a flood fill of the word from `from` reaches (the
// same value 4-connected, inside `within` when given), the cells whose word holds value (with
// contiguousFrom only those 4-connected to it), and the Values region a copy takes out (each
// selected cell's word in the cells' flags). May throw std::bad_alloc.
CellSet FloodValueCells(const Project& project, Point from, ValueWord word, const CellSet* within);
CellSet CellsHoldingValue(const Project& project, ValueWord word, uint32_t value, std::optional<Point> contiguousFrom);
std::optional<Region> CopyValues(const Project& project, const CellSet& selection, ValueWord word);

}  // namespace qnm
