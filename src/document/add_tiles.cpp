/*
 * Turns an image into new tiles at the end of the open tile set, as one undoable command. Run
 * shows the dialog, whose accept callback calls AddFromImage; that converts the image, applies the
 * command, records it, then publishes the change.
 */
#include "document/add_tiles.h"

#include "document/add_tiles_command.h"

#include "document/new_map_from_image.h"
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
    if (!project_.IsOpen()) return false;
    std::optional<ImageTiles> tiles =
        ReadImageTiles(files_, port_, path, project_.tileHeader, project_.tileData, mode, false);
    if (!tiles) return false;
    const unsigned first = project_.tileHeader.count;
    // The count includes the tiles already there, so equality means no new tile; the palette is
    // compared too, as it can change alone.
    if (tiles->count == first && tiles->palette == project_.tileHeader.palette) return true;
    const size_t bytes = project_.tileData.size() + tiles->pixels.size();
    try {
        auto command = std::make_unique<AddTilesCommand>(std::move(tiles->pixels), tiles->palette);
        // Applied before it is recorded, so an allocation that fails here leaves no step in the
        // history.
        const Change change = command->Apply(project_);
        history_.Record(std::move(command), "Add Tiles from Image");
        project_.changes.Publish(change);
    } catch (const std::bad_alloc&) {
        ShowError(port_, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return false;
    }
    host_.TilesChanged(int(first == 0 ? 1 : first));
    return true;
}

}  // namespace qnm
