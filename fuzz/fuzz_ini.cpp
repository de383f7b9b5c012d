// An INI file read at start-up, then written back at exit: the configuration must be one the
// program can use, and reading what was written must give the same configuration and the
// same file again.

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
    {
        Editor editor(port, files, "/q.ini");
        editor.Start();
        first = editor.settings.configuration;
        if (first.format > 3) std::abort();
        editor.OnDestroy();
    }
    const auto written = files.files["/q.ini"];
    Editor again(port, files, "/q.ini");
    again.Start();
    const Configuration& second = again.settings.configuration;
    if (second.format != first.format || (second.option != 0) != (first.option != 0) || second.color != first.color)
        std::abort();
    again.OnDestroy();
    if (files.files["/q.ini"] != written) std::abort();
    return 0;
}
