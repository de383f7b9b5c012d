/*
 * Adds, deletes and exports the project's objects from the tile pane. File choice goes through the
 * port's dialogs and the work on the store through objects_; after a successful add or delete, the
 * new count sets the up-down range and the pane is redrawn at the item to show.
 */
#include "tilepane/sprite_library.h"

#include "document/project_disk.h"
#include "tilepane/prop_tile.h"
#include "tilepane/tile_pane.h"

namespace qnm {
namespace {

constexpr int kSpritesTab = 1;

// One request serves both the load and the save dialog; they differ in the title.
FileRequest BitmapRequest(const char* title) {
    FileRequest r;
    r.title = title;
    r.filters = {{"Bitmap file(*.bmp)", "*.bmp"}};
    r.defaultExtension = "bmp";
    r.overwritePrompt = true;
    return r;
}

}  // namespace

SpriteLibrary::SpriteLibrary(Project& project, History& history, Port& port, Files& files, TilePaneHost& host,
                             TilePane& pane, PropTile& prop)
    : project_(project), port_(port), host_(host), pane_(pane), prop_(prop), objects_(project, history, port, files) {}

bool SpriteLibrary::AddSprite() {
    if (project_.objectData.empty() || host_.CurrentTabTile() != kSpritesTab) return false;
    const std::optional<std::string> path = port_.OpenFileDialog(BitmapRequest("Load 16 colors bitmap as Object"));
    if (!path || !objects_.AddFile(*path)) return false;
    // The new object is taken to be the last, so the count is read after AddFile has succeeded.
    const int last = int(project_.objectHeader.count) - 1;
    prop_.DefineUpDown(0, last);
    pane_.InitDrawTilesEdit(last);
    return true;
}

bool SpriteLibrary::DeleteSprite() {
    const int d = pane_.curSpr;
    // Object 0 can't be deleted here, which lets it serve as the fallback below.
    if (host_.CurrentTabTile() != kSpritesTab || d <= 0 || !objects_.Delete(d)) return false;
    const int count = project_.objectHeader.count;
    // The object that followed takes the deleted one's index; after the last, object 0.
    const int next = d < count ? d : 0;
    prop_.DefineUpDown(0, count - 1);
    // With 5 objects, deleting 2 leaves 4 and shows 2; deleting 4 also leaves 4, and as 4 is not
    // below 4, object 0 is shown.
    pane_.InitDrawTilesEdit(next);
    host_.RedrawMap(1);
    return true;
}

int SpriteLibrary::ExportBMPObjets() {
    // Checked before the dialog, so no file name is asked for when there is nothing to write; a
    // cancelled dialog gives -1 as well.
    if (!objects_.HasObjectsToDump()) return -1;
    const std::optional<std::string> chosen = port_.SaveFileDialog(BitmapRequest("Dump Sprite(s) as..."));
    if (!chosen) return -1;
    return objects_.Dump(SplitChosenPath(*chosen, "bmp").stem);
}

}  // namespace qnm
