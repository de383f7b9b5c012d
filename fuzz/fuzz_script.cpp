// An editing script as quenmark-cli edit reads it. When every line reads, it runs on a small
// project through the Editor; then, as a person would go on, every step is redone, undone
// (which must give the original project back whenever no step was dropped for memory) and
// redone again to the same project, which is saved and loaded back unchanged.

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "shell/editor.h"
#include "shell/script_runner.h"

namespace {

// Scripts that would spend a run's time on size rather than on reading: many lines, or a map
// grown past what a run can afford to redraw at every step. The runner handles them, slowly.
bool TooSlowToRun(std::string_view text) {
    size_t lines = 0, pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(pos, end - pos));
        pos = end + 1;
        if (++lines > 200) return true;
        unsigned w = 0, h = 0;
        if (std::sscanf(line.c_str(), " resize %u %u", &w, &h) == 2 && (w > 64 || h > 64)) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (TooSlowToRun(text)) return 0;
    test::MemoryFiles files;
    files.files["/t.qnt"] = test::QntFile(6);
    files.files["/s.bmp"] = test::Bmp4File(16, 8, [](int x, int y) { return (x ^ y) & 15; });
    test::FakePort port;
    Editor editor(port, files);
    editor.Start();
    if (!editor.newMap.CreateMap(12, 9, "/t.qnt")) std::abort();
    const Project start = editor.project;
    std::ostringstream out;
    ScriptRunner runner(editor, port, out);
    if (runner.Parse(text)) return 0;
    runner.Run();
    editor.EndGesture();
    while (editor.history.CanRedo()) editor.Command(kCmdRedo);
    const Project end = editor.project;
    while (editor.history.CanUndo()) editor.Command(kCmdUndo);
    if (!editor.project.modified.IsModified() && !test::CompareStores(start, editor.project).empty()) std::abort();
    const bool whole = !editor.project.modified.IsModified();
    while (editor.history.CanRedo()) editor.Command(kCmdRedo);
    if (whole && !test::CompareStores(end, editor.project).empty()) std::abort();
    const Project saved = editor.project;
    editor.project.mapName = "/b";
    if (!editor.projectFiles.Save()) std::abort();
    port.answers.push_back(Answer::Yes);
    if (!editor.projectFiles.LoadStem("/b", "b")) std::abort();
    if (!test::CompareStores(saved, editor.project).empty()) std::abort();
    return 0;
}
