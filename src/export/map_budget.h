#pragma once
// How much of the console the map uses, as the game-data export counts it (default options):
// the VRAM tiles its cells name once tiles equal under mirroring share one, the colours each
// palette line shows, the bytes of the game data, and why the export would refuse it. Map
// Info, quenmark-cli info and the status bar all read these figures from here.
//
// The figures are kept live: every tile knows how many cells name it, so a change of cells
// moves the counts by what those cells held before (announced on the change feed) and hold
// after, in time proportional to the change, never to the map. Opening, resizing and a new
// tile set count everything again.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/model/change.h"
#include "document/model/project.h"

namespace qnm {

struct MapTileNames;

// The free VRAM slots of the test ROM's layout: 1 to 1535, below the plane tables at 0xC000.
constexpr unsigned kGameVramSlots = 1535;
// The colours of one palette line a tile can show (colour 0 is see-through).
constexpr int kLineColours = 15;

struct BudgetFigures {
    size_t vramTiles = 0;            // 0 for a tile set not of 8 x 8 tiles
    std::array<int, 4> colours{};    // per palette line 0-3, its colours 1-15 the used tiles show
    uint64_t bytes = 0;              // tiles, palette lines up to the highest used, two name tables
    size_t mixedTiles = 0;           // used tiles whose opaque pixels leave one line of 0 to 3
    bool eightByEight = true;

    // The export would refuse the map for its tiles' lines or size.
    bool LinesRefused() const { return mixedTiles > 0 || !eightByEight; }
    bool VramOver() const { return vramTiles > kGameVramSlots; }
};

class MapBudget {
public:
    // Counts the project as it is now; the project outlives this.
    explicit MapBudget(const Project& project);
    // The figures of a map whose cells were counted elsewhere (as a file is read), over the
    // project's tiles; project.mapData is not read. Each tile named counts as used once: such
    // a budget is read, not kept.
    MapBudget(const Project& project, const MapTileNames& cells);

    // Counts everything again.
    void Recount();
    // Before cells change (the change feed's announcement): takes out what they hold now. An
    // empty report (an announcement called off) puts back what the last one took out.
    void Before(const Change& coming);
    // After a change: puts in what the announced cells hold now; counts everything again after
    // an open, a resize, a new tile set, or cells that changed unannounced.
    void Follow(const Change& change);

    BudgetFigures Figures() const;
    // Why the export would refuse the map with the default options, "" when it would not:
    // the messages of MakeGameData ("Tiles must be 8x8", "Tile 5 mixes palette lines 0 and 2;
    // ...", "... VRAM tiles from tile base 1 reach beyond tile 2047"). Walks the tiles.
    std::string Refusal() const;

    // How many cells of either plane name tile t (0 for tile 0 and for tiles past the set).
    uint32_t Uses(unsigned t) const { return t < uses_.size() ? uses_[t] : 0; }
    // Tile t's shape class (tiles of one class share a VRAM tile) and whether its opaque
    // pixels keep to one palette line of 0 to 3; t below the tile count.
    uint32_t ShapeClass(unsigned t) const { return facts_[t].shapeClass; }
    bool FitsOneLine(unsigned t) const { return facts_[t].fitsOneLine; }
    // How many times everything was counted: an announced change of cells counts only them.
    uint64_t Recounts() const { return recounts_; }

private:
    struct TileFacts {
        uint32_t shapeClass = 0;  // tiles of one class are equal under some mirroring
        uint16_t lines = 0;       // the lines its opaque pixels use (bit l for line l)
        std::array<uint16_t, 4> colours{};  // per line 0-3, the colours its opaque pixels use
        int8_t consoleLine = -1;  // the line it is shown in; -1 with no opaque pixel
        bool fitsOneLine = true;
    };

    // Every cell of the map counted again over the tiles' facts as they are.
    void CountAllCells();
    void AddUse(uint16_t tile);
    void RemoveUse(uint16_t tile);
    // The tile's first or last use: the counts of its shape, colours and line follow.
    void Used(unsigned t, int delta);
    // The cells of r (clipped to the map), the layers' tiles in or out.
    void CountCells(const Rect& r, uint8_t layers, bool add);

    const Project& project_;
    bool eightByEight_ = true;
    std::vector<TileFacts> facts_;       // by tile index, for tiles 1 to count - 1
    std::vector<uint32_t> uses_;         // by tile index: cells of Field B and Field A naming it
    std::vector<uint32_t> classUses_;    // by shape class: its used tiles
    size_t vramTiles_ = 0;               // classes with a used tile
    std::array<std::array<uint32_t, 16>, 4> colourUses_{};  // used tiles showing line l colour c
    std::array<int, 4> colours_{};
    std::array<uint32_t, 4> lineUses_{};  // used tiles shown in line l
    size_t mixed_ = 0;
    // The cells announced and not yet published: put back in when their change comes.
    Rect pending_;
    uint8_t pendingLayers_ = 0;
    uint64_t recounts_ = 0;
    uint64_t cells_ = 0;  // the map's cells, for the bytes of its name tables
};

// The export's refusal of used tile `tile` whose opaque pixels use the lines given (bit l for
// line l, linesText as TileLineUse::LinesText says them): "Tile 5 mixes palette lines 0 and 2;
// a tile must keep to one line of 0 to 3", or "Tile 5 uses palette line 4; ...".
std::string TileLinesRefusal(unsigned tile, uint16_t lines, const std::string& linesText);

// The budget lines of quenmark-cli info and the Map Info dialog: "VRAM tiles: %zu of 1535",
// "Colours per palette line: %d, %d, %d, %d (of 15)", "Game data: %llu bytes", and "Game data
// refused: %s" when the export would refuse.
std::vector<std::string> BudgetLines(const MapBudget& budget);
// The status bar's parts: "VRAM n/1535" and "Colours n0/n1/n2/n3 of 15".
std::string VramPartText(const BudgetFigures& figures);
std::string ColoursPartText(const BudgetFigures& figures);

}  // namespace qnm
