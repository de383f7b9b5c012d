#include "export/bitmap_export.h"

namespace qnm {

std::array<uint8_t, 40> BitmapInfo::HeaderBytes() const { return {}; }

BitmapExport::BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                           const MapView& view)
    : project_(project), port_(port), files_(files), tiles_(tiles), view_(view) {}

std::optional<BitmapInfo> BitmapExport::CreateBitmapInfoStruct(const Surface&) const { return std::nullopt; }
void BitmapExport::CreateBMPFile(const std::string&, const BitmapInfo&, const Surface&) const {}
void BitmapExport::ExportDC2Bmp(const Surface&) const {}
void BitmapExport::ExportBMPMap() const {}
void BitmapExport::ExportBMPTiles() const {}
Surface BitmapExport::TileSheet() const { return {}; }

}  // namespace qnm
