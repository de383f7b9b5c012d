#include "export/bitmap_export.h"

#include <climits>
#include <functional>
#include <memory>

#include "export/export_pictures.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

namespace {
// The code GetObject reports for a handle that names no bitmap.
constexpr int kErrorInvalidHandle = 6;

// Writes a picture file through a temporary beside path with write, then puts it in place; a
// failure anywhere keeps the old file and says so with the system's reason.
void WritePictureFile(Files& files, Port& port, const std::string& path, const std::function<bool(OutFile&)>& write) {
    files.NoteError(0);
    std::unique_ptr<OutFile> out = files.CreateTemp(path);
    if (!out || !write(*out) || !CommitFile(files, *out))
        ShowError(port, WithReason(Fmt("Can't create file %s", path.c_str()), files.LastError()));
}
}  // namespace

BitmapExport::BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                           const MapView& view)
    : project_(project), port_(port), files_(files), tiles_(tiles), view_(view) {}

std::optional<BitmapInfo> BitmapExport::CreateBitmapInfoStruct(const PictureSource& bitmap) const {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        ShowError(port_, Fmt("Error n\u00b0%d", kErrorInvalidHandle));
        return std::nullopt;
    }
    BitmapInfo info;
    info.width = int32_t(std::min<int64_t>(bitmap.Width(), INT32_MAX));
    info.height = int32_t(std::min<int64_t>(bitmap.Height(), INT32_MAX));
    info.planes = 1;
    info.bitCount = 32;  // our surfaces: 32 bits, so no colour table
    const uint64_t image = uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) * 4;
    info.sizeImage = image > UINT32_MAX ? 0 : uint32_t(image);
    info.colorsUsed = 0;
    return info;
}

void BitmapExport::CreateBMPFile(const std::string& path, const BitmapInfo& info, const PictureSource& bitmap) const {
    if (BmpFileBytes(bitmap.Width(), bitmap.Height()) > kMaxBmpFileBytes || info.bitCount != 32 ||
        bitmap.Width() != info.width || bitmap.Height() != info.height) {
        ShowError(port_, "The picture is larger than a BMP file can hold (4 GiB): save it as a .png file");
        return;
    }
    WritePictureFile(files_, port_, path, [&](OutFile& out) {
        return WriteBmp(out, info, bitmap, PlanBands(bitmap.Width(), threads, true));
    });
}

void BitmapExport::CreatePNGFile(const std::string& path, const PictureSource& bitmap) const {
    // A band is one surface, so no side may pass what a surface holds.
    if (bitmap.Width() > INT_MAX || bitmap.Height() > INT_MAX) {
        ShowError(port_, "The picture is larger than a PNG file can hold");
        return;
    }
    WritePictureFile(files_, port_, path, [&](OutFile& out) {
        return WritePng(out, bitmap, pngLevel, PlanBands(bitmap.Width(), threads, false));
    });
}

void BitmapExport::WritePicture(const std::string& path, const PictureSource& bitmap) const {
    const std::optional<BitmapInfo> info = CreateBitmapInfoStruct(bitmap);
    if (!info) return;
    if (EndsWithNoCase(path, ".png")) CreatePNGFile(path, bitmap);
    else CreateBMPFile(path, *info, bitmap);
}

void BitmapExport::ExportDC2Bmp(const PictureSource& bitmap) const {
    FileRequest request;
    request.title = "Save as...";
    request.filters = {{"Bitmap file(*.bmp)", "*.bmp"}, {"PNG file(*.png)", "*.png"}};
    request.defaultExtension = "bmp";
    request.overwritePrompt = true;
    const std::optional<std::string> path = port_.SaveFileDialog(request);
    if (!path) return;
    WritePicture(*path, bitmap);
}

void BitmapExport::ExportBMPMap() const { ExportDC2Bmp(MapPicture(view_)); }

void BitmapExport::ExportBMPTiles() const {
    if (!project_.IsOpen()) return;
    ExportDC2Bmp(TileSheetPicture(project_, tiles_));
}

}  // namespace qnm
