/*
 * Puts file dialogs in front of the object library's add and dump operations and guards its
 * delete; cancelling a dialog ends the command before anything is added or written.
 */
#include "document/operations/sprite_library.h"

#include "document/io/project_disk.h"

namespace qnm {
namespace {

FileRequest BitmapRequest(const char* title) {
    FileRequest r;
    r.title = title;
    r.filters = {{"Bitmap file(*.bmp)", "*.bmp"}};
    r.defaultExtension = "bmp";
    r.overwritePrompt = true;
    return r;
}

}  // namespace

SpriteLibrary::SpriteLibrary(Project& project, History& history, Port& port, Files& files)
    : project_(project), port_(port), objects_(project, history, port, files) {}

bool SpriteLibrary::AddSprite() {
    if (project_.objects.Block().empty()) return false;
    const std::optional<std::string> path = port_.OpenFileDialog(BitmapRequest("Load 16 colors bitmap as Object"));
    return path && objects_.AddFile(*path);
}

// Index 0 is refused here, before the object library sees it, so object 0 can't be deleted this
// way.
bool SpriteLibrary::DeleteSprite(int index) { return index > 0 && objects_.Delete(index).has_value(); }

int SpriteLibrary::ExportSpriteFiles() {
    // Tested before the dialog opens, so nobody is asked for a name when there is nothing to
    // write.
    if (!objects_.HasObjectsToDump()) return -1;
    const std::optional<std::string> chosen = port_.SaveFileDialog(BitmapRequest("Dump Sprite(s) as..."));
    if (!chosen) return -1;
    return objects_.Dump(SplitChosenPath(*chosen, "bmp").stem);
}

}  // namespace qnm
