#include "document/io/project_disk.h"

#include <algorithm>

#include "document/io/store_readers.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr size_t kChunkCells = 65536;

// The four files in save order, with the message a failure to create each gives.
struct StoreFile {
    const char* extension;
    const char* createFailure;
};
constexpr StoreFile kStoreFiles[] = {
    {".qnm", "Can't create map file %s"},
    {".qnt", "Can't create tile file %s"},
    {".qno", "Can't create objects file %s"},
    {".qng", "Can't create groups file %s"},
};

}  // namespace

std::vector<std::string> ProjectPaths(const std::string& stem) {
    std::vector<std::string> paths;
    for (const StoreFile& f : kStoreFiles) paths.push_back(stem + f.extension);
    return paths;
}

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

bool MayDiscardChanges(Person& person, const Project& project, const SaveFirst& save) {
    if (!project.modified.IsModified()) return true;
    constexpr const char* kQuestion = "Close current map and lose changes ?";
    if (!save) return AskYesNo(person, kQuestion, Icon::Question);
    switch (person.MessageBox(kQuestion, "Warning", Icon::Question, Buttons::SaveDontSaveCancel)) {
        case Answer::Yes: return true;
        // Only a save that wrote everything lets the work go; a cancelled Save As or a failed
        // save keeps it, and the person hears why from the save.
        case Answer::Save: return save();
        default: return false;
    }
}

bool ProjectDisk::Put(OutFile& file, const void* data, size_t n, const char* failure) {
    if (file.Write(data, n)) return true;
    ShowError(person_, WithReason(failure, files_.LastError()));
    return false;
}

bool ProjectDisk::SaveMap(OutFile& f) {
    uint8_t hb[MapHeader::kSize];
    project_.mapHeader().Write(hb);
    if (!Put(f, hb, sizeof hb, "Can't write header")) return false;
    std::vector<uint8_t> buf;
    const auto& cells = project_.mapData;
    for (size_t i = 0; i < cells.size(); i += kChunkCells) {
        const size_t n = std::min(kChunkCells, cells.size() - i);
        buf.resize(n * MapCell::kSize);
        for (size_t j = 0; j < n; ++j) cells[i + j].Write(buf.data() + j * MapCell::kSize);
        if (!Put(f, buf.data(), buf.size(), "Can't write map data")) return false;
    }
    return true;
}

bool ProjectDisk::SaveTiles(OutFile& f) {
    uint8_t hb[TileSetHeader::kSize];
    project_.tileHeader.Write(hb);
    return Put(f, hb, sizeof hb, "Can't write tile header") &&
           Put(f, project_.tileData.data(), project_.tileData.size(), "Can't write tile data");
}

bool ProjectDisk::SaveObjects(OutFile& f) {
    uint8_t hb[CountHeader::kSize];
    project_.objects.Header().Write(hb);
    if (!Put(f, hb, sizeof hb, "Can't write object header")) return false;
    const std::vector<uint8_t>& block = project_.objects.Block();
    return block.empty() || Put(f, block.data(), block.size(), "Can't write object data");
}

bool ProjectDisk::SaveGroups(OutFile& f) {
    uint8_t hb[CountHeader::kSize];
    project_.groupHeader.Write(hb);
    if (!Put(f, hb, sizeof hb, "Can't write groups header")) return false;
    if (!project_.groupData.empty()) {
        std::vector<uint8_t> rb(project_.groupData.size() * GroupRecord::kSize);
        for (size_t i = 0; i < project_.groupData.size(); ++i)
            project_.groupData[i].Write(rb.data() + i * GroupRecord::kSize);
        if (!Put(f, rb.data(), rb.size(), "Can't write groups data")) return false;
    }
    if (!project_.groupSubData.empty()) {
        std::vector<uint8_t> cb(project_.groupSubData.size() * GroupCell::kSize);
        for (size_t i = 0; i < project_.groupSubData.size(); ++i)
            project_.groupSubData[i].Write(cb.data() + i * GroupCell::kSize);
        if (!Put(f, cb.data(), cb.size(), "Can't write groups sub-data")) return false;
    }
    return true;
}

