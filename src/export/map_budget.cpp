/*
 * Keeps running figures of what a map's game data would cost, without encoding it. Recount derives
 * facts for each tile, and CountAllCells counts how often the two fields name it; Used moves the
 * totals only when a tile's count leaves zero or returns to it. An edit takes two steps: Before
 * takes the coming cells out of the counts, and Follow adds them back with their new content.
 * Figures and Refusal read the kept state, and the text functions format it.
 */
#include "export/map_budget.h"

#include <algorithm>
#include <bit>

#include "document/model/palette_lines.h"
#include "document/operations/tile_dedupe.h"
#include "export/game_data.h"
#include "export/name_table.h"
#include "platform/text.h"

namespace qnm {

namespace {
// Tile t's pixels as the VDP sees them: only the low nibble of each index counts.
TilePixels Shape(const std::vector<uint8_t>& pixels, unsigned tile) {
    TilePixels shape{};
    const size_t start = size_t(tile) * 64;
    // Pixels past the end of the data count as 0. Index 0x25 becomes 5, so tiles that differ only
    // in palette line have equal shapes.
    for (size_t i = 0; i < shape.size(); ++i)
        shape[i] = start + i < pixels.size() ? uint8_t(pixels[start + i] & 0x0Fu) : 0;
    return shape;
}
}  // namespace

std::string TileLinesRefusal(unsigned tile, uint16_t lines, const std::string& linesText) {
    // A tile within a single line is refused only when that line is above 3, hence "uses"; several
    // lines give "mixes".
    const bool one = std::has_single_bit(lines);
    return Fmt("Tile %u %s palette line%s %s; a tile must keep to one line of 0 to 3", tile, one ? "uses" : "mixes",
               one ? "" : "s", linesText.c_str());
}

MapBudget::MapBudget(const Project& project) : project_(project) { Recount(); }

MapBudget::MapBudget(const Project& project, const MapTileNames& cells) : project_(project) {
    // Recount goes first because it sizes uses_ and fills the facts Used reads. Each named tile
    // then adds one use however many cells name it, so these counts don't hold the number of cells
    // that RemoveUse relies on.
    Recount();
    cells_ = cells.cells;
    for (unsigned t = 1; t < uses_.size() && t < cells.named.size(); ++t)
        if (cells.named[t] && uses_[t]++ == 0) Used(t, 1);
}

void MapBudget::Recount() {
    ++recounts_;
    const TileSetHeader& h = project_.tileHeader;
    eightByEight_ = h.width == 8 && h.height == 8;
    const unsigned count = project_.IsOpen() ? h.count : 0;
    facts_.assign(count, TileFacts{});
    uses_.assign(count, 0);
    // Shapes equal under mirroring share a class, as the export's VRAM dedupe shares a tile:
    // the first tile of a shape names its class.
    TileDedupe shapes(DedupeMode::Flips);
    uint32_t classes = 0;
    for (unsigned t = 1; t < count; ++t) {
        TileFacts& f = facts_[t];
        const TileLineUse use = ScanTileLines(h, project_.tileData, t);
        f.lines = use.lines;
        for (int l = 0; l < 4; ++l) f.colours[size_t(l)] = use.colours[l];
        f.consoleLine = int8_t(use.first < 0 ? -1 : use.ConsoleLine());
        f.fitsOneLine = use.FitsOneLine();
        if (!eightByEight_) continue;
        const TilePixels shape = Shape(project_.tileData, t);
        // If tile 3 is tile 1 mirrored and tile 2 differs from both, the classes are 0, 1, 0, and
        // using tiles 1 and 3 costs one VRAM tile.
        if (const std::optional<TileRef> hit = shapes.Find(shape)) {
            f.shapeClass = facts_[hit->tile].shapeClass;
        } else {
            shapes.Add(shape, uint16_t(t));
            f.shapeClass = classes++;
        }
    }
    classUses_.assign(classes, 0);
    CountAllCells();
}

void MapBudget::CountAllCells() {
    std::fill(uses_.begin(), uses_.end(), 0);
    std::fill(classUses_.begin(), classUses_.end(), 0);
    vramTiles_ = 0;
    for (auto& line : colourUses_) line.fill(0);
    colours_.fill(0);
    lineUses_.fill(0);
    mixed_ = 0;
    // A pending announcement is dropped because its cells are counted below with the rest; adding
    // them back later would count them twice.
    pending_ = {};
    pendingLayers_ = 0;
    cells_ = project_.IsOpen() ? project_.mapData.size() : 0;
    if (!project_.IsOpen()) return;
    for (const MapCell& c : project_.mapData) {
        AddUse(c.fieldB);
        AddUse(c.fieldA);
    }
}

void MapBudget::AddUse(uint16_t tile) {
    // Tile 0 and numbers beyond the tile set have no part in the figures. RemoveUse skips the same
    // numbers, which keeps additions and removals balanced.
    if (tile == 0 || tile >= uses_.size()) return;
    if (uses_[tile]++ == 0) Used(tile, 1);
}

void MapBudget::RemoveUse(uint16_t tile) {
    if (tile == 0 || tile >= uses_.size() || uses_[tile] == 0) return;
    if (--uses_[tile] == 0) Used(tile, -1);
}

void MapBudget::Used(unsigned t, int delta) {
    const TileFacts& f = facts_[t];
    if (eightByEight_) {
        uint32_t& n = classUses_[f.shapeClass];
        // delta is tested first so that && skips the step meant for the other direction. The total
        // moves only when the class gains its first used tile or loses its last.
        if (delta > 0 && n++ == 0) ++vramTiles_;
        if (delta < 0 && --n == 0) --vramTiles_;
    }
    for (size_t l = 0; l < 4; ++l) {
        // Clears the lowest set bit each round, so bits 0b1010 visit colours 1 and 3 only.
        for (uint16_t bits = f.colours[l]; bits != 0; bits = uint16_t(bits & (bits - 1))) {
            uint32_t& n = colourUses_[l][size_t(std::countr_zero(bits))];
            if (delta > 0 && n++ == 0) ++colours_[l];
            if (delta < 0 && --n == 0) --colours_[l];
        }
    }
    // For -1 the cast gives the largest uint32_t, and adding it wraps round to one less.
    if (f.consoleLine >= 0) lineUses_[size_t(f.consoleLine)] += uint32_t(delta);
    if (!f.fitsOneLine) mixed_ = size_t(int64_t(mixed_) + delta);
}

void MapBudget::CountCells(const Rect& r, uint8_t layers, bool add) {
    const MapGrid& m = project_.mapData;
    // The cap at 2^30 keeps the unsigned sizes within int, and the intersection keeps the loops
    // inside the grid.
    const Rect cells = r.Intersect({0, 0, int(std::min<uint32_t>(m.Width(), 1u << 30)), int(std::min<uint32_t>(m.Height(), 1u << 30))});
    const bool b = layers & kLayerFieldB, a = layers & kLayerFieldA;
    for (int y = cells.top; y < cells.bottom; ++y)
        for (int x = cells.left; x < cells.right; ++x) {
            const MapCell& c = project_.Cell(uint32_t(x), uint32_t(y));
            if (add) {
                if (b) AddUse(c.fieldB);
                if (a) AddUse(c.fieldA);
            } else {
                if (b) RemoveUse(c.fieldB);
                if (a) RemoveUse(c.fieldA);
            }
        }
}

void MapBudget::Before(const Change& coming) {
    // An empty report calls the last announcement off: its cells are as they were.
    if (coming.cells.Empty()) {
        if (!pending_.Empty()) CountCells(pending_, pendingLayers_, true);
        pending_ = {};
        pendingLayers_ = 0;
        return;
    }
    const uint8_t layers = coming.layers & (kLayerFieldB | kLayerFieldA);
    if (layers == 0 || !project_.IsOpen()) return;
    // Two announcements before one change: the first is put back as it is before the second.
    if (!pending_.Empty()) CountCells(pending_, pendingLayers_, true);
    // Must run while the grid still holds the old tile numbers, since the counts are lowered by
    // what the cells name now.
    CountCells(coming.cells, layers, false);
    pending_ = coming.cells;
    pendingLayers_ = layers;
}

void MapBudget::Follow(const Change& change) {
    if (change.opened || change.resized || change.tilesFrom >= 0) {
        Recount();
        return;
    }
    if (!pending_.Empty() && change.TouchesStores()) {
        // Adds back the announced rectangle, not change.cells, because exactly those cells were
        // taken out.
        CountCells(pending_, pendingLayers_, true);
        pending_ = {};
        pendingLayers_ = 0;
        return;
    }
    // Cells of the planes changed without an announcement: nothing tells what they held, so
    // the cells are counted again (the tiles' facts still hold).
    if (!change.cells.Empty() && (change.layers & (kLayerFieldB | kLayerFieldA))) {
        ++recounts_;
        CountAllCells();
    }
}

BudgetFigures MapBudget::Figures() const {
    BudgetFigures f;
    f.eightByEight = eightByEight_;
    f.vramTiles = eightByEight_ ? vramTiles_ : 0;
    f.colours = colours_;
    f.mixedTiles = mixed_;
    int highest = 0;
    for (int l = 0; l < 4; ++l)
        if (lineUses_[size_t(l)] > 0) highest = l;
    f.bytes = 32 * uint64_t(f.vramTiles) + 32 * uint64_t(highest + 1) + 4 * cells_;
    return f;
}

std::string MapBudget::Refusal() const {
    if (!eightByEight_) return "Tiles must be 8x8";
    if (mixed_ > 0) {
        // Finds the lowest-numbered used tile that breaks the rule, so the message stays the same
        // however the cells are arranged.
        for (unsigned t = 1; t < facts_.size(); ++t) {
            if (uses_[t] == 0 || facts_[t].fitsOneLine) continue;
            TileLineUse use;
            use.lines = facts_[t].lines;
            return TileLinesRefusal(t, use.lines, use.LinesText());
        }
    }
    // Judged with the default tile base; a higher base leaves room for fewer tiles.
    const GameOptions options;
    if (options.tileBase + vramTiles_ > kNameTableTiles)
        return Fmt("%zu VRAM tiles from tile base %u reach beyond tile 2047", vramTiles_, options.tileBase);
    return {};
}

std::vector<std::string> BudgetLines(const MapBudget& budget) {
    const BudgetFigures f = budget.Figures();
    std::vector<std::string> lines;
    lines.push_back(Fmt("VRAM tiles: %zu of %u", f.vramTiles, kGameVramSlots));
    lines.push_back(Fmt("Colours per palette line: %d, %d, %d, %d (of 15)", f.colours[0], f.colours[1], f.colours[2],
                        f.colours[3]));
    lines.push_back(Fmt("Game data: %llu bytes", static_cast<unsigned long long>(f.bytes)));
    const std::string why = budget.Refusal();
    // The figures are listed even when the data is refused, with the reason as a fourth line.
    if (!why.empty()) lines.push_back("Game data refused: " + why);
    return lines;
}

std::string VramPartText(const BudgetFigures& f) { return Fmt("VRAM %zu/%u", f.vramTiles, kGameVramSlots); }

std::string ColoursPartText(const BudgetFigures& f) {
    return Fmt("Colours %d/%d/%d/%d of %d", f.colours[0], f.colours[1], f.colours[2], f.colours[3], kLineColours);
}

}  // namespace qnm
