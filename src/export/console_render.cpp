#include "export/console_render.h"

#include <algorithm>

#include "document/records.h"
#include "export/md_encoding.h"
#include "export/test_rom.h"

namespace qnm {

ConsoleRender::ConsoleRender(const Project& project) : project_(project) {}

uint8_t ConsoleRender::LevelByte(int level) {
    const int l = std::clamp(level, 0, 7);
    return uint8_t((l * 255 + 3) / 7);
}

uint8_t ConsoleRender::ReduceChannel(uint8_t value) {
    // The red field of a colour word holds the level in bits 1-3.
    return LevelByte((MdColour(value, 0, 0) >> 1) & 7);
}

uint32_t ConsoleRender::Colour(int entry) const {
    const auto& pal = project_.tileHeader.palette;
    const size_t at = size_t(std::clamp(entry, 0, 15)) * 3;
    const uint16_t word = MdColour(pal[at], pal[at + 1], pal[at + 2]);
    return Rgb(LevelByte((word >> 1) & 7), LevelByte((word >> 5) & 7), LevelByte((word >> 9) & 7));
}

bool ConsoleRender::MapFitsCartridge() const {
    const MapHeader& m = project_.mapHeader;
    if (m.width > 0xFFFF || m.height > 0xFFFF) return false;
    const uint64_t cells = uint64_t(m.width) * m.height;
    return TestRomLayoutFor(project_.tileHeader.count, cells).end <= kConsoleRomLimit;
}

int ConsoleRender::TilePixel(unsigned tile, unsigned flips, int x, int y) const {
    const TileSetHeader& h = project_.tileHeader;
    if (tile == 0 || tile >= h.count || tile >= unsigned(kConsoleTileSlots)) return 0;
    if (h.width != 8 || h.height != 8) return 0;  // the ROM's layout holds 8 x 8 tiles only
    const int px = (flips & kFlipH) ? 7 - x : x;
    const int py = (flips & kFlipV) ? 7 - y : y;
    const size_t at = size_t(tile) * 64 + size_t(py) * 8 + size_t(px);
    return at < project_.tileData.size() ? (project_.tileData[at] & 0x0F) : 0;
}

Surface ConsoleRender::Render(const Rect& view) const {
    Surface out(view.Width(), view.Height());
    if (out.Empty()) return out;
    out.FillRect(out.Bounds(), Colour(0));
    if (!project_.IsOpen() || !MapFitsCartridge()) return out;

    uint32_t colours[16];
    for (int i = 0; i < 16; ++i) colours[i] = Colour(i);
    const MapHeader& m = project_.mapHeader;
    const int64_t mapW = int64_t(m.width) * 8, mapH = int64_t(m.height) * 8;
    for (int oy = 0; oy < out.Height(); ++oy) {
        const int64_t py = int64_t(view.top) + oy;
        if (py < 0 || py >= mapH) continue;
        uint32_t* row = out.Row(oy);
        for (int ox = 0; ox < out.Width(); ++ox) {
            const int64_t px = int64_t(view.left) + ox;
            if (px < 0 || px >= mapW) continue;
            const MapCell& cell = project_.Cell(uint32_t(px / 8), uint32_t(py / 8));
            const int x = int(px % 8), y = int(py % 8);
            int index = TilePixel(cell.fieldA, unsigned(cell.prop >> 8), x, y);
            if (index == 0) index = TilePixel(cell.fieldB, unsigned(cell.prop & 0xFF), x, y);
            if (index != 0) row[ox] = colours[index];
        }
    }
    return out;
}

Surface ConsoleRender::RenderMap() const {
    const MapHeader& m = project_.mapHeader;
    const int64_t w = int64_t(m.width) * 8, h = int64_t(m.height) * 8;
    if (w <= 0 || h <= 0 || !MapFitsCartridge()) return Surface();
    return Render({0, 0, int(w), int(h)});
}

}  // namespace qnm
