/*
 * Turns a PNG picture into a whole new project: its 8 x 8 tiles become the tile set and its cells
 * the map on one chosen layer. Prepare reads and converts without touching the open project, and
 * Install then replaces that project, so a failed picture costs nothing. The dialog's callback and
 * CreateFromImage share both steps.
 */
#include "document/new_map_from_image.h"

#include "document/new_map.h"
#include "document/project_files.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

// Empty when reading or converting fails. A conversion failure shows its message here, and header
// and pixels are the tile set that the picture's tiles are matched against.
std::optional<ImageTiles> ReadImageTiles(Files& files, Port& port, const std::string& path, const TileSetHeader& header,
                                         const std::vector<uint8_t>& pixels, DedupeMode mode, bool newProject) {
    const std::optional<PngPicture> picture = ReadPngFile(files, port, path);
    if (!picture) return std::nullopt;
    ImageImported imported = ImportImage(*picture, header, pixels, mode, newProject);
    if (!imported.tiles) ShowError(port, imported.message);
    return std::move(imported.tiles);
}

bool NewMapFromImage::Run() {
    ImageDialog dialog = MakeDialog();
    return port_.RunDialog(dialog) == kDialogOk;
}

ImageDialog NewMapFromImage::MakeDialog() {
    return ImageDialog(
        true, DedupeMode::Flips, port_,
        [this](const std::string& path, DedupeMode mode, Layer layer) {
            std::optional<ImageTiles> tiles = Prepare(path, mode);
            if (!tiles) return false;
            // Asked once the image has passed, just before it replaces the open project.
            if (!MayDiscardChanges(port_, project_)) return false;
            Install(std::move(*tiles), layer);
            return true;
        });
}

// The largest picture's map stays far below the block limit.
static_assert(kMaxImagePixels / 64 * MapCell::kSize <= kMaxBlockBytes);

// Converts against a new project's tile header and no pixels, so nothing of the open project
// affects the result.
std::optional<ImageTiles> NewMapFromImage::Prepare(const std::string& path, DedupeMode mode) {
    return ReadImageTiles(files_, port_, path, Project::NewTileHeader(), {}, mode, true);
}

void NewMapFromImage::Install(ImageTiles tiles, Layer layer) {
    std::vector<MapCell> cells(tiles.cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        const TileRef& r = tiles.cells[i];
        if (layer == Layer::FieldB) {
            cells[i].fieldB = r.tile;
            cells[i].prop = r.flip;
        } else {
            cells[i].fieldA = r.tile;
            // The high byte of prop belongs to Field A and the low byte to Field B: a flip of 2 is
            // stored here as 0x0200.
            cells[i].prop = uint16_t(r.flip << 8);
        }
    }
    TileSetHeader header = Project::NewTileHeader();
    header.count = tiles.count;
    header.width = header.height = 8;
    header.palette = tiles.palette;

    project_.mapName = "<noname>";
    project_.titleName = "<noname>";
    // Like an import, the new project matches no file yet: modified, with a fresh history.
    InstallNewProject(project_, host_, Project::NewMapHeader(tiles.widthCells, tiles.heightCells),
                      std::move(cells), header, std::move(tiles.pixels), false);
    project_.PublishNamed();
}

// Replaces the open project without asking about unsaved changes; only the dialog's callback asks.
bool NewMapFromImage::CreateFromImage(const std::string& path, DedupeMode mode, Layer layer) {
    std::optional<ImageTiles> tiles = Prepare(path, mode);
    if (!tiles) return false;
    Install(std::move(*tiles), layer);
    return true;
}

}  // namespace qnm