bool ProjectDisk::SaveStore(size_t kind, OutFile& f) {
    switch (kind) {
        case 0: return SaveMap(f);
        case 1: return SaveTiles(f);
        case 2: return SaveObjects(f);
        default: return SaveGroups(f);
    }
}

bool ProjectDisk::SaveTo(const std::string& stem, bool checkChanged) {
    const std::vector<std::string> paths = ProjectPaths(stem);
    // All four are written to temporaries before any of them replaces its file, and the
    // journal makes the four renames one step: a kill or a full disk at any moment leaves the
    // whole old project or the whole new one.
    FileSet set(files_, stem + kJournalExtension, paths, JournalFit::SameTargets, journalWaitMs);
    files_.NoteError(0);
    changedOnDisk_ = false;
    auto failed = [&](size_t kind) {
        ShowError(person_, WithReason(Fmt(kStoreFiles[kind].createFailure, paths[kind].c_str()), files_.LastError()));
        return false;
    };
    if (!set.Begin()) return failed(0);
    // Under the journal's lock no other save of these files can run, so what is compared here
    // is what the renames below replace: another program's save since the load is never
    // written over unseen.
    if (checkChanged && stem == stampsStem_) {
        for (size_t kind = 0; kind < paths.size(); ++kind)
            if (files_.StampOf(paths[kind]) != stamps_[kind]) {
                changedOnDisk_ = true;
                ShowError(person_, "The project was changed by another program since it was loaded");
                return false;
            }
    }
    // A file a load could not read whole goes to its own name rather than being replaced,
    // as a step of the journal: nothing is deleted, a kill included.
    std::vector<std::string> kept(paths.size());
    for (size_t kind = 0; kind < paths.size(); ++kind) {
        const auto keep = keep_.find(files_.Canonical(files_.Resolve(paths[kind])));
        if (keep == keep_.end()) continue;
        kept[kind] = keep->first;
        set.KeepOld(kind, keep->second);
    }
    for (size_t kind = 0; kind < paths.size(); ++kind) {
        OutFile* f = set.Create(kind);
        if (!f) return failed(kind);
        if (!SaveStore(kind, *f)) return false;
        if (!f->Finish()) return failed(kind);
    }
    const bool committed = set.Commit();
    if (set.Stored()) {
        // The four files hold this version now, or will once the journal is finished.
        for (const std::string& k : kept)
            if (!k.empty()) keep_.erase(k);
        stampsStem_ = stem;
        stamps_ = set.PlacedStamps();
    }
    if (!set.IgnoredJournal().empty())
        person_.MessageBox(IgnoredJournalText(set.IgnoredJournal(), set.KeptJournalAs()), "Warning", Icon::Warning);
    if (!committed) {
        if (set.FailedTarget() >= 0) return failed(size_t(set.FailedTarget()));
        ShowError(person_,
                  WithReason(Fmt("Can't create file %s", (stem + kJournalExtension).c_str()), files_.LastError()));
        return false;
    }
    return true;
}

bool ProjectDisk::Save() {
    if (!project_.IsOpen() || !SaveTo(project_.mapName, true)) return false;
    project_.modified.MarkSaved();
    project_.hasFiles = true;
    project_.PublishNamed();
    return true;
}

bool ProjectDisk::SaveAs(const std::string& stem, const std::string& title) {
    if (!project_.IsOpen()) return false;
    // A name whose save failed is not taken: Save would go on writing where it failed.
    if (!SaveTo(stem, false)) return false;
    project_.mapName = stem;
    project_.titleName = title;
    project_.modified.MarkSaved();
    project_.hasFiles = true;
    project_.PublishNamed();
    return true;
}

bool ProjectDisk::Load(const std::string& stem, const std::string& title) {
    return LoadFrom(stem, title, nullptr, nullptr);
}

bool ProjectDisk::LoadCounting(const std::string& stem, const std::string& title, const MapCellBytes& take,
                               MapHeader& size) {
    return LoadFrom(stem, title, &take, &size);
}

