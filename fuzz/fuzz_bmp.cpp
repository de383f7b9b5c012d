// A BMP file offered to "Add Sprite"; when it is taken, the new object is drawn as the tile
// pane and the pop-up draw it (zoom 1 and fit), put on the map and drawn there, and the project
// is saved and loaded back unchanged.

#include <cstdlib>

#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "shell/editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    test::MemoryFiles files;
    files.files["/t.qnt"] = test::QntFile(4);
    files.files["/s.bmp"] = std::vector<uint8_t>(data, data + size);
    test::FakePort port;
    Editor editor(port, files);
    // The same pixels on any number of threads; on one, a run does not start threads for every
    // redraw (costly under the sanitizers, and the maps a run draws are small).
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.newMap.CreateMap(6, 5, "/t.qnt")) std::abort();
    editor.SelectPaneTab(PaneTab::Sprites);
    const Project before = editor.project;
    port.fileAnswers.push_back("/s.bmp");
    editor.Command(kCmdAddSprite);
    if (editor.project.objects.Count() == before.objects.Count()) {
        if (!test::CompareStores(before, editor.project).empty()) std::abort();  // a refusal changes nothing
        return 0;
    }
    const int index = int(editor.project.objects.Count()) - 1;
    Surface s(100, 100);
    editor.spriteImage.DrawSprite(index, s, 0, 0, 1);
    editor.spriteImage.DrawSprite(index, s, 3, 3, 255);
    editor.project.Cell(5, 4).sprite = uint16_t(index);
    for (int tab : {3, 0}) editor.SelectMapTab(tab);
    // The window paints the tile pane and the pop-up's enlarged item, which shows the new object.
    editor.tilePane.Paint();
    editor.propTile.Paint();
    const Project saved = editor.project;
    editor.project.mapName = "/b";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/b", "b")) std::abort();
    if (!test::CompareStores(saved, editor.project).empty()) std::abort();
    return 0;
}
