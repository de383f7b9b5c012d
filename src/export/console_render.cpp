#include "export/console_render.h"

#include <algorithm>

#include "document/model/console_colour.h"
#include "document/model/records.h"
#include "export/md_encoding.h"
#include "export/palette_lines.h"
#include "export/test_rom.h"

namespace qnm {

ConsoleRender::ConsoleRender(const Project& project) : project_(project) {}

uint8_t ConsoleRender::LevelByte(int level) { return qnm::LevelByte(level); }

uint8_t ConsoleRender::ReduceChannel(uint8_t value) {
    // The red field of a colour word holds the level in bits 1-3.
    return LevelByte((MdColour(value, 0, 0) >> 1) & 7);
}

uint32_t ConsoleRender::Colour(int entry) const {
    const auto& pal = project_.tileHeader.palette;
    const size_t at = size_t(std::clamp(entry, 0, kConsoleLines * 16 - 1)) * 3;
    const uint16_t word = MdColour(pal[at], pal[at + 1], pal[at + 2]);
    return Rgb(LevelByte((word >> 1) & 7), LevelByte((word >> 5) & 7), LevelByte((word >> 9) & 7));
}

bool ConsoleRender::MapFitsCartridge() const {
    const MapGrid& m = project_.mapData;
    if (m.Width() > 0xFFFF || m.Height() > 0xFFFF) return false;
    const uint64_t cells = m.size();
    return TestRomLayoutFor(project_.tileHeader.count, cells).end <= kConsoleRomLimit;
}

std::vector<uint8_t> ConsoleRender::TileLines() const {
    const TileSetHeader& h = project_.tileHeader;
    std::vector<uint8_t> lines(std::min<size_t>(h.count, size_t(kConsoleTileSlots)), 0);
    if (h.width != 8 || h.height != 8) return lines;
    for (size_t t = 1; t < lines.size(); ++t)
        lines[t] = uint8_t(ScanTileLines(h, project_.tileData, unsigned(t)).ConsoleLine());
    return lines;
}

int ConsoleRender::TilePixel(unsigned tile, unsigned flips, int x, int y, const std::vector<uint8_t>& lines) const {
    const TileSetHeader& h = project_.tileHeader;
    if (tile == 0 || tile >= lines.size()) return 0;
    if (h.width != 8 || h.height != 8) return 0;  // the ROM's layout holds 8 x 8 tiles only
    const int px = (flips & kFlipH) ? 7 - x : x;
    const int py = (flips & kFlipV) ? 7 - y : y;
    const size_t at = size_t(tile) * 64 + size_t(py) * 8 + size_t(px);
    const int colour = at < project_.tileData.size() ? (project_.tileData[at] & 0x0F) : 0;
    return lines[tile] * 16 + colour;
}

Surface ConsoleRender::Render(const Rect& view) const {
    Surface out(view.Width(), view.Height());
    if (out.Empty()) return out;
    out.FillRect(out.Bounds(), Colour(0));
    if (!project_.IsOpen() || !MapFitsCartridge()) return out;

    uint32_t colours[kConsoleLines * 16];
    for (int i = 0; i < kConsoleLines * 16; ++i) colours[i] = Colour(i);
    const std::vector<uint8_t> lines = TileLines();
    const int64_t mapW = int64_t(project_.mapData.Width()) * 8, mapH = int64_t(project_.mapData.Height()) * 8;
    for (int oy = 0; oy < out.Height(); ++oy) {
        const int64_t py = int64_t(view.top) + oy;
        if (py < 0 || py >= mapH) continue;
        uint32_t* row = out.Row(oy);
        for (int ox = 0; ox < out.Width(); ++ox) {
            const int64_t px = int64_t(view.left) + ox;
            if (px < 0 || px >= mapW) continue;
            const MapCell& cell = project_.Cell(uint32_t(px / 8), uint32_t(py / 8));
            const int x = int(px % 8), y = int(py % 8);
            const unsigned attrA = unsigned(cell.prop >> 8), attrB = unsigned(cell.prop & 0xFF);
            const int a = TilePixel(cell.fieldA, attrA, x, y, lines);
            const int b = TilePixel(cell.fieldB, attrB, x, y, lines);
            const bool aShows = (a & 0x0F) != 0, bShows = (b & 0x0F) != 0;
            // Front to back as the VDP mixes them: high A, high B, low A, low B, backdrop.
            int shown = -1;
            if (aShows && (attrA & kPriority)) shown = a;
            else if (bShows && (attrB & kPriority)) shown = b;
            else if (aShows) shown = a;
            else if (bShows) shown = b;
            if (shown >= 0) row[ox] = colours[shown];
        }
    }
    return out;
}

Surface ConsoleRender::RenderMap() const {
    const int64_t w = int64_t(project_.mapData.Width()) * 8, h = int64_t(project_.mapData.Height()) * 8;
    if (w <= 0 || h <= 0 || !MapFitsCartridge()) return Surface();
    return Render({0, 0, int(w), int(h)});
}

}  // namespace qnm
