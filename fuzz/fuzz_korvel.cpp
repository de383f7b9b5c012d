// A Korvel map and tile file through File > Import Korvel Map, then the project saved and
// loaded back.

#include <cstdlib>

#include "fake_port.h"
#include "fuzz_input.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "project_compare.h"
#include "shell/editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    auto parts = fuzz::SplitInput(data, size, 2);
    // The second size ends at byte 19, so a shorter file goes unmeasured to the import.
    if (parts[0].size() >= 20 &&
        fuzz::TooSlowToLoad(uint64_t(GetLE32(&parts[0][12])) * GetLE32(&parts[0][16]) * 20))
        return 0;
    test::MemoryFiles files;
    files.files["/k.map"] = parts[0];
    files.files["/k.tle"] = parts[1];
    test::FakePort port;
    port.fileAnswers = {"/k.map", "/k.tle"};
    Editor editor(port, files);
    editor.Start();
    // A refused import ends the run quietly; once one is accepted, a failed save, load or
    // comparison aborts.
    if (!editor.korvel.ImportKorvelMap()) return 0;
    // Copied before the load below replaces the editor's project; the new name makes the save land
    // where LoadStem looks.
    const Project made = editor.project;
    editor.project.mapName = "/i";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/i", "i")) std::abort();
    if (!test::CompareStores(made, editor.project).empty()) std::abort();
    return 0;
}
