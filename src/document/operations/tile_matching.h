#pragma once
// The tiles of a pasted region found in the project it is pasted into: a tile keeps its index
// where the project's tile of that index has the same 64 palette indices and those entries the
// same colours (so a paste within one unchanged project renumbers nothing), else it takes the
// first tile with the same indices and colours as it stands or mirrored (none, H, V, HV, the
// image import's order), else it is appended as Add Tiles from Image appends a picture's tiles
// (colours placed in the palette lines, entries reused where a line holds the colour).

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/model/project.h"
#include "document/model/region.h"
#include "document/operations/tile_dedupe.h"

namespace qnm {

struct MatchedTiles {
    // The project's tile and the flip bits it is drawn with for each region tile index that
    // was looked at; a cell's flips are XORed with those. Indices not here keep their number.
    std::unordered_map<uint16_t, TileRef> byIndex;
    // Tiles to append (64 palette indices each) and the whole palette after them; nothing to
    // change when adds is false.
    bool adds = false;
    std::vector<uint8_t> pixels;
    std::array<uint8_t, 768> palette{};
    uint32_t kept = 0;      // tiles found at their own index
    uint32_t found = 0;     // found at another index, or mirrored
    uint32_t appended = 0;  // tiles appended
};

struct TilesMatched {
    std::optional<MatchedTiles> tiles;
    std::string message;  // why the tiles can't be added, when there are none
};

// Finds region's tiles whose index is in wanted (those the pasted cells show) in project.
// A project whose tiles are not 8 x 8 keeps every index.
TilesMatched MatchRegionTiles(const Region& region, const Project& project, const std::vector<uint16_t>& wanted);

}  // namespace qnm
