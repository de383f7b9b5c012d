// A tile file handed to File > New, as a Korvel ".tle" or a Quenmark ".qnt" (the first byte
// chooses), then the new project saved and loaded back.

#include <cstdlib>

#include "document/dialogs/new_map_dialog.h"
#include "fake_port.h"
#include "fuzz_input.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "project_compare.h"
#include "shell/editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    if (size < 1) return 0;
    const size_t at = (data[0] & 1) ? 1 : 7;  // count, width, height in either header
    if (size >= at + 6 &&
        fuzz::TooSlowToLoad(uint64_t(GetLE16(data + at)) * GetLE16(data + at + 2) * GetLE16(data + at + 4)))
        return 0;
    // Korvel tiles are 8 x 8; ours may be any size, and the new map is drawn at once.
    const size_t dims = (data[0] & 1) ? 3 : 9;
    if (size >= dims + 4 && fuzz::TooSlowToDraw(1 + (data[0] >> 1) % 40, 3, GetLE16(data + dims), GetLE16(data + dims + 2)))
        return 0;
    test::MemoryFiles files;
    const std::string path = (data[0] & 1) ? "/t.tle" : "/t.qnt";
    files.files[path] = std::vector<uint8_t>(data + 1, data + size);
    test::FakePort port;
    Editor editor(port, files);
    editor.Start();
    if (!editor.newMap.CreateMap(1 + (data[0] >> 1) % 40, 3, path)) return 0;
    const Project made = editor.project;
    editor.project.mapName = "/n";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/n", "n")) std::abort();
    if (!test::CompareStores(made, editor.project).empty()) std::abort();
    return 0;
}
