// A save journal found beside a project, the temporaries of a killed save next to it: the
// load judges it (every name relative to the journal's folder; only this program's own
// regular temporaries of these very files, of the length written, are acted on), finishes
// what it names or leaves it and says so, and opens the project; then what a person does
// next: save, and load again. The stores must come back exactly as saved, the save must leave
// nothing of the project's but its four files and what it keeps, and nothing that is not this
// program's (another user's temporary, a file elsewhere) is ever touched.

#include <algorithm>
#include <cstdlib>

#include "killed_save.h"
#include "project_compare.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    // The first byte says whether the journal's check is made right after the rest is read
    // (odd): a mutated journal then reaches the rules about what it names instead of being
    // taken for a cut one.
    if (size == 0) return 0;
    std::vector<uint8_t> journal(data + 1, data + size);
    if ((data[0] & 1) && journal.size() >= 4) {
        uint32_t h = 2166136261u;
        for (size_t i = 0; i + 4 < journal.size(); ++i) h = (h ^ journal[i]) * 16777619u;
        for (int k = 0; k < 4; ++k) journal[journal.size() - 4 + size_t(k)] = uint8_t(h >> (8 * k));
    }
    data = journal.data();
    size = journal.size();
    test::MemoryFiles files;
    fuzz::PlantKilledSave(files);
    files.files["/j.qnj"] = journal;
    const std::vector<uint8_t> foreign = files.files[fuzz::kForeignTemp];
    const std::vector<uint8_t> outside = files.files[fuzz::kOutside];
    // What a journal that is not acted on keeps from every sweep.
    std::vector<std::string> spared;
    if (const std::optional<Journal> j = ParseJournal(data, size))
        for (const JournalEntry& e : j->entries)
            for (const std::string* p : {&e.temp, &e.keep})
                if (!p->empty()) spared.push_back(NameOf(*p));

    test::FakePort port;
    Editor editor(port, files);
    editor.Start();
    editor.projectFiles.journalWaitMs = 0;
    if (!editor.projectFiles.LoadStem("/j", "j")) return 0;
    bool ignored = false;
    for (const test::Message& m : port.messages) ignored |= m.text == IgnoredJournalText("/j.qnj");
    if (ignored != files.files.count("/j.qnj")) std::abort();  // a journal left is one that was said
    const Project loaded = editor.project;
    if (!editor.projectFiles.Save()) std::abort();
    // No temporary of the project's files and no journal is left, but what an ignored
    // journal names.
    for (const auto& [path, bytes] : files.files) {
        if (FolderOf(path) != "/" || path == fuzz::kForeignTemp) continue;
        const std::string name = NameOf(path);
        bool temporary = name == "j.qnj";
        for (const char* f : fuzz::kProjectFiles) temporary |= IsTempNameOf(name, f);
        if (temporary && !(ignored && std::find(spared.begin(), spared.end(), name) != spared.end())) std::abort();
    }
    if (files.files[fuzz::kForeignTemp] != foreign || files.files[fuzz::kOutside] != outside) std::abort();
    if (!editor.projectFiles.LoadStem("/j", "j")) std::abort();
    if (!test::CompareStores(loaded, editor.project).empty()) std::abort();
    return 0;
}
