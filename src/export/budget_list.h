#pragma once
// What the console budget finds over its limits, one entry a tile, for the list the status
// bar's budget parts open: the used tiles past the test ROM's VRAM slots (in the order the
// game export packs them), the used tiles whose pixels mix palette lines (which the export
// refuses), and the used tiles the test ROM can't load (1536 and above), each with the first
// cell that names it. A palette line holds at most 15 colours besides colour 0, so no line is
// ever over.

#include <cstdint>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "export/map_budget.h"

namespace qnm {

enum class BudgetIssue : uint8_t { PastSlots, MixesLines, CantLoad };

struct BudgetEntry {
    BudgetIssue issue = BudgetIssue::PastSlots;
    unsigned tile = 0;
    Point firstCell;  // the first cell naming the tile on Field B or Field A, row by row
    std::string text; // "Tile 1600: VRAM tile 1536 of 1535, first at 11, 28" and the like
};

// Every entry, past the slots first, then mixed lines, then the tiles the ROM can't load; in
// each, by tile number. Walks the map once to find the first cells.
std::vector<BudgetEntry> BudgetEntries(const Project& project, const MapBudget& budget);

}  // namespace qnm
