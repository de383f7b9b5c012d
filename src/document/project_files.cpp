#include "document/project_files.h"

#include <algorithm>

#include "document/store_readers.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr size_t kChunkCells = 65536;

FileRequest ProjectRequest(const char* title) {
    FileRequest r;
    r.title = title;
    r.filters = {{"QNM file(*.qnm)", "*.qnm"}};
    r.defaultExtension = "qnm";
    return r;
}

}  // namespace

ChosenName SplitChosenPath(const std::string& chosen, const std::string& defaultExtension) {
    std::string path = chosen;
    size_t nameStart = path.find_last_of('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot < nameStart) {
        path += "." + defaultExtension;
        dot = path.size() - defaultExtension.size() - 1;
    }
    return {path.substr(0, dot), path.substr(nameStart, dot - nameStart)};
}

void EnableProjectMenus(Port& port, bool saveEnabled) {
    port.EnableMenuItem(kCmdSave, saveEnabled);
    port.EnableMenuItem(kCmdSaveAs, true);
    port.EnableMenuItem(kCmdExportBinary, true);
    port.EnableMenuItem(kCmdTestRom, true);
    port.EnableMenuPopup(kMenuTools, true);
    port.EnableMenuPopup(kMenuOptions, true);
    port.DrawMenuBar();
}

void ShowTitle(Port& port, const Project& project) { port.SetWindowTitle(project.WindowTitle()); }

bool MayDiscardChanges(Port& port, const Project& project) {
    return !project.modified.IsModified() || AskYesNo(port, "Close current map and lose changes ?", Icon::Question);
}

bool ProjectFiles::SaveMap(const std::string& path) {
    auto f = files_.CreateAtomic(path);
    if (!f) {
        ShowError(port_, Fmt("Can't create map file %s", path.c_str()));
        return false;
    }
    uint8_t hb[MapHeader::kSize];
    project_.mapHeader.Write(hb);
    if (!f->Write(hb, sizeof hb)) {
        ShowError(port_, "Can't write header");
        return false;
    }
    std::vector<uint8_t> buf;
    const auto& cells = project_.mapData;
    for (size_t i = 0; i < cells.size(); i += kChunkCells) {
        const size_t n = std::min(kChunkCells, cells.size() - i);
        buf.resize(n * MapCell::kSize);
        for (size_t j = 0; j < n; ++j) cells[i + j].Write(buf.data() + j * MapCell::kSize);
        if (!f->Write(buf.data(), buf.size())) {
            ShowError(port_, "Can't write map data");
            return false;
        }
    }
    if (!f->Commit()) {
        ShowError(port_, Fmt("Can't create map file %s", path.c_str()));
        return false;
    }
    return true;
}

bool ProjectFiles::SaveTiles(const std::string& path) {
    auto f = files_.CreateAtomic(path);
    if (!f) {
        ShowError(port_, Fmt("Can't create tile file %s", path.c_str()));
        return false;
    }
    uint8_t hb[TileSetHeader::kSize];
    project_.tileHeader.Write(hb);
    if (!f->Write(hb, sizeof hb)) {
        ShowError(port_, "Can't write tile header");
        return false;
    }
    if (!f->Write(project_.tileData.data(), project_.tileData.size())) {
        ShowError(port_, "Can't write tile data");
        return false;
    }
    if (!f->Commit()) {
        ShowError(port_, Fmt("Can't create tile file %s", path.c_str()));
        return false;
    }
    return true;
}

bool ProjectFiles::SaveObjects(const std::string& path) {
    auto f = files_.CreateAtomic(path);
    if (!f) {
        ShowError(port_, Fmt("Can't create objects file %s", path.c_str()));
        return false;
    }
    uint8_t hb[CountHeader::kSize];
    project_.objectHeader.Write(hb);
    if (!f->Write(hb, sizeof hb)) {
        ShowError(port_, "Can't write object header");
        return false;
    }
    if (!project_.objectData.empty() && !f->Write(project_.objectData.data(), project_.objectData.size())) {
        ShowError(port_, "Can't write object data");
        return false;
    }
    if (!f->Commit()) {
        ShowError(port_, Fmt("Can't create objects file %s", path.c_str()));
        return false;
    }
    return true;
}

