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
    r.initialPath = project_.mapName;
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
