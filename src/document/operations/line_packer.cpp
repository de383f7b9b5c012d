/*
 * Packs tiles' colour sets into palette lines in two stages. The constructor sorts each line's
 * entries into colours already held and free entries. Place then only books colours against a
 * line's count of free entries, and AssignEntries later hands out the actual entries by rank.
 * Entry is final only after that: until then a newly placed colour still reads as its line's
 * colour 0.
 */
#include "document/operations/line_packer.h"

#include <algorithm>

namespace qnm {
namespace {

// The console colour of palette entry i (0-255).
ColourCode EntryCode(const std::array<uint8_t, 768>& palette, int i) {
    const size_t at = size_t(i) * 3;
    return ConsoleCode(palette[at], palette[at + 1], palette[at + 2]);
}

}  // namespace

LinePacker::LinePacker(const std::array<uint8_t, 768>& palette, const std::array<bool, kLineEntries>& taken,
                       const std::vector<int>& order) {
    for (int l : order)
        if (l >= 0 && l < kPaletteLines && std::find(order_.begin(), order_.end(), l) == order_.end())
            order_.push_back(l);
    for (int l = 0; l < kPaletteLines; ++l) {
        Line& line = lines_[size_t(l)];
        // Starts at 1 because the first entry of a line is its colour 0: it is neither free nor a
        // colour held.
        for (int k = 1; k < kLineColours; ++k) {
            const int e = l * kLineColours + k;
            if (!taken[size_t(e)]) {
                line.freeEntries.push_back(uint8_t(e));
                continue;
            }
            const ColourCode c = EntryCode(palette, e);
            if (!line.colours[c]) line.entry[c] = uint8_t(e);  // the lowest entry of a colour shows it
            line.colours.set(c);
        }
        line.free = int(line.freeEntries.size());
    }
}

int LinePacker::Place(const ColourSet& colours) {
    int best = -1;
    int bestNeed = 0;
    for (int l : order_) {
        const Line& line = lines_[size_t(l)];
        const int need = int((colours & ~line.colours).count());
        // The strict comparison leaves a tie with the earlier line of the order. A tile of 5
        // colours needs 2 entries in a line that holds 3 of them, and beats a line needing 4. An
        // empty set needs 0 and goes to the first line.
        if (need <= line.free && (best < 0 || need < bestNeed)) {
            best = l;
            bestNeed = need;
        }
    }
    if (best < 0) return -1;
    Line& line = lines_[size_t(best)];
    // Has to come before the next statement, which would leave no difference to record.
    line.added |= colours & ~line.colours;
    line.colours |= colours;
    line.free -= bestNeed;
    line.used = true;
    return best;
}

void LinePacker::AssignEntries(const std::array<uint32_t, kColourCodes>& rank) {
    for (Line& line : lines_) {
        std::vector<ColourCode> added;
        for (int c = 0; c < kColourCodes; ++c)
            if (line.added[size_t(c)]) added.push_back(ColourCode(c));
        std::stable_sort(added.begin(), added.end(), [&](ColourCode a, ColourCode b) { return rank[a] < rank[b]; });
        // Cannot run past freeEntries, since Place let a line take no more new colours than it had
        // entries free.
        for (size_t i = 0; i < added.size(); ++i) {
            line.entry[added[i]] = line.freeEntries[i];
            newEntries_.emplace_back(line.freeEntries[i], added[i]);
        }
    }
    std::sort(newEntries_.begin(), newEntries_.end());
}

uint8_t LinePacker::Entry(int line, ColourCode colour) const {
    const Line& l = lines_[size_t(line)];
    // 0 can stand for "none" because entry 0 is never given to a colour.
    return l.entry[colour] != 0 ? l.entry[colour] : uint8_t(line * kLineColours);
}

}  // namespace qnm
