#pragma once
// Saving what the editor shows as a picture file: the map view's current tab ("Export current
// field(s) Bitmap") and a sheet of all tiles, ten to a row ("Export Tiles Bitmap"). A name
// ending in ".png" gets a PNG file, any other a 32-bit BMP file with no colour table. Both are
// drawn in bands on several threads and written as they come, so the picture may be far
// larger than the window could show.

#include <cstdint>
#include <optional>
#include <string>

#include "document/model/project.h"
#include "export/bmp_writer.h"
#include "export/picture_source.h"
#include "export/png_writer.h"
#include "mapview/map_painter.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"
#include "platform/files.h"
#include "platform/person.h"
#include "platform/port.h"

namespace qnm {

// How a picture file is written.
struct PictureOptions {
    int pngLevel = kPngFastLevel;  // zlib level of PNG files, 0-9
    int threads = 0;               // threads that draw and pack bands; 0 takes the machine's count
};

// Writes picture at path, replacing it: a PNG file when the name ends in ".png" (any case),
// else a 32-bit BMP file. Nothing is written for an empty picture ("Error n°6"), a
// BMP past 4 GiB ("The picture is larger than a BMP file can hold (4 GiB): save it as a .png
// file") or a PNG whose side passes what a surface holds ("The picture is larger than a PNG
// file can hold"); a failed write says "Can't create file %s" with the system's reason. Any
// previous file stays as it was on failure. True when the file was written.
bool WritePictureFile(Person& person, Files& files, const std::string& path, const PictureSource& picture,
                      const PictureOptions& options = {});
// Export Tiles Bitmap without a window: every tile, ten to a row, at zoom 1 without flips
// (TileSheetPicture), from tiles, the images of the project's tile set. Does nothing without a
// project. True when the file was written.
bool WriteTileSheet(const Project& project, const TileImages& tiles, Person& person, Files& files,
                    const std::string& path, const PictureOptions& options = {});
// Export current field(s) Bitmap without a window: the whole map as scene shows it, drawn by
// the map's painters with tiles, the images of the project's tile set. True when the file was
// written.
bool WriteMapPicture(const Project& project, const TileImages& tiles, const MapScene& scene, Person& person,
                     Files& files, const std::string& path, const PictureOptions& options = {});

class BitmapExport {
public:
    // Everything passed in outlives this.
    BitmapExport(const Project& project, Port& port, Files& files, const TileImages& tiles,
                 const MapView& view);

    // The info block of a picture (planes 1, 32 bits per pixel), or nothing when the picture
    // is empty, after "Error n°%d" (caption "Error").
    std::optional<BitmapInfo> BmpInfoOf(const PictureSource& bitmap) const;
    // Writes bitmap as a BMP file at path, replacing it. A picture past 4 GiB is refused with a
    // message that names PNG; a failed write shows "Can't create file %s". Either way any
    // previous file stays as it was.
    void WriteBmpFile(const std::string& path, const BitmapInfo& info, const PictureSource& bitmap) const;
    // Writes bitmap as a PNG file at path at pngLevel, replacing it; failures as for BMP.
    void WritePngFile(const std::string& path, const PictureSource& bitmap) const;
    // Writes bitmap at path: PNG when the name ends in ".png" (any case), else BMP. Nothing
    // is written for an empty picture ("Error n°6").
    void WritePicture(const std::string& path, const PictureSource& bitmap) const;
    // Asks for a file name ("Save as...", BMP or PNG) and writes bitmap there; nothing when
    // cancelled.
    void ExportPicture(const PictureSource& bitmap) const;
    // Tools > Export current field(s) Bitmap: the map view's current tab at its zoom, with the grid when it shows: what
    // the work surface holds.
    void ExportMapPicture() const;
    // Tools > Export Tiles Bitmap: every tile, ten to a row, at zoom 1 without flips; nothing without a
    // project. The cells after the last tile hold palette entry 0.
    void ExportTileSheet() const;

    // zlib level of PNG files, 0-9.
    int pngLevel = kPngFastLevel;
    // Threads that draw and pack bands; 0 takes the machine's count.
    int threads = 0;

private:
    const Project& project_;
    Port& port_;
    Files& files_;
    const TileImages& tiles_;
    const MapView& view_;
};

}  // namespace qnm
