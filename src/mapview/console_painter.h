#pragma once
// The map's tile layers as the console shows them: plane A (Field A) over plane B (Field B)
// within each priority, a high-priority cell of either plane over a low-priority one pixel by
// pixel, colour 0 of every line see-through to the backdrop (palette entry 0), each tile in its
// palette line (that of its first opaque pixel, see palette_lines.h) and every colour cut to
// the console's 3 bits a channel. The window's console view, the command line's console render
// and the emulator's reference pictures are all drawn by PaintConsole, so they agree pixel for
// pixel.

#include <array>
#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "editing/tabs.h"
#include "platform/surface.h"

namespace qnm {

// VRAM slots the template ROM gives to tiles: everything below its first table at 0xC000,
// 32 bytes a tile. Tile indices from here on can't be loaded and show as empty, as do
// indices beyond the tile count.
constexpr int kConsoleTileSlots = 0xC000 / 32;

// The tiles as the console holds them: each pixel of every tile it has a slot for in its
// console colour (the tile's palette line, the pixel's colour, the levels cut to 3 bits), 0 for
// a see-through pixel (colour 0 of any line), in the four mirrorings; and the 64 colours of the
// palette. Made once per tile set, so drawing never scans a tile or a palette again.
class ConsoleTiles {
public:
    // Empty: every tile see-through, every colour the black of level 0.
    ConsoleTiles();
    // The project's tiles and palette as they are now.
    explicit ConsoleTiles(const Project& project) { Build(project); }
    void Build(const Project& project);
    void Release();

    // Tiles that have pixels here: the count, cut to the slots; 0 for a set that is not of 8 x 8
    // tiles (the ROM's layout holds no other).
    unsigned Count() const { return count_; }
    // Row y (0-7, of the shown tile) of tile t < Count() drawn with the flip bits (kFlipH,
    // kFlipV): 8 pixels, 0 where it is see-through.
    const uint32_t* Row(unsigned t, unsigned flips, int y) const {
        return pixels_.data() + ((size_t(t) * 4 + (flips & 3)) * 8 + size_t(y)) * 8;
    }
    // Palette entry 0-63 as the console shows it, 0xFFRRGGBB.
    uint32_t Colour(int entry) const { return colours_[size_t(entry & 63)]; }
    const std::array<uint32_t, 64>& Colours() const { return colours_; }

private:
    unsigned count_ = 0;
    std::vector<uint32_t> pixels_;  // per tile, per mirroring, 8 rows of 8
    std::array<uint32_t, 64> colours_{};
};

// What a console picture shows.
struct ConsoleScene {
    // Combined draws both planes, FieldB and FieldA one each; no other tab has a console picture.
    MapTab tab = MapTab::Combined;
    // Each console pixel is a zoom x zoom block of the picture (1 or 2).
    int zoom = 1;
    // A cell of the picture's size in console pixels (8 x 8 on the console; the window's view
    // keeps the tile set's size, whose cells then show only the backdrop).
    int cellWidth = 8;
    int cellHeight = 8;
    // Cells whose shown tile the ROM can't load (kConsoleTileSlots and above) show the
    // backdrop with a hatch in this colour when set; the console shows them as empty.
    bool hatchUnloadable = false;
    uint32_t hatchColour = Rgb(255, 0, 0);
};

// Paints the pixels of clip of dc, a surface whose (0, 0) is the picture's (0, 0) (or a band or
// block of it: see Surface), as the console shows the map's cells with the camera at the
// picture's top-left corner; every pixel of clip is written, those beyond the map (also at
// negative places) with the backdrop. Only reads, so several threads may paint at once.
void PaintConsole(const Project& project, const ConsoleTiles& tiles, Surface& dc, const Rect& clip,
                  const ConsoleScene& scene);

}  // namespace qnm
