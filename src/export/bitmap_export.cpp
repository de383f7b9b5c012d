/*
 * Writes a picture source to a BMP or PNG file and shows an error when it cannot. Each export ends
 * in one of the two writers of the unnamed namespace, which check the size limits, then draw the
 * picture in bands into a temporary file that takes the target's place on commit. The class
 * methods add the save dialog and pass on pngLevel and threads; they drop the writers' result, as
 * the message has been shown by then.
 */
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
bool WriteThroughTemporary(Files& files, Person& person, const std::string& path,
                           const std::function<bool(OutFile&)>& write) {
    // Cleared first, so that the reason read below belongs to this attempt and not to an earlier
    // failure.
    files.NoteError(0);
    std::unique_ptr<OutFile> out = files.CreateTemp(path);
    // The order matters: the commit runs only after write returned true, and a temporary that
    // could not be created ends in the same message as a failed write.
    if (out && write(*out) && CommitFile(files, *out)) return true;
    ShowError(person, WithReason(Fmt("Can't create file %s", path.c_str()), files.LastError()));
    return false;
}

// The info block of a picture (planes 1, 32 bits per pixel), or nothing when the picture is
// empty, after "Error n°6" with the reason on a second line.
std::optional<BitmapInfo> InfoOf(Person& person, const PictureSource& bitmap) {
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0) {
        ShowError(person, Fmt("Error n\u00b0%d\nThe picture has no pixels (%lld x %lld)", kErrorInvalidHandle,
                              static_cast<long long>(bitmap.Width()), static_cast<long long>(bitmap.Height())));
        return std::nullopt;
    }
    BitmapInfo info;
    // A side past INT32_MAX is cut to it and then no longer equals the picture's own, which makes
    // WriteBmpFile refuse the picture.
    info.width = int32_t(std::min<int64_t>(bitmap.Width(), INT32_MAX));
    info.height = int32_t(std::min<int64_t>(bitmap.Height(), INT32_MAX));
    info.planes = 1;
    info.bitCount = 32;  // our surfaces: 32 bits, so no colour table
    const uint64_t image = uint64_t(bitmap.Width()) * uint64_t(bitmap.Height()) * 4;
    // The field has 32 bits: 32768 x 32768 pixels take 4294967296 bytes, one more than fits, and
    // give 0, which BMP allows for uncompressed pixels.
    info.sizeImage = image > UINT32_MAX ? 0 : uint32_t(image);
    info.colorsUsed = 0;
    return info;
}

bool WriteBmpFile(Person& person, Files& files, const std::string& path, const BitmapInfo& info,
                  const PictureSource& bitmap, int threads) {
    // The info can come from a caller of the class method, so it has to describe this very
    // picture: 32 bits and the same sides.
    if (BmpFileBytes(bitmap.Width(), bitmap.Height()) > kMaxBmpFileBytes || info.bitCount != 32 ||
        bitmap.Width() != info.width || bitmap.Height() != info.height) {
        ShowError(person, "The picture is larger than a BMP file can hold (4 GiB): save it as a .png file");
        return false;
    }
    return WriteThroughTemporary(files, person, path, [&](OutFile& out) {
        // The bottom band goes first. At 1000 pixels wide a band has 524288 / 4000 = 131 rows, so
        // a picture 300 high starts with the 38 rows from row 262.
        return WriteBmp(out, info, bitmap, PlanBands(bitmap.Width(), threads, true));
    });
}

bool WritePngFile(Person& person, Files& files, const std::string& path, const PictureSource& bitmap,
                  const PictureOptions& options) {
    // A band is one surface, so no side may pass what a surface holds.
    if (bitmap.Width() > INT_MAX || bitmap.Height() > INT_MAX) {
        ShowError(person, "The picture is larger than a PNG file can hold");
        return false;
    }
    return WriteThroughTemporary(files, person, path, [&](OutFile& out) {
        // PNG stores its rows from the top down, so the bands keep the picture's order.
        return WritePng(out, bitmap, options.pngLevel, PlanBands(bitmap.Width(), options.threads, false));
    });
}

}  // namespace

bool WritePictureFile(Person& person, Files& files, const std::string& path, const PictureSource& picture,
                      const PictureOptions& options) {
    // Asked for PNG too, where it serves only to refuse an empty picture.
    const std::optional<BitmapInfo> info = InfoOf(person, picture);
    if (!info) return false;
    if (EndsWithNoCase(path, ".png")) return WritePngFile(person, files, path, picture, options);
    return WriteBmpFile(person, files, path, *info, picture, options.threads);
}

bool WriteTileSheet(const Project& project, const TileImages& tiles, Person& person, Files& files,
                    const std::string& path, const PictureOptions& options) {
    // Returns false without a message.
    if (!project.IsOpen()) return false;
    return WritePictureFile(person, files, path, TileSheetPicture(project, tiles), options);
}

bool WriteMapPicture(const Project& project, const TileImages& tiles, const MapScene& scene, Person& person,
                     Files& files, const std::string& path, const PictureOptions& options) {
    const MapPainter painter(project, tiles);
    return WritePictureFile(person, files, path, MapPicture(painter, scene), options);
}

BitmapExport::BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                           const MapView& view)
    : project_(project), port_(port), files_(files), tiles_(tiles), view_(view) {}

std::optional<BitmapInfo> BitmapExport::BmpInfoOf(const PictureSource& bitmap) const {
    return InfoOf(port_, bitmap);
}

void BitmapExport::WriteBmpFile(const std::string& path, const BitmapInfo& info, const PictureSource& bitmap) const {
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // function.
    qnm::WriteBmpFile(port_, files_, path, info, bitmap, threads);
}

void BitmapExport::WritePngFile(const std::string& path, const PictureSource& bitmap) const {
    qnm::WritePngFile(port_, files_, path, bitmap, {pngLevel, threads});
}

void BitmapExport::WritePicture(const std::string& path, const PictureSource& bitmap) const {
    WritePictureFile(port_, files_, path, bitmap, {pngLevel, threads});
}

void BitmapExport::ExportPicture(const PictureSource& bitmap) const {
    FileRequest request;
    request.title = "Save as...";
    request.filters = {{"Bitmap file(*.bmp)", "*.bmp"}, {"PNG file(*.png)", "*.png"}};
    request.defaultExtension = "bmp";
    request.overwritePrompt = true;
    const std::optional<std::string> path = port_.SaveFileDialog(request);
    if (!path) return;
    // The filter chosen in the dialog plays no part; the ending of the returned name alone decides
    // the format.
    WritePicture(*path, bitmap);
}

void BitmapExport::ExportMapPicture() const { ExportPicture(MapPicture(view_)); }

void BitmapExport::ExportTileSheet() const {
    // Checked before the dialog, so nobody is asked for a name when there is no sheet to save.
    if (!project_.IsOpen()) return;
    ExportPicture(TileSheetPicture(project_, tiles_));
}

}  // namespace qnm
