/*
 * Turns the budget's findings about tiles into a list of texts. BudgetEntries marks each used tile
 * with one bit per limit it breaks, walks the map for the first cell naming each marked tile, then
 * goes over the marks once per issue. A tile that breaks several limits therefore gets an entry in
 * each of those groups.
 */
#include "export/budget_list.h"

#include <unordered_map>

#include "document/model/palette_lines.h"
#include "mapview/console_painter.h"
#include "platform/text.h"

namespace qnm {

namespace {
constexpr uint8_t kListedPast = 1, kListedMixed = 2, kListedCantLoad = 4;
}  // namespace

std::vector<BudgetEntry> BudgetEntries(const Project& project, const MapBudget& budget) {
    // Without an open project the count is 0, so no loop finds anything and the list is empty.
    const unsigned count = project.IsOpen() ? project.tileHeader.count : 0;
    std::vector<uint8_t> listed(count, 0);
    std::vector<unsigned> vramOf(count, 0);
    // Listed tiles whose first cell is still to be found; the map walk stops as soon as this
    // reaches 0.
    size_t wanted = 0;
    // The VRAM tiles in the export's order: the first used tile of each shape takes the next.
    std::unordered_map<uint32_t, unsigned> placed;
    const bool eightByEight = budget.Figures().eightByEight;
    for (unsigned t = 1; t < count; ++t) {
        if (budget.Uses(t) == 0) continue;
        if (eightByEight) {
            // emplace leaves a known shape's number alone and gives a new one the current size:
            // tiles of shape classes 1, 1, 3 get 0, 0, 1.
            const auto [at, fresh] = placed.emplace(budget.ShapeClass(t), unsigned(placed.size()));
            (void)fresh;
            vramOf[t] = at->second;
            // Numbers count from 0: with 1535 slots, 1535 is the first one past them and is shown
            // as 1536.
            if (at->second >= kGameVramSlots) listed[t] |= kListedPast;
        }
        if (!budget.FitsOneLine(t)) listed[t] |= kListedMixed;
        if (t >= unsigned(kConsoleTileSlots)) listed[t] |= kListedCantLoad;
        // Adds 1 per tile, however many bits it has, to match the single decrement in the walk
        // below.
        wanted += listed[t] != 0;
    }
    // The first cell naming each listed tile, row by row, Field B before Field A.
    std::vector<Point> first(count, Point{-1, -1});
    const MapGrid& map = project.mapData;
    for (uint32_t y = 0; y < map.Height() && wanted > 0; ++y)
        for (uint32_t x = 0; x < map.Width() && wanted > 0; ++x) {
            const MapCell& c = project.Cell(x, y);
            // A cell may hold a number past the tile set, so the range check must come before the
            // lookups.
            for (const uint16_t t : {c.fieldB, c.fieldA})
                if (t < count && listed[t] && first[t].x < 0) {
                    first[t] = {int(x), int(y)};
                    --wanted;
                }
        }
    std::vector<BudgetEntry> entries;
    const auto add = [&](BudgetIssue issue, uint8_t bit) {
        for (unsigned t = 1; t < count; ++t) {
            if (!(listed[t] & bit)) continue;
            BudgetEntry e;
            e.issue = issue;
            e.tile = t;
            e.firstCell = first[t];
            const std::string where = Fmt(", first at %d, %d", first[t].x, first[t].y);
            if (issue == BudgetIssue::PastSlots) {
                e.text = Fmt("Tile %u: VRAM tile %u of %u", t, vramOf[t] + 1, kGameVramSlots) + where;
            } else if (issue == BudgetIssue::MixesLines) {
                TileLineUse use = ScanTileLines(project.tileHeader, project.tileData, t);
                e.text = Fmt("Tile %u mixes palette lines %s", t, use.LinesText().c_str()) + where;
            } else {
                e.text = Fmt("Tile %u: the test ROM can't load it (1536 and above)", t) + where;
            }
            entries.push_back(std::move(e));
        }
    };
    add(BudgetIssue::PastSlots, kListedPast);
    add(BudgetIssue::MixesLines, kListedMixed);
    add(BudgetIssue::CantLoad, kListedCantLoad);
    return entries;
}

}  // namespace qnm
