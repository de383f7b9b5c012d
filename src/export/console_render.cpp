/*
 * Draws the map in the console's colours, as one surface (ConsoleRender) or band by band at zoom 1
 * to 4 (ConsolePicture), both through PaintConsole. Both depend on MapFitsCartridge: for a map too
 * large, Render gives plain backdrop, RenderMap an empty surface and ConsolePicture a size of 0 x
 * 0. Render builds its ConsoleTiles on each call, ConsolePicture once in its constructor.
 */
#include "export/console_render.h"

#include <algorithm>

#include "document/model/console_colour.h"
#include "export/md_encoding.h"
#include "export/test_rom.h"

namespace qnm {

ConsoleRender::ConsoleRender(const Project& project) : project_(project) {}

// The qualified name is needed: a bare LevelByte would find this member again and recurse without
// end.
uint8_t ConsoleRender::LevelByte(int level) { return qnm::LevelByte(level); }

// Goes through the same colour word as the palette, so both round alike: 200 becomes level 6 and
// comes back as 219.
uint8_t ConsoleRender::ReduceChannel(uint8_t value) {
    // The red field of a colour word holds the level in bits 1-3.
    return LevelByte((MdColour(value, 0, 0) >> 1) & 7);
}

uint32_t ConsoleRender::Colour(int entry) const {
    const auto& pal = project_.tileHeader.palette;
    // Three bytes an entry; the clamp keeps the last read at byte 191, so entry 70 shows entry 63.
    const size_t at = size_t(std::clamp(entry, 0, 63)) * 3;
    const uint16_t word = MdColour(pal[at], pal[at + 1], pal[at + 2]);
    return Rgb(LevelByte((word >> 1) & 7), LevelByte((word >> 5) & 7), LevelByte((word >> 9) & 7));
}

bool ConsoleRender::MapFitsCartridge(const Project& project) {
    const MapGrid& m = project.mapData;
    // This cap also keeps a side at 65535 x 8 = 524280 pixels at most, so the casts to int in
    // RenderMap and Colours cannot overflow.
    if (m.Width() > 0xFFFF || m.Height() > 0xFFFF) return false;
    const uint64_t cells = m.size();
    return TestRomLayoutFor(project.tileHeader.count, cells).end <= kConsoleRomLimit;
}

Surface ConsoleRender::Render(const Rect& view) const {
    Surface out(view.Width(), view.Height());
    if (out.Empty()) return out;
    const ConsoleTiles tiles(project_);
    if (!project_.IsOpen() || !MapFitsCartridge(project_)) {
        out.FillRect(out.Bounds(), tiles.Colour(0));
        return out;
    }
    // The surface holds the picture's pixels of view: the camera at its top-left corner.
    out.SetOrigin({view.left, view.top});
    PaintConsole(project_, tiles, out, out.Bounds(), ConsoleScene{});
    // The result is addressed from 0, 0 again, wherever view lay on the map.
    out.SetOrigin({0, 0});
    return out;
}

Surface ConsoleRender::RenderMap() const {
    const int64_t w = int64_t(project_.mapData.Width()) * 8, h = int64_t(project_.mapData.Height()) * 8;
    if (w <= 0 || h <= 0 || !MapFitsCartridge(project_)) return Surface();
    return Render({0, 0, int(w), int(h)});
}

ConsolePicture::ConsolePicture(const Project& project, MapTab tab, int zoom)
    : project_(project), tiles_(project), tab_(tab), zoom_(std::clamp(zoom, 1, 4)),
      shows_(project.IsOpen() && ConsoleRender::MapFitsCartridge(project)) {}

int64_t ConsolePicture::Width() const { return shows_ ? int64_t(project_.mapData.Width()) * 8 * zoom_ : 0; }
int64_t ConsolePicture::Height() const { return shows_ ? int64_t(project_.mapData.Height()) * 8 * zoom_ : 0; }

ConsoleScene ConsolePicture::Scene(int zoom) const {
    ConsoleScene scene;
    scene.tab = tab_;
    scene.zoom = zoom;
    return scene;
}

void ConsolePicture::PaintBand(Surface& band) const {
    if (zoom_ <= 2) {
        PaintConsole(project_, tiles_, band, band.Bounds(), Scene(zoom_));
        return;
    }
    // The cell rows the band touches, drawn at zoom 2 and enlarged onto the band as the
    // window enlarges its zoom-2 blocks: whole cells onto whole cells.
    const int cell = 8 * zoom_;
    // The first row rounds down and the last, exclusive, rounds up. At zoom 3 a cell is 24 pixels:
    // a band of rows 50 to 79 gives 2 and 4, so source rows 32 to 63 are stretched onto rows 48 to
    // 95.
    const int first = band.Top() / cell, last = (band.Top() + band.Height() + cell - 1) / cell;
    Surface source;
    source.ResetUnfilled(int(project_.mapData.Width()) * 16, (last - first) * 16, first * 16);
    PaintConsole(project_, tiles_, source, source.Bounds(), Scene(2));
    band.StretchBlit({0, first * cell, int(Width()), last * cell}, source, source.Bounds());
}

std::optional<std::vector<uint32_t>> ConsolePicture::Colours(size_t limit) const {
    // An empty list means there is no picture; nullopt is kept for more colours than limit.
    if (!shows_) return std::vector<uint32_t>{};
    // Only the entries the shown cells use: draw the zoom-1 picture a few rows at a time.
    const int width = int(project_.mapData.Width()) * 8, height = int(project_.mapData.Height()) * 8;
    std::vector<uint32_t> colours;
    Surface band;
    for (int top = 0; top < height; top += 64) {
        const int rows = std::min(64, height - top);
        band.ResetUnfilled(width, rows, top);
        PaintConsole(project_, tiles_, band, band.Bounds(), Scene(1));
        // The last colour seen lets runs of one colour skip the search; any keeps the starting 0
        // from passing for a colour already listed.
        uint32_t last = 0;
        bool any = false;
        for (int y = top; y < top + rows; ++y) {
            const uint32_t* row = band.Row(y);
            for (int x = 0; x < width; ++x) {
                if (any && row[x] == last) continue;
                last = row[x];
                any = true;
                // The list stays sorted and free of duplicates, because a colour is inserted at
                // the place the search found.
                const auto at = std::lower_bound(colours.begin(), colours.end(), last);
                if (at != colours.end() && *at == last) continue;
                // Tested before inserting, so exactly limit colours pass and one more ends the
                // drawing early.
                if (colours.size() == limit) return std::nullopt;
                colours.insert(at, last);
            }
        }
    }
    return colours;
}

}  // namespace qnm
