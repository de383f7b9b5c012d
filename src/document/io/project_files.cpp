#include "document/io/project_files.h"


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

bool ProjectFiles::Save() { return disk_.Save(); }

bool ProjectFiles::SaveAs() {
    if (!project_.IsOpen()) return false;
    FileRequest r = ProjectRequest("Save as...");
    // A project with files proposes its own stem; a new or imported one, which has only a
    // placeholder name, a plain one.
    r.initialPath = project_.hasFiles ? project_.mapName : "map.qnm";
    r.overwritePrompt = true;
    auto chosen = port_.SaveFileDialog(r);
    if (!chosen) return false;
    const ChosenName name = SplitChosenPath(*chosen, r.defaultExtension);
    return disk_.SaveAs(name.stem, name.title);
}

bool ProjectFiles::Load() {
    FileRequest r = ProjectRequest("Load Quenmark Map");
    r.mustExist = true;
    auto chosen = port_.OpenFileDialog(r);
    if (!chosen) return false;
    ChosenName name = SplitChosenPath(*chosen, r.defaultExtension);
    return LoadStem(name.stem, name.title);
}

bool ProjectFiles::LoadStem(const std::string& stem, const std::string& title) { return disk_.Load(stem, title); }

}  // namespace qnm
