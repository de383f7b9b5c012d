#pragma once
// The map as the template ROM shows it on the console, drawn by the console painter
// (mapview/console_painter.h) that the window's console view uses too. The editor's own view
// differs in one visible way: it draws tiles opaque, so colour 0 of Field A hides Field B
// there.

#include <cstdint>
#include <vector>

#include "document/model/project.h"
#include "export/picture_source.h"
#include "export/test_rom.h"
#include "mapview/console_painter.h"
#include "platform/surface.h"

namespace qnm {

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

    // True when the ROM can show the map's cells at all (see kConsoleRomLimit).
    static bool MapFitsCartridge(const Project& project);

private:
    const Project& project_;
};

// The whole map as the console shows it, for the picture writers: the tab's planes (combined,
// Field B or Field A) at zoom 1 or 2 (each console pixel a zoom x zoom block), or 3 and 4 as the
// window shows them, the zoom-2 picture enlarged cell by cell (a console pixel then covers one
// or two pixels each way). Drawn in bands; at zoom 1 on the combined tab it equals
// ConsoleRender::RenderMap. The project, which must fit the cartridge (else the picture is
// empty), is not changed while this lives.
class ConsolePicture : public PictureSource {
public:
    ConsolePicture(const Project& project, MapTab tab, int zoom);
    int64_t Width() const override;
    int64_t Height() const override;
    void PaintBand(Surface& band) const override;
    // The colours the zoom-1 picture holds (enlarging adds none), counted by drawing it.
    std::optional<std::vector<uint32_t>> Colours(size_t limit) const override;

private:
    // The scene at a zoom of the painter, 1 or 2.
    ConsoleScene Scene(int zoom) const;

    const Project& project_;
    ConsoleTiles tiles_;
    MapTab tab_;
    int zoom_;
    bool shows_;
};

}  // namespace qnm
