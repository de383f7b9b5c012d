#pragma once
// The door through which the region verbs of the Flags and Specials tabs change the map: each
// writes one value word (flags or specials) of many cells at once, is one step of the history
// (none when no word changes), publishes what it changed and returns the rectangle of map
// cells it changed (empty for none). The step keeps the words it overwrote whole, 32 bits each,
// so undo and redo give back exactly the numbers there were; the cells' other fields are
// neither written nor kept.

#include <cstdint>

#include "document/history/history.h"
#include "document/model/cell_set.h"
#include "document/model/project.h"
#include "document/model/region.h"
#include "document/model/value_word.h"
#include "platform/surface.h"

namespace qnm {

class ValueEdits {
public:
    // The project and its history outlive this.
    ValueEdits(Project& project, History& history) : project_(project), history_(history) {}

    // Every cell of `cells` (a set of the map's size) gets value in its word. One step called
    // name ("Fill"; "Delete" and "Cut" write 0).
    Rect Fill(const CellSet& cells, ValueWord word, uint32_t value, const char* name = "Fill");
    // Writes the Values region's selected cells with its top-left cell at `at` into the word
    // (cells outside the map are left out). One step "Paste"; nothing for another kind.
    Rect Paste(const Region& region, Point at, ValueWord word);

private:
    // One step over the cells of area that runs(y, f) gives as runs f(x0, x1) of row y, each
    // cell's word becoming value(x, y).
    template <class Runs, class Value>
    Rect Edit(Rect area, Runs runs, Value value, ValueWord word, const char* name);

    Project& project_;
    History& history_;
};

}  // namespace qnm
