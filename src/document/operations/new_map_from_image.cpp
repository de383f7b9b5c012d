/*
 * Turns one PNG picture, or a pair of equal size, into a new project in two separate stages. The
 * Read functions load and convert into tiles and cell references without touching the project; the
 * Put functions then build the map and hand it over with the tile set through PutNewProject.
 * Between the two, the Make functions ask about unsaved work, so a bad picture or a No leaves the
 * open project as it was. The dialog command and the callers without a window share these stages.
 */
#include "document/operations/new_map_from_image.h"

#include "document/io/project_files.h"
#include "document/operations/new_map.h"
#include "platform/alloc.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

// The largest picture's map stays far below the block limit.
static_assert(kMaxImagePixels / 64 * MapCell::kSize <= kMaxBlockBytes);

std::optional<ImageTiles> ReadImageTiles(Files& files, Person& person, const std::string& path,
                                         const TileSetHeader& header, const std::vector<uint8_t>& pixels,
                                         DedupeMode mode, bool newProject, const LineChoice& lines) {
    const std::optional<PngPicture> picture = ReadPngFile(files, person, path);
    if (!picture) return std::nullopt;
    // The header and pixels are the tile set the picture is converted onto; callers making a new
    // project pass a fresh header and no pixels.
    ImageImported imported = ImportImage(*picture, header, pixels, PictureRules(mode, newProject, lines, path));
    if (!imported.tiles) ShowError(person, imported.message);
    // After a refusal this optional is empty, so moving it out returns nothing.
    return std::move(imported.tiles);
}

std::optional<ImagePairTiles> ReadImagePairTiles(Files& files, Person& person, const std::string& path,
                                                 const std::string& pathA, DedupeMode mode,
                                                 const LineChoice& lines) {
    // Field B's picture is read first, so when both files are bad only its message appears.
    const std::optional<PngPicture> fieldB = ReadPngFile(files, person, path);
    if (!fieldB) return std::nullopt;
    const std::optional<PngPicture> fieldA = ReadPngFile(files, person, pathA);
    if (!fieldA) return std::nullopt;
    ImagePairRules rules;
    rules.dedupe = mode;
    rules.lines = lines;
    rules.refuseMixedLines = true;
    rules.sourceB = path;
    rules.sourceA = pathA;
    ImagePairImported imported = ImportImagePair(*fieldB, *fieldA, rules);
    if (!imported.tiles) ShowError(person, imported.message);
    return std::move(imported.tiles);
}

namespace {

// The project of a converted image whose cells are fieldB's and fieldA's (either may be
// null: that layer stays empty).
bool PutCells(Project& project, Person& person, ImageTiles& tiles, const std::vector<TileRef>* fieldB,
              const std::vector<TileRef>* fieldA) {
    std::vector<MapCell> cells;
    std::optional<MapGrid> grid;
    // The size_t cast comes before the multiplication, so the cell count is worked out in the
    // wider type.
    if (TryResize(cells, size_t(tiles.widthCells) * tiles.heightCells)) {
        for (size_t i = 0; i < cells.size(); ++i) {
            // Either list may be shorter than the map; cells past its end get nothing from it on
            // that layer.
            if (fieldB && i < fieldB->size()) {
                cells[i].fieldB = (*fieldB)[i].tile;
                cells[i].prop = (*fieldB)[i].flip;
            }
            if (fieldA && i < fieldA->size()) {
                cells[i].fieldA = (*fieldA)[i].tile;
                // Field B's flips fill the low byte of prop and Field A's the high byte: flips 1
                // and 2 give 0x0201. The OR keeps the low byte, which the plain assignment above
                // must have written first.
                cells[i].prop = uint16_t(cells[i].prop | ((*fieldA)[i].flip << 8));
            }
        }
        grid = MapGrid::FromCells(tiles.widthCells, tiles.heightCells, std::move(cells));
    }
    // Empty both when the cells couldn't be allocated and when FromCells gave no grid; either way
    // nothing of the project has been changed yet.
    if (!grid) {
        const uint64_t bytes = uint64_t(tiles.widthCells) * tiles.heightCells * MapCell::kSize;
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return false;
    }
    TileSetHeader header = Project::NewTileHeader();
    header.count = tiles.count;
    header.width = header.height = 8;
    header.palette = tiles.palette;

    // Set only once the grid exists, so a failure keeps the old names, and before PutNewProject,
    // which leaves the name alone and publishes the project.
    project.mapName = "<noname>";
    project.titleName = "<noname>";
    // Like an import, the new project matches no file yet: modified, with a fresh history.
    PutNewProject(project, std::move(*grid), header, std::move(tiles.pixels), false);
    return true;
}

}  // namespace

