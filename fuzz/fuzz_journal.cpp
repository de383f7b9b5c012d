// A save journal found beside a project, the temporaries of a killed save next to it: the
// load reads it, finishes what it names or leaves it, and opens the project; then what a
// person does next: save, and load again — the stores must come back exactly as saved, and
// the save must leave nothing but the four files.

#include <cstdlib>

#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/file_set.h"
#include "project_compare.h"
#include "shell/editor.h"

namespace {

// The four files of a small project at stem, its map's first cell holding tile.
void WriteProject(qnm::test::MemoryFiles& files, const std::string& stem, uint16_t tile) {
    using namespace qnm;
    test::FakePort port;
    Editor maker(port, files);
    maker.Start();
    files.files["/t.qnt"] = test::QntFile(2);
    if (!maker.newMap.CreateMap(3, 2, "/t.qnt")) std::abort();
    maker.project.Cell(0, 0).fieldB = tile;
    maker.project.mapName = stem;
    if (!maker.projectFiles.Save()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    test::MemoryFiles files;
    WriteProject(files, "/j", 1);
    // A newer version in the temporaries a killed save would leave, named as a save names them.
    WriteProject(files, "/k", 2);
    const char* ext[] = {".qnm", ".qnt", ".qno", ".qng"};
    for (int i = 0; i < 4; ++i) files.files["/j~000" + std::to_string(i)] = files.files[std::string("/k") + ext[i]];
    files.files["/j.qnj"] = std::vector<uint8_t>(data, data + size);

    test::FakePort port;
    Editor editor(port, files);
    editor.Start();
    editor.projectFiles.journalWaitMs = 0;
    if (!editor.projectFiles.LoadStem("/j", "j")) return 0;
    const Project loaded = editor.project;
    if (!editor.projectFiles.Save()) std::abort();
    for (const auto& [path, bytes] : files.files)
        if (path.rfind("/j", 0) == 0 && path != "/j.qnm" && path != "/j.qnt" && path != "/j.qno" && path != "/j.qng")
            std::abort();  // a temporary or the journal left after a save
    if (!editor.projectFiles.LoadStem("/j", "j")) std::abort();
    if (!test::CompareStores(loaded, editor.project).empty()) std::abort();
    return 0;
}
