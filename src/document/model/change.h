#pragma once
// What one change touched: the report every door of change returns and publishes, that every
// step of the history returns when it is undone or redone, and that the editor publishes for
// a change of its editing state, so each view, the status bar, the title and the menus
// follow only what concerns them.

#include <cstddef>
#include <cstdint>
#include <ostream>

#include "platform/surface.h"

namespace qnm {

// The fields of a map cell, as a change report names them.
enum CellLayer : uint8_t {
    kLayerFieldB = 1u << 0,    // fieldB and its byte of prop
    kLayerFieldA = 1u << 1,    // fieldA and its byte of prop
    kLayerSprite = 1u << 2,    // sprite
    kLayerFlags = 1u << 3,     // flags
    kLayerSpecials = 1u << 4,  // specials
    kAllLayers = 0x1F,
};

struct Change {
    Rect cells;              // map cells whose content changed, in map cells; empty for none
    uint8_t layers = 0;      // which fields of those cells (CellLayer bits); 0 with no cells
    int group = -1;          // the group whose cells changed, -1 for none
    Rect groupCells;         // the changed cells of that group, in its cells
    bool resized = false;    // the map changed size: every cell may have moved
    int objectAdded = -1;    // an object was put in at this index (later ones moved up)
    int objectRemoved = -1;  // the object at this index was taken out (later ones moved down)
    int groupAdded = -1;     // a group was put in at this index
    int groupRemoved = -1;   // the group at this index was taken out
    int tilesFrom = -1;      // tiles from this index on were put in or taken out, and palette
                             // entries may have changed: every tile image is to be rebuilt
    bool opened = false;     // the four stores were replaced together (load, new, import)
    bool saved = false;      // the project was written, or took a new name
    bool settings = false;   // the configuration changed (the grid and selection colour)
    uint32_t state = 0;      // editing-state fields that changed (StateField bits)

    bool Empty() const;
    // Whether the stores changed (as opposed to the editing state, a save or the settings).
    bool TouchesStores() const;
    // Adds what other touched; for the indices, other's wins where it has one.
    void Merge(const Change& other);
    friend bool operator==(const Change&, const Change&) = default;
};
std::ostream& operator<<(std::ostream& os, const Change& c);

// The smallest rectangle holding both; an empty one adds nothing.
Rect Bounding(const Rect& a, const Rect& b);
// The one-cell rectangle of cell index of a block `width` cells wide, row by row.
Rect CellRect(size_t index, uint32_t width);

}  // namespace qnm
