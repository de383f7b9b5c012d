#pragma once
// Saving what the editor shows as a BMP file: the map view's work surface ("Export current
// field(s) Bitmap") and a sheet of all tiles, ten to a row ("Export Tiles Bitmap"). Our
// surfaces are 32-bit, so the files are 32 bits per pixel with no colour table.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/project.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"
#include "platform/files.h"
#include "platform/port.h"
#include "platform/surface.h"

namespace qnm {

// The 40-byte info header with room for its colour table, as written to the file.
struct BitmapInfo {
    int32_t width = 0;
    int32_t height = 0;  // positive: rows stored bottom-up
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t sizeImage = 0;      // stride x height in bytes
    uint32_t colorsUsed = 0;     // colour-table entries
    std::vector<uint8_t> colorTable;  // colorsUsed x (blue, green, red, 0), zero-filled

    // The 40 bytes of the info header, little-endian.
    std::array<uint8_t, 40> HeaderBytes() const;
};

class BitmapExport {
public:
    // Everything passed in outlives this.
    BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                 const MapView& view);

    // The info block of a surface (planes 1, its 32 bits per pixel), or nothing when the
    // surface is empty or too large for a BMP file, after "Error n°%d" (caption "Error").
    std::optional<BitmapInfo> CreateBitmapInfoStruct(const Surface& bitmap) const;
    // Writes surface as a BMP file at path, replacing it; failures are shown ("Can't allocate
    // %d byte", "Can't create file %s") and leave any previous file as it was.
    void CreateBMPFile(const std::string& path, const BitmapInfo& info, const Surface& bitmap) const;
    // Asks for a file name ("Save as...") and writes surface there; nothing when cancelled.
    void ExportDC2Bmp(const Surface& dc) const;
    // Command 8210: the map view's work surface as last drawn.
    void ExportBMPMap() const;
    // Command 8212: every tile, ten to a row, at zoom 1 without flips; nothing without a
    // project. The cells after the last tile hold palette entry 0.
    void ExportBMPTiles() const;
    // The tile sheet ExportBMPTiles saves.
    Surface TileSheet() const;

private:
    const Project& project_;
    Port& port_;
    Files& files_;
    const TileImages& tiles_;
    const MapView& view_;
};

}  // namespace qnm
