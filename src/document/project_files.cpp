/*
 * Runs Save, Save As and Load, leaves the files to disk_, and brings the window into line
 * afterwards. Title, menus and tabs are touched only once disk_ reports success, so a cancelled or
 * failed command leaves them as they were.
 */
#include "document/project_files.h"

#include "platform/ids.h"

namespace qnm {
namespace {

FileRequest ProjectRequest(const char* title) {
    FileRequest r;
    r.title = title;
    r.filters = {{"QNM file(*.qnm)", "*.qnm"}};
    r.defaultExtension = "qnm";
    return r;
}

}  // namespace

// Only Save depends on the caller; the other entries are switched on regardless. The bar is
// redrawn last so that it shows the popups' new state.
void EnableProjectMenus(Port& port, bool saveEnabled) {
    port.EnableMenuItem(kCmdSave, saveEnabled);
    port.EnableMenuItem(kCmdSaveAs, true);
    port.EnableMenuItem(kCmdExportBinary, true);
    port.EnableMenuItem(kCmdTestRom, true);
    port.EnableMenuPopup(kMenuTools, true);
    port.EnableMenuPopup(kMenuOptions, true);
    port.DrawMenuBar();
}

void ShowTitle(Port& port, const Project& project) {
    port.SetWindowTitle(project.WindowTitle());
}

void ProjectFiles::Saved() {
    // After Save As a project that had no files has them, so plain Save becomes available.
    port_.EnableMenuItem(kCmdSave, true);
    ShowTitle(port_, project_);
}

bool ProjectFiles::Save() {
    if (!disk_.Save()) return false;
    Saved();
    return true;
}

bool ProjectFiles::SaveAs() {
    if (!project_.IsOpen()) return false;
    FileRequest r = ProjectRequest("Save as...");
    r.initialPath = project_.mapName;
    r.overwritePrompt = true;
    auto chosen = port_.SaveFileDialog(r);
    if (!chosen) return false;
    // For example, maps/cave.qnm gives the stem maps/cave, which the four files share, and the
    // title cave.
    const ChosenName name = SplitChosenPath(*chosen, r.defaultExtension);
    if (!disk_.SaveAs(name.stem, name.title)) return false;
    Saved();
    return true;
}

bool ProjectFiles::Load() {
    FileRequest r = ProjectRequest("Load Quenmark Map");
    r.mustExist = true;
    auto chosen = port_.OpenFileDialog(r);
    if (!chosen) return false;
    ChosenName name = SplitChosenPath(*chosen, r.defaultExtension);
    return LoadStem(name.stem, name.title);
}

bool ProjectFiles::LoadStem(const std::string& stem, const std::string& title) {
    if (!disk_.Load(stem, title)) return false;
    ShowTitle(port_, project_);
    EnableProjectMenus(port_, true);
    host_.InitImageList();
    host_.SetCurrentTabMap(0);
    host_.SetCurrentTabTile(0);
    return true;
}

}  // namespace qnm
