#pragma once
// The console's four palette lines as the image import fills them: line L is palette entries
// 16 L to 16 L + 15, entry 16 L its colour 0 (see-through), so each line has 15 entries for
// colours. A tile's pixels use one line; the packer puts each tile's colours into a line that
// has room for them.

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "document/model/console_colour.h"

namespace qnm {

constexpr int kPaletteLines = 4;
constexpr int kLineColours = 16;
// Palette entries the lines cover (0-63).
constexpr int kLineEntries = kPaletteLines * kLineColours;

// A set of console colours (by ColourCode).
using ColourSet = std::bitset<kColourCodes>;

class LinePacker {
public:
    // Four lines whose colour entries are free, except those `taken` marks (entries a tile
    // pixel uses): those keep the colour the palette gives them (at console levels) and are
    // never written. Tiles go only into the lines of order (numbers 0-3, each once), tried in
    // that order; the others are left as they are.
    LinePacker(const std::array<uint8_t, 768>& palette, const std::array<bool, kLineEntries>& taken,
               const std::vector<int>& order = {0, 1, 2, 3});

    // Puts colours (none of them colour 0) into the line of the order that needs the fewest
    // free entries for them, the first in the order of equals; colours a line already holds
    // cost nothing. The line, or -1 when no line has enough free entries.
    int Place(const ColourSet& colours);
    // Gives the colours placed since the start that no line held an entry for yet their
    // entries: in each line in order of rank (lowest first) into its free entries from the
    // lowest up. Call once, after the last Place.
    void AssignEntries(const std::array<uint32_t, kColourCodes>& rank);
    // The entry (0-63) that shows colour in line; 16 x line when the line has none for it.
    uint8_t Entry(int line, ColourCode colour) const;
    // The entries AssignEntries filled, with their colours, in entry order.
    const std::vector<std::pair<uint8_t, ColourCode>>& NewEntries() const { return newEntries_; }
    // Whether a tile went into line since the start.
    bool Used(int line) const { return lines_[size_t(line)].used; }

private:
    struct Line {
        ColourSet colours;  // held by a taken entry or placed
        ColourSet added;    // placed, not held by a taken entry
        int free = 0;       // entries left for colours still to be placed
        std::array<uint8_t, kColourCodes> entry{};  // entry of each colour held, 0 for none
        std::vector<uint8_t> freeEntries;  // lowest first
        bool used = false;
    };
    std::array<Line, kPaletteLines> lines_;
    std::vector<int> order_;
    std::vector<std::pair<uint8_t, ColourCode>> newEntries_;
};

}  // namespace qnm
