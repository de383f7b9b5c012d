// An INI file read at start-up, then written back at exit: the configuration, the tile pane's
// zoom, the recent projects and the value names must be ones the program can use, and reading what was written
// must give the same settings and the same file again.

#include <cstdlib>

#include "fake_port.h"
#include "memory_files.h"
#include "shell/editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    test::MemoryFiles files;
    files.files["/q.ini"] = std::vector<uint8_t>(data, data + size);
    test::FakePort port;
    Configuration first;
    int firstZoom = 0;
    std::vector<std::string> firstRecent;
    {
        Editor editor(port, files, "/q.ini");
        editor.Start();
        first = editor.settings.configuration;
        if (first.format >= kFormatCount) std::abort();
        firstZoom = editor.settings.tileZoom;
        if (firstZoom < 1 || firstZoom > 4 || editor.state().paneZoom != firstZoom) std::abort();
        firstRecent = editor.settings.recent.Entries();
        if (firstRecent.size() > RecentProjects::kMaxEntries) std::abort();
        // Each named value once, by value, with a name.
        const std::vector<NamedValue>& names = first.values.Entries();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i].name.empty() || (i > 0 && names[i - 1].value >= names[i].value)) std::abort();
        editor.Shutdown();
    }
    const auto written = files.files["/q.ini"];
    Editor again(port, files, "/q.ini");
    again.Start();
    const Configuration& second = again.settings.configuration;
    if (second.format != first.format || (second.option != 0) != (first.option != 0) || second.color != first.color ||
        !(second.values == first.values))
        std::abort();
    if (again.settings.tileZoom != firstZoom || again.settings.recent.Entries() != firstRecent) std::abort();
    again.Shutdown();
    if (files.files["/q.ini"] != written) std::abort();
    return 0;
}
