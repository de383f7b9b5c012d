#pragma once
// The tiles a game loads into VRAM for its name tables: every tile of the set the map uses,
// once, in tile-index order. With dedupe, a tile whose 4-bit pixels equal those of a tile
// already placed, as they stand or mirrored left-right, top-bottom or both, takes no tile of
// its own: its cells name the earlier tile with the mirroring added to their flip bits. The
// palette line is the cell's, not the tile's, so the same shape in two lines costs one tile.

#include <cstdint>
#include <optional>
#include <vector>

#include "document/model/records.h"
#include "document/operations/tile_dedupe.h"

namespace qnm {

// Where a tile of the set sits in VRAM.
struct VramRef {
    uint16_t vram = 0;  // number among the VRAM tiles, from 0
    uint8_t flips = 0;  // kFlipH and kFlipV to add to a cell's own flips to show the tile
};

// Where each tile of one set sits in VRAM, by tile index; nothing for a tile not used.
using VramRefs = std::vector<std::optional<VramRef>>;

class VramTiles {
public:
    // No tiles yet: sets are added with AddSet. Several maps' tile sets laid out in one VRAM
    // share the tiles they have in common.
    explicit VramTiles(bool dedupe);
    // One set, added as AddSet does: Ref names its tiles.
    VramTiles(const TileSetHeader& header, const std::vector<uint8_t>& pixels, const std::vector<bool>& used,
              bool dedupe);

    // Adds the used tiles of a set: used[t] tells whether tile t goes to VRAM (tiles past
    // used.size() do not). The header must describe 8 x 8 tiles; a pixel the block does not
    // hold counts as 0. A tile equal to one already placed, from this set or an earlier one,
    // takes no new place. Returns the number of the set, from 0.
    size_t AddSet(const TileSetHeader& header, const std::vector<uint8_t>& pixels, const std::vector<bool>& used);

    // How many VRAM tiles the used tiles need.
    size_t Count() const { return tiles_.size(); }
    // Tile t's place in the first set, or nothing for a tile that was not used.
    std::optional<VramRef> Ref(unsigned tile) const;
    // The places of set's tiles.
    const VramRefs& Refs(size_t set) const { return sets_[set]; }
    // The VRAM tiles in order, 32 bytes each, as the VDP reads them: eight rows of eight
    // 4-bit pixels, the left pixel in the top nibble.
    std::vector<uint8_t> Encode() const;

private:
    TileDedupe shapes_;
    std::vector<TilePixels> tiles_;  // the VRAM tiles' 4-bit pixels
    std::vector<VramRefs> sets_;     // by set, by tile index
};

}  // namespace qnm
