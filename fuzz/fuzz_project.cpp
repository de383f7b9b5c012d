// Four project files (map, tiles, objects, groups) loaded as a project, then what a person
// does next: every map tab drawn at both zooms with the grid, the layers exported with an
// include file (the game dialects too), a test ROM built, the console's first screen drawn,
// the budget counted (and again from the map file's bytes, as info counts it), the project
// saved and loaded again — the stores must come back exactly as they were saved.

#include <algorithm>
#include <cstdlib>

#include "document/io/store_readers.h"
#include "export/console_render.h"
#include "export/game_data.h"
#include "fake_port.h"
#include "fuzz_input.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "shell/editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qnm;
    auto parts = fuzz::SplitInput(data, size, 4);
    if (parts[0].size() >= 20) {
        const uint64_t cells = uint64_t(GetLE32(&parts[0][8])) * GetLE32(&parts[0][12]);
        if (cells < (uint64_t(1) << 40) && fuzz::TooSlowToLoad(cells * 16)) return 0;
    }
    if (parts[1].size() >= 12 &&
        fuzz::TooSlowToLoad(uint64_t(GetLE16(&parts[1][6])) * GetLE16(&parts[1][8]) * GetLE16(&parts[1][10])))
        return 0;
    // Loading draws the map, so a map too large to draw on every run is skipped too.
    if (parts[0].size() >= 20 && parts[1].size() >= 12 &&
        fuzz::TooSlowToDraw(GetLE32(&parts[0][8]), GetLE32(&parts[0][12]), GetLE16(&parts[1][8]),
                            GetLE16(&parts[1][10])))
        return 0;
    test::MemoryFiles files;
    files.files["/p.qnm"] = parts[0];
    files.files["/p.qnt"] = parts[1];
    files.files["/p.qno"] = parts[2];
    files.files["/p.qng"] = parts[3];
    files.files["/qnm.dat"] = std::vector<uint8_t>(16384, 0x4E);
    test::FakePort port;
    Editor editor(port, files);
    // The same pixels on any number of threads; on one, a run does not start threads for every
    // redraw (costly under the sanitizers, and the maps a run draws are small).
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.projectFiles.LoadStem("/p", "p")) return 0;
    const Project saved = editor.project;

    {
        for (int zoomed = 0; zoomed < 2; ++zoomed) {
            for (int tab = 0; tab < kFixedMapTabs; ++tab) editor.SelectMapTab(tab);
            editor.Command(kCmdShowGrid);
            editor.SelectMapTab(0);
            editor.Command(kCmdZoom);
        }
        for (int tab = 0; tab < 4; ++tab) editor.SelectPaneTab(PaneTab(tab));
        // The window paints the map view and the tile pane.
        const Rect& view = editor.mapView.Bounds();
        Surface shown(view.Width(), view.Height());
        editor.mapView.PaintView(shown, shown.Bounds());
        editor.tilePane.Paint();
    }
    port.fileAnswers.push_back("/out/level.bin");
    editor.includeExport.ExportMap();
    editor.testRom.SetTemplatePath("/qnm.dat");
    port.fileAnswers.push_back("/out/test.bin");
    editor.testRom.TestRom();
    for (uint8_t format : {kFormatGas, kFormatGcc}) {
        editor.settings.configuration.format = format;
        port.fileAnswers.push_back("/out/game.s");
        editor.includeExport.ExportMap();
    }
    ConsoleRender(editor.project).Render({0, 0, kConsoleScreenWidth, kConsoleScreenHeight});
    const std::vector<std::string> budget = BudgetLines(MapBudget(editor.project));
    // The editor's budget, kept as the cells changed, says what a fresh count says.
    if (BudgetLines(editor.budget) != budget) std::abort();
    {
        // The map read again as quenmark-cli info reads it, block by block without keeping its
        // cells: it opens as the load opened it and names the same tiles, so the figures agree.
        test::FakePort counting;
        MapTileNames names;
        const auto map = ReadMapBlocks(files.OpenRead("/p.qnm"), 0, counting, "/p.qnm", "",
                                       [&](const uint8_t* bytes, size_t n) { names.Add(bytes, n); });
        if (!map || map->header.width != saved.mapData.Width() || map->header.height != saved.mapData.Height())
            std::abort();
        if (names.cells > saved.mapData.size()) std::abort();
        names.cells = saved.mapData.size();
        // Tile 0 is no tile, and the cells a short file lacks (empty in the grid) are not read.
        const std::vector<uint8_t> whole = MapTileNames::Of(saved.mapData).named;
        if (!std::equal(names.named.begin() + 1, names.named.end(), whole.begin() + 1)) std::abort();
        if (BudgetLines(MapBudget(editor.project, names)) != budget) std::abort();
    }

    if (!test::CompareStores(saved, editor.project).empty()) std::abort();  // nothing above edits
    editor.project.mapName = "/q";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/q", "q")) std::abort();
    if (!test::CompareStores(saved, editor.project).empty()) std::abort();
    return 0;
}
