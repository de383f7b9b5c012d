#pragma once
// The one door through which the region verbs change the map: erasing, filling, mirroring and
// giving priority to many cells at once, replacing a tile, and pasting a region. Each verb is
// one step of the history (none when no byte changes), publishes what it changed on the change
// feed and returns the rectangle of map cells it changed (empty for none). Flags and specials
// are never written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/history/history.h"
#include "document/model/cell_set.h"
#include "document/model/project.h"
#include "document/model/region.h"
#include "platform/person.h"
#include "platform/surface.h"

namespace qnm {

class AreaCommand;
class AddTilesCommand;

// What a paste did.
struct Pasted {
    bool refused = false;    // nothing changed, after a message
    Rect cells;              // the map cells it changed
    uint32_t tilesAdded = 0; // tiles appended to the tile set
};

// A region made ready, while it floats over the map, to be pasted into one layer: the bits
// each of its cells puts into a map cell's head, made once when it starts floating, so that the
// paste reads eight bytes a cell instead of the region's sixteen and makes nothing per cell. A
// paste whose tiles are renumbered (into another project) makes its bits from the region.
class ReadyPaste {
public:
    // Keeps the region. May throw std::bad_alloc.
    ReadyPaste(std::shared_ptr<const Region> region, RegionLayer layer);
    // Whether these are the bits of that region (this very one) pasted into that layer.
    bool Of(const Region& region, RegionLayer layer) const;

private:
    friend class RegionEdits;
    std::shared_ptr<const Region> region_;
    RegionLayer layer_;
    uint64_t keep_;              // the head bits the paste leaves as they are
    std::vector<uint64_t> put_;  // the bits of each cell, row by row; none where the region doesn't fit the layer
};

// The region made ready for layer, or nothing when there is no room for it (the paste then
// works from the region alone).
std::shared_ptr<const ReadyPaste> MakeReadyPaste(std::shared_ptr<const Region> region, RegionLayer layer);

class RegionEdits {
public:
    // The project and its history outlive this.
    RegionEdits(Project& project, History& history) : project_(project), history_(history) {}

    // The cells of `cells` (a set of the map's size) lose what the layer holds: tile 0 with
    // attribute byte 0 on Field B or Field A, sprite 0 on the sprites, fieldB, fieldA, prop
    // and sprite on All. One step called name ("Delete", "Cut").
    Rect Erase(const CellSet& cells, RegionLayer layer, const char* name);
    // Every cell of `cells` gets tile value with attribute byte attr (Field B or A; tile 0
    // takes attribute 0), or sprite value (Sprites). One step "Fill".
    Rect Fill(const CellSet& cells, RegionLayer layer, uint16_t value, uint8_t attr);
    // The cells of box (map cells) mirrored inside it, left-right or top-bottom: each takes the
    // place of its mirror image and, where its tile is not 0, has its flip bit toggled (a middle
    // column or row stays and is toggled too). A tile layer moves alone; All moves fieldB,
    // fieldA, prop and sprite and toggles both bytes' bits. One step "Flip".
    Rect Flip(const Rect& box, RegionLayer layer, bool horizontal);
    // Bit 2 of the layer's attribute byte (Field B or A) on or off in every cell of `cells`
    // whose tile is not 0. One step "Priority".
    Rect SetPriority(const CellSet& cells, RegionLayer layer, bool on);
    // Every cell of the layer (Field B or A), or of `within` when given, holding tile `from`
    // with any flips gets tile `to` keeping its attribute byte; `to` 0 erases (attribute 0).
    // One step "Replace".
    Rect ReplaceTile(const CellSet* within, RegionLayer layer, uint16_t from, uint16_t to);
    // Writes region's selected cells with its top-left cell at `at` (cells outside the map are
    // left out) into the layer, as it can write it (region.FitsLayer): a tile layer gets each
    // cell's tile and attribute byte, tile 0 included; All gets fieldB, fieldA, prop and sprite;
    // Sprites the sprite. The tiles are found or appended in the tile set first (tile_matching.h):
    // when they can't be, nothing changes after the import's message. One step "Paste" with its
    // tile additions. ready, when it was made of this region for this layer, spares working the
    // cells' bits out.
    Pasted Paste(const Region& region, Point at, RegionLayer layer, Person& person,
                 const ReadyPaste* ready = nullptr);

private:
    // One step over the cells of area that runs(y, f) gives as runs f(x0, x1) of row y, each
    // cell rewritten by write(cell, x, y) (which sees the cell as it was and may leave it);
    // tiles, when given, were appended first (from index tilesFrom) and join the step. The
    // changed rectangle.
    template <class Runs, class Write>
    Rect Edit(Rect area, Runs runs, Write write, uint8_t layers, const char* name,
              std::unique_ptr<AddTilesCommand> tiles = nullptr, int tilesFrom = -1);

    Project& project_;
    History& history_;
};

}  // namespace qnm
