/*
 * Changes the size of the open map in two separable steps: asking the person, then replacing the
 * map. ResizeProjectMap joins both, while ResizeTo does only the second, so its caller must have
 * had the size accepted already. The replacement goes through a command, which makes it a step in
 * the history.
 */
#include "document/operations/map_resize.h"

#include <algorithm>
#include <memory>

#include "document/dialogs/resize_map_dialog.h"
#include "document/history/resize_command.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

bool MapResize::ResizeMap() {
    if (!project_.IsOpen()) return false;
    ResizeMapDialog dialog(*this);
    return port_.RunDialog(dialog) == kDialogOk;
}

bool AcceptMapSize(Person& person, const Project& project, unsigned width, unsigned height) {
    const MapGrid& cur = project.mapData;
    bool accepted = true;
    if (width > 255 || height > 255) {
        ShowWarning(person, "Max map size : 255");
        accepted = false;
    }
    if (width == 0 || height == 0) {
        ShowWarning(person, "Min map size : 1");
        accepted = false;
    }
    // A side of 0 also counts as a cut, so the question follows the warning; Yes never turns
    // accepted back to true.
    if ((width < cur.Width() || height < cur.Height()) &&
        !AskYesNo(person, "Current map will be crop\nContinue ?", Icon::Warning))
        accepted = false;
    return accepted;
}

bool ResizeMapStore(Project& project, History& history, unsigned width, unsigned height) {
    // Built before the project is touched, so a failure here leaves map and history unchanged.
    std::optional<MapGrid> fresh = MapGrid::Make(width, height);
    if (!fresh) return false;
    const MapGrid& old = project.mapData;
    const uint32_t w = std::min<uint32_t>(old.Width(), width);
    const uint32_t h = std::min<uint32_t>(old.Height(), height);
    // Going from 40 x 30 to 32 x 64 copies 32 cells of each of 30 rows; rows 30 to 63 stay as Make
    // left them. The copy must precede Apply because old refers to the project's live map.
    for (uint32_t y = 0; y < h; ++y) std::copy_n(old.Row(y).begin(), w, fresh->Row(y).begin());
    auto command = std::make_unique<ResizeCommand>(Project::NewMapHeader(width, height), std::move(*fresh));
    const Change change = command->Apply(project);
    history.Record(std::move(command), "Resize");
    project.changes.Publish(change);
    return true;
}

bool ResizeProjectMap(Project& project, History& history, Person& person, unsigned width, unsigned height) {
    return AcceptMapSize(person, project, width, height) && ResizeMapStore(project, history, width, height);
}

bool MapResize::ResizeTo(unsigned width, unsigned height) { return ResizeMapStore(project_, history_, width, height); }

}  // namespace qnm
