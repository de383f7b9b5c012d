#pragma once
// The map as the template ROM shows it on the console: plane A (Field A) over plane B
// (Field B) within each priority, a high-priority cell of either plane over a low-priority
// one pixel by pixel, colour 0 of a tile transparent, palette entry 0 as the backdrop, each
// tile in its palette line (that of its first opaque pixel, see palette_lines.h) and every
// colour cut to the console's 3 bits a channel. The editor's own view differs in one visible
// way: it draws tiles opaque, so colour 0 of Field A hides Field B there.

#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "export/test_rom.h"
#include "platform/surface.h"

namespace qnm {

// VRAM slots the template ROM gives to tiles. Tile indices from here on show as empty, as do
// indices beyond the tile count.
constexpr int kConsoleTileSlots = int(kTestRomTileSlots);
// The cartridge's address space: a test ROM whose layers would end beyond it shows only the
// backdrop, since the console cannot read them.
constexpr uint64_t kConsoleRomLimit = kCartridgeBytes;
// The ROM's screen, in pixels.
constexpr int kConsoleScreenWidth = 320;
constexpr int kConsoleScreenHeight = 224;

class ConsoleRender {
public:
    // The project is read at each call and must outlive this.
    explicit ConsoleRender(const Project& project);

    // A 3-bit console level (0-7) as an 8-bit channel: level x 255 / 7 rounded to nearest,
    // so 0, 36, 73, 109, 146, 182, 219, 255.
    static uint8_t LevelByte(int level);
    // An 8-bit channel cut to the console's level exactly as the palette words of the test ROM
    // do (the top three bits, value >> 5, truncated), shown back as LevelByte.
    static uint8_t ReduceChannel(uint8_t value);
    // Palette entry 0-63 (line entry >> 4, colour entry & 15) as the console shows it,
    // 0xFFRRGGBB.
    uint32_t Colour(int entry) const;

    // The rectangle view (map pixels, may reach beyond the map) as the console shows it with
    // the camera at view's top-left corner; pixels beyond the map hold the backdrop. An empty
    // view gives an empty surface; nothing but the backdrop without a project.
    Surface Render(const Rect& view) const;
    // The whole map, width x 8 by height x 8 pixels; empty for an empty map and for one too
    // large for the cartridge (which the console could not show either).
    Surface RenderMap() const;

private:
    // True when the ROM can show the map's cells at all (see kConsoleRomLimit).
    bool MapFitsCartridge() const;
    // The palette line of every tile the console has a slot for.
    std::vector<uint8_t> TileLines() const;
    // Palette entry 0-63 of pixel (x, y) of tile t drawn with the flip bits, in the tile's
    // line (from lines); a multiple of 16 (see-through) for a tile the console has no slot for.
    int TilePixel(unsigned tile, unsigned flips, int x, int y, const std::vector<uint8_t>& lines) const;

    const Project& project_;
};

}  // namespace qnm