bool ProjectFiles::SaveGroups(const std::string& path) {
    auto f = files_.CreateAtomic(path);
    if (!f) {
        ShowError(port_, Fmt("Can't create groups file %s", path.c_str()));
        return false;
    }
    uint8_t hb[CountHeader::kSize];
    project_.groupHeader.Write(hb);
    if (!f->Write(hb, sizeof hb)) {
        ShowError(port_, "Can't write groups header");
        return false;
    }
    if (!project_.groupData.empty()) {
        std::vector<uint8_t> rb(project_.groupData.size() * GroupRecord::kSize);
        for (size_t i = 0; i < project_.groupData.size(); ++i)
            project_.groupData[i].Write(rb.data() + i * GroupRecord::kSize);
        if (!f->Write(rb.data(), rb.size())) {
            ShowError(port_, "Can't write groups data");
            return false;
        }
    }
    if (!project_.groupSubData.empty()) {
        std::vector<uint8_t> cb(project_.groupSubData.size() * GroupCell::kSize);
        for (size_t i = 0; i < project_.groupSubData.size(); ++i)
            project_.groupSubData[i].Write(cb.data() + i * GroupCell::kSize);
        if (!f->Write(cb.data(), cb.size())) {
            ShowError(port_, "Can't write groups sub-data");
            return false;
        }
    }
    if (!f->Commit()) {
        ShowError(port_, Fmt("Can't create groups file %s", path.c_str()));
        return false;
    }
    return true;
}

bool ProjectFiles::SaveTo(const std::string& stem) {
    return SaveMap(stem + ".qnm") && SaveTiles(stem + ".qnt") && SaveObjects(stem + ".qno") &&
           SaveGroups(stem + ".qng");
}

void ProjectFiles::Saved() {
    project_.modified.MarkSaved();
    port_.EnableMenuItem(kCmdSave, true);
    ShowTitle(port_, project_);
}

bool ProjectFiles::Save() {
    if (!project_.IsOpen() || !SaveTo(project_.mapName)) return false;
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
    ChosenName name = SplitChosenPath(*chosen, r.defaultExtension);
    // A name whose save failed is not taken: Save would go on writing where it failed.
    if (!SaveTo(name.stem)) return false;
    project_.mapName = name.stem;
    project_.titleName = name.title;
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
    // Everything is read into new stores first; the open project, its name and its title
    // change only once the map and the tile set have both been read, and the question about
    // unsaved changes comes only then, when there is something to replace them with.
    auto map = ReadMapFile(files_, port_, stem + ".qnm");
    if (!map) return false;
    auto tiles = ReadTileFile(files_, port_, stem + ".qnt");
    if (!tiles) return false;
    ObjectStore objects = ReadObjectsFile(files_, port_, stem + ".qno");
    GroupStore groups = ReadGroupsFile(files_, port_, stem + ".qng");
    if (!MayDiscardChanges(port_, project_)) return false;

    project_.mapName = stem;
    project_.titleName = title;
    project_.modified.MarkOpened(true);
    ShowTitle(port_, project_);
    project_.ReplaceMap(map->header, std::move(map->cells));
    project_.ReplaceTiles(tiles->header, std::move(tiles->pixels));
    project_.ReplaceObjects(objects.header, std::move(objects.data));
    project_.ReplaceGroups(groups.header, std::move(groups.records), std::move(groups.cells));
    EnableProjectMenus(port_, true);
    host_.InitImageList();
    host_.SetCurrentTabMap(0);
    host_.SetCurrentTabTile(0);
    return true;
}

void ProjectFiles::Load_Objects(const std::string& path) {
    ObjectStore s = ReadObjectsFile(files_, port_, path);
    project_.ReplaceObjects(s.header, std::move(s.data));
}

void ProjectFiles::Load_Groups(const std::string& path) {
    GroupStore s = ReadGroupsFile(files_, port_, path);
    project_.ReplaceGroups(s.header, std::move(s.records), std::move(s.cells));
}

}  // namespace qnm
