#pragma once
// File > New Map from Image: a PNG picture or tile sheet becomes a new project. Its tiles make
// the tile set (tile 0 the empty tile), its cells a map of its size in cells on one layer,
// with the flip bits that show each cell's tile as the picture has it; the three default
// objects, no groups, no name yet. A second picture of the same size, where given, fills
// Field A while the first fills Field B, both from one tile set.

#include <optional>
#include <string>

#include "document/dialogs/image_dialog.h"
#include "document/io/project_disk.h"
#include "document/model/project.h"
#include "document/operations/image_import.h"
#include "document/operations/image_pair_import.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

class NewMapFromImage {
public:
    NewMapFromImage(Project& project, Port& port, Files& files) : project_(project), port_(port), files_(files) {}

    // The command: runs the dialog (duplicates removed under flips unless changed). True when
    // a new project was made.
    bool Run();
    // The command's dialog, wired to this command.
    ImageDialog MakeDialog();
    // Reads and converts the image at path and replaces the open project with it, without
    // the unsaved-work question; true when the project was replaced.
    bool CreateFromImage(const std::string& path, DedupeMode mode, Layer layer, const LineChoice& lines = {});

    // What may save the open project when the question about its unsaved changes comes.
    SaveFirst saveFirst;

private:
    Project& project_;
    Port& port_;
    Files& files_;
};

// Reads the PNG at path and converts it onto the tile set given (see ImportImage) with the
// lines chosen; an indexed picture whose tile mixes lines is refused unless repacked
// (PictureRules). Shows the message and gives nothing on failure.
std::optional<ImageTiles> ReadImageTiles(Files& files, Person& person, const std::string& path,
                                         const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                                         DedupeMode mode, bool newProject, const LineChoice& lines = {});
// Replaces the open project's stores with a converted image, its cells on layer: the stores
// change together; the project is unnamed ("<noname>") and modified, its history empty. False,
// after "Can't allocate %llu" and with nothing changed, when the map's cells can't be had.
bool PutImageProject(Project& project, Person& person, ImageTiles tiles, Layer layer);
// The same with both layers: tiles.cells on Field B, cellsA on Field A.
bool PutImagePairProject(Project& project, Person& person, ImagePairTiles tiles);
// Reads the PNG files at path and pathA and converts them for a new project
// (ImportImagePair) by the same rules as one picture; shows the message and gives nothing on
// failure.
std::optional<ImagePairTiles> ReadImagePairTiles(Files& files, Person& person, const std::string& path,
                                                 const std::string& pathA, DedupeMode mode,
                                                 const LineChoice& lines = {});
// File > New Map from Image without a window: reads and converts the PNG at path (the
// reader's and the conversion's messages) and, when the open project is modified, asks
// "Close current map and lose changes ?" before it replaces it (PutImageProject). True when
// the project was replaced. save, where given, is offered in the question (MayDiscardChanges).
// lines are the palette lines the picture may take (ReadImageTiles).
bool MakeProjectFromImage(Project& project, Person& person, Files& files, const std::string& path, DedupeMode mode,
                          Layer layer, const SaveFirst& save = {}, const LineChoice& lines = {});
// The same with a Field A picture at pathA ("" for none: MakeProjectFromImage on Field B).
bool MakeProjectFromImages(Project& project, Person& person, Files& files, const std::string& path,
                           const std::string& pathA, DedupeMode mode, const SaveFirst& save = {},
                           const LineChoice& lines = {});

}  // namespace qnm
