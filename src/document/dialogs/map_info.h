#pragma once
// Tools > Map Info: the tile count, the map size in cells and the colours of the palette lines
// the tiles use (line 0 always, lines 1 to 3 where a tile pixel names them), and below them the game-data budget lines its caller gives (VRAM tiles, colours per palette
// line, bytes), which the export computes.

#include <string>
#include <vector>

#include "document/model/project.h"
#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"
#include "platform/surface.h"

namespace qnm {

// "%d tiles of 8x8" (always "of 8x8", whatever the header's tile size).
std::string TileCountText(const Project& project);
// "Size (in tile) : W%d x H%d".
std::string MapSizeText(const Project& project);
std::string MapSizeText(uint32_t width, uint32_t height);
// The console palette lines (0 to 3) some tile pixel names, as bits (bit n for line n).
unsigned UsedPaletteLines(const Project& project);

class MapInfoDialog : public Dialog {
public:
    // budget: up to four lines shown under the swatches (more are left out).
    explicit MapInfoDialog(const Project& project, std::vector<std::string> budget = {});
    void Init() override;
    DialogAction Input(int field, FieldInput input) override;
    // Paints swatch id (kInfoFirstSwatch + i shows palette entry i, 0 to 63) into rect of
    // target.
    void DrawPaletteSwatch(int id, Surface& target, const Rect& rect) const;

private:
    const Project& project_;
    std::vector<std::string> budget_;
};

class MapInfo {
public:
    MapInfo(const Project& project, Port& port) : project_(project), port_(port) {}
    // Shows the dialog with the budget lines; it changes nothing.
    void Show(std::vector<std::string> budget = {});

private:
    const Project& project_;
    Port& port_;
};

}  // namespace qnm