bool PutImageProject(Project& project, Person& person, ImageTiles tiles, Layer layer) {
    // The cells are taken out first because PutCells gets tiles by reference and moves its pixels
    // away, while it reads the cells through separate pointers.
    const std::vector<TileRef> cells = std::move(tiles.cells);
    return layer == Layer::FieldB ? PutCells(project, person, tiles, &cells, nullptr)
                                  : PutCells(project, person, tiles, nullptr, &cells);
}

bool PutImagePairProject(Project& project, Person& person, ImagePairTiles tiles) {
    const std::vector<TileRef> cells = std::move(tiles.tiles.cells);
    return PutCells(project, person, tiles.tiles, &cells, &tiles.cellsA);
}

bool MakeProjectFromImage(Project& project, Person& person, Files& files, const std::string& path, DedupeMode mode,
                          Layer layer, const SaveFirst& save, const LineChoice& lines) {
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files, person, path, Project::NewTileHeader(), {}, mode, true, lines);
    if (!tiles) return false;
    // Asked once the image has passed, just before it replaces the open project.
    if (!MayDiscardChanges(person, project, save)) return false;
    return PutImageProject(project, person, std::move(*tiles), layer);
}

bool MakeProjectFromImages(Project& project, Person& person, Files& files, const std::string& path,
                           const std::string& pathA, DedupeMode mode, const SaveFirst& save,
                           const LineChoice& lines) {
    if (pathA.empty()) return MakeProjectFromImage(project, person, files, path, mode, Layer::FieldB, save, lines);
    std::optional<ImagePairTiles> tiles = ReadImagePairTiles(files, person, path, pathA, mode, lines);
    if (!tiles) return false;
    // Both pictures are already converted here, so the person is never asked about losing work for
    // a pair that would be refused.
    if (!MayDiscardChanges(person, project, save)) return false;
    return PutImagePairProject(project, person, std::move(*tiles));
}

bool NewMapFromImage::Run() {
    ImageDialog dialog = MakeDialog();
    // The conversion runs in the callback given by MakeDialog, not here; this only turns the
    // dialog's result into a bool.
    return port_.RunDialog(dialog) == kDialogOk;
}

ImageDialog NewMapFromImage::MakeDialog() {
    // The callback holds this command's pointer, so the dialog must not outlive it. saveFirst is
    // read when the callback runs, so a value set after MakeDialog still counts.
    return ImageDialog(true, DedupeMode::Flips, port_, [this](const ImageChoice& choice) {
        // With a second picture choice.layer plays no part, as both fields are filled.
        if (!choice.pathA.empty())
            return MakeProjectFromImages(project_, port_, files_, choice.path, choice.pathA, choice.mode, saveFirst,
                                         choice.lines);
        return MakeProjectFromImage(project_, port_, files_, choice.path, choice.mode, choice.layer, saveFirst,
                                    choice.lines);
    });
}

bool NewMapFromImage::CreateFromImage(const std::string& path, DedupeMode mode, Layer layer,
                                      const LineChoice& lines) {
    // Same conversion as MakeProjectFromImage, but MayDiscardChanges is skipped, so a caller that
    // cares about unsaved work has to ask beforehand.
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files_, port_, path, Project::NewTileHeader(), {}, mode, true, lines);
    if (!tiles) return false;
    return PutImageProject(project_, port_, std::move(*tiles), layer);
}

}  // namespace qnm
