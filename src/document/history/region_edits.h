#pragma once
// The one door through which the region verbs change the map: erasing, filling, mirroring and
// giving priority to many cells at once, replacing a tile, and pasting a region. Each verb is
// one step of the history (none when no byte changes), publishes what it changed on the change
// feed and returns the rectangle of map cells it changed (empty for none). Flags and specials
// are never written.

#include <cstdint>
#include <memory>
#include <string>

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
    // tile additions.
    Pasted Paste(const Region& region, Point at, RegionLayer layer, Person& person);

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
