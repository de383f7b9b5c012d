#include "document/operations/add_tiles.h"

#include "document/history/add_tiles_command.h"

#include "document/operations/new_map_from_image.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

bool AddTiles::Run() {
    if (!project_.IsOpen()) return false;
    ImageDialog dialog = MakeDialog();
    return port_.RunDialog(dialog) == kDialogOk;
}

ImageDialog AddTiles::MakeDialog() {
    return ImageDialog(
        false, DedupeMode::None, port_,
        [this](const std::string& path, DedupeMode mode, Layer) { return AddFromImage(path, mode); });
}

bool AddTiles::AddFromImage(const std::string& path, DedupeMode mode) {
    const unsigned first = project_.tileHeader.count;
    switch (AddTilesFromImage(project_, history_, port_, files_, path, mode)) {
        case TilesAdded::Refused: return false;
        case TilesAdded::Unchanged: return true;
        case TilesAdded::Changed: break;
    }
    // Tile 0 is the empty tile: a tile set that had none shows tile 1 first.
    added_ = int(first == 0 ? 1 : first);
    return true;
}

TilesAdded AddTilesFromImage(Project& project, History& history, Person& person, Files& files,
                             const std::string& path, DedupeMode mode) {
    if (!project.IsOpen()) return TilesAdded::Refused;
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files, person, path, project.tileHeader, project.tileData, mode, false);
    if (!tiles) return TilesAdded::Refused;
    if (tiles->count == project.tileHeader.count && tiles->palette == project.tileHeader.palette)
        return TilesAdded::Unchanged;
    const size_t bytes = project.tileData.size() + tiles->pixels.size();
    try {
        auto command = std::make_unique<AddTilesCommand>(std::move(tiles->pixels), tiles->palette);
        const Change change = command->Apply(project);
        history.Record(std::move(command), "Add Tiles from Image");
        project.changes.Publish(change);
    } catch (const std::bad_alloc&) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return TilesAdded::Refused;
    }
    return TilesAdded::Changed;
}

}  // namespace qnm
