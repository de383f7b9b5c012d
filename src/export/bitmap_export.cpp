#include "export/bitmap_export.h"

#include <algorithm>

#include "platform/bytes.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

namespace {
constexpr int kTilesPerRow = 10;
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
// The pixel block of one file; past it (a BMP size field is 32 bits) the export is refused.
constexpr uint64_t kMaxImageBytes = uint64_t(1) << 31;
// The code GetObject reports for a handle that names no bitmap.
constexpr int kErrorInvalidHandle = 6;

uint32_t Stride(uint32_t depth, int64_t width) { return uint32_t(((uint64_t(depth) * uint64_t(width) + 31) & ~uint64_t(31)) / 8); }
}  // namespace

std::array<uint8_t, 40> BitmapInfo::HeaderBytes() const {
    std::array<uint8_t, 40> h{};
    PutLE32(&h[0], 40);
    PutLE32(&h[4], uint32_t(width));
    PutLE32(&h[8], uint32_t(height));
    PutLE16(&h[12], planes);
    PutLE16(&h[14], bitCount);
    PutLE32(&h[16], 0);  // BI_RGB
    PutLE32(&h[20], sizeImage);
    PutLE32(&h[32], colorsUsed);
    return h;
}

BitmapExport::BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                           const MapView& view)
    : project_(project), port_(port), files_(files), tiles_(tiles), view_(view) {}

std::optional<BitmapInfo> BitmapExport::CreateBitmapInfoStruct(const Surface& bitmap) const {
    if (bitmap.Empty()) {
        ShowError(port_, Fmt("Error n\u00b0%d", kErrorInvalidHandle));
        return std::nullopt;
    }
    BitmapInfo info;
    info.width = bitmap.Width();
    info.height = bitmap.Height();
    info.planes = 1;
    info.bitCount = 32;  // our surfaces: 32 bits, so no colour table
    const uint64_t image = uint64_t(Stride(info.bitCount, info.width)) * uint64_t(info.height);
    info.sizeImage = image > kMaxImageBytes ? 0 : uint32_t(image);
    info.colorsUsed = 0;
    return info;
}

void BitmapExport::CreateBMPFile(const std::string& path, const BitmapInfo& info, const Surface& bitmap) const {
    const uint64_t stride = Stride(info.bitCount, info.width);
    const uint64_t image = stride * uint64_t(std::max(info.height, 0));
    const uint64_t table = uint64_t(info.colorsUsed) * 4;
    if (info.sizeImage == 0 || image > kMaxImageBytes || info.bitCount != 32 || bitmap.Width() != info.width ||
        bitmap.Height() != info.height) {
        ShowError(port_, Fmt("Can't allocate %llu byte", static_cast<unsigned long long>(image)));
        return;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(kFileHeaderSize + kInfoHeaderSize + table + image));
    bytes.resize(kFileHeaderSize);
    bytes[0] = 'B';
    bytes[1] = 'M';
    const uint32_t offset = uint32_t(kFileHeaderSize + kInfoHeaderSize + table);
    PutLE32(&bytes[2], uint32_t(offset + image));
    PutLE32(&bytes[10], offset);
    const std::array<uint8_t, 40> header = info.HeaderBytes();
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), info.colorTable.begin(), info.colorTable.end());
    bytes.resize(size_t(table) + kFileHeaderSize + kInfoHeaderSize, 0);
    // Rows bottom first, each pixel blue, green, red, 0.
    for (int y = info.height - 1; y >= 0; --y) {
        const uint32_t* row = bitmap.Row(y);
        for (int x = 0; x < info.width; ++x) {
            const uint32_t p = row[x];
            bytes.push_back(uint8_t(p));
            bytes.push_back(uint8_t(p >> 8));
            bytes.push_back(uint8_t(p >> 16));
            bytes.push_back(0);
        }
    }
    if (!WriteWholeFile(files_, path, bytes)) ShowError(port_, Fmt("Can't create file %s", path.c_str()));
}

void BitmapExport::ExportDC2Bmp(const Surface& dc) const {
    FileRequest request;
    request.title = "Save as...";
    request.filters = {{"Bitmap file(*.bmp)", "*.bmp"}};
    request.defaultExtension = "bmp";
    request.overwritePrompt = true;
    const std::optional<std::string> path = port_.SaveFileDialog(request);
    if (!path) return;
    const std::optional<BitmapInfo> info = CreateBitmapInfoStruct(dc);
    if (!info) return;
    CreateBMPFile(*path, *info, dc);
}

void BitmapExport::ExportBMPMap() const { ExportDC2Bmp(view_.hdcScreenCompat); }

Surface BitmapExport::TileSheet() const {
    const TileSetHeader& h = project_.tileHeader;
    const int rows = (h.count + kTilesPerRow - 1) / kTilesPerRow;
    const uint64_t width = uint64_t(kTilesPerRow) * h.width, height = uint64_t(rows) * h.height;
    if (width * height * 4 > kMaxImageBytes) return {};
    Surface sheet{int(width), int(height)};
    // The cells after the last tile show the map's background.
    sheet.FillRect(sheet.Bounds(), h.Colour(0));
    for (int i = 0; i < h.count; ++i)
        tiles_.DrawTile(unsigned(i), sheet, (i % kTilesPerRow) * h.width, (i / kTilesPerRow) * h.height, 1, 0);
    return sheet;
}

void BitmapExport::ExportBMPTiles() const {
    if (!project_.IsOpen()) return;
    ExportDC2Bmp(TileSheet());
}

}  // namespace qnm