bool ProjectDisk::LoadFrom(const std::string& stem, const std::string& title, const MapCellBytes* take,
                           MapHeader* size) {
    // Everything is read into new stores first; the open project, its name and its title
    // change only once the map and the tile set have both been read, and the question about
    // unsaved changes comes only then, when there is something to replace them with.
    // The four are opened as one version: a save a kill interrupted is finished first, and
    // one that is running is read as it will be once done.
    const std::vector<std::string> paths = ProjectPaths(stem);
    OpenedSet set = OpenFileSet(files_, stem + kJournalExtension, paths, journalWaitMs);
    if (!set.ignoredJournal.empty())
        person_.MessageBox(IgnoredJournalText(set.ignoredJournal), "Warning", Icon::Warning);
    // Where the next save keeps each file that can't be read whole: beside the file its name
    // leads to, so a damaged file behind a link is kept and the link still leads to the new one.
    std::vector<std::string> resolved, keepAs;
    for (size_t kind = 0; kind < paths.size(); ++kind) {
        const std::string file = files_.Resolve(paths[kind]);
        resolved.push_back(files_.Canonical(file));
        keepAs.push_back(set.files[kind] ? KeepNameFor(files_, file) : std::string());
    }
    auto map = take ? ReadMapBlocks(std::move(set.files[0]), set.errors[0], person_, paths[0], keepAs[0], *take)
                    : ReadMapFile(std::move(set.files[0]), set.errors[0], person_, paths[0], keepAs[0]);
    if (!map) return false;
    if (size) *size = map->header;
    auto tiles = ReadTileFile(std::move(set.files[1]), set.errors[1], person_, paths[1], keepAs[1]);
    if (!tiles) return false;
    ObjectsRead objects = ReadObjectsFile(std::move(set.files[2]), set.errors[2], person_, paths[2], keepAs[2]);
    GroupStore groups = ReadGroupsFile(std::move(set.files[3]), set.errors[3], person_, paths[3], keepAs[3]);
    // Read while another save runs, or from a save's temporaries, the stores are not what the
    // files under these names hold (or soon will): they count as unsaved.
    const bool fromTemporaries = set.found == SetFound::Running || set.found == SetFound::Unfinished;
    // Short, long or unreadable files were not read whole: saving changes them.
    const bool longer[] = {map->extra != 0, tiles->extra != 0, objects.unreadable, groups.unreadable};
    const bool whole = map->missing == 0 && tiles->missing == 0 && !longer[0] && !longer[1] && !longer[2] && !longer[3];
    const bool wasModified = project_.modified.IsModified();
    if (!MayDiscardChanges(person_, project_, saveFirst)) return false;
    // Saved just now over the very files read before the question: what they hold now is the
    // project as it was saved, so that is what opens.
    if (wasModified && !project_.modified.IsModified() &&
        files_.Resolve(stem + ".qnm") == files_.Resolve(project_.mapName + ".qnm"))
        return Load(stem, title);
    if (set.found == SetFound::Running)
        person_.MessageBox(
            Fmt("%s\nAnother program is saving this project; its last complete version was read.", paths[0].c_str()),
            "Notice", Icon::Information);
    if (set.found == SetFound::Unfinished)
        person_.MessageBox(Fmt("%s\nThe last save of this project was not finished and its folder can't be "
                               "written; the version it was saving was read.",
                               paths[0].c_str()),
                           "Notice", Icon::Information);

    project_.mapName = stem;
    project_.titleName = title;
    project_.modified.MarkOpened(!fromTemporaries && whole);
    for (size_t kind = 0; kind < paths.size(); ++kind) {
        if (longer[kind])
            keep_[resolved[kind]] = keepAs[kind];
        else
            keep_.erase(resolved[kind]);
    }
    stampsStem_ = stem;
    stamps_ = set.stamps;
    project_.ReplaceMap(map->header, std::move(map->cells));
    project_.ReplaceTiles(tiles->header, std::move(tiles->pixels));
    project_.ReplaceObjects(std::move(objects.objects));
    project_.ReplaceGroups(groups.header, std::move(groups.records), std::move(groups.cells));
    project_.hasFiles = true;
    project_.PublishOpened();
    return true;
}

}  // namespace qnm
