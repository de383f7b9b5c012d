// A Tiled map, its tileset, the tileset's image and the cells' value files through File >
// Import Tiled Map, then what a person does next: the map and the tile pane drawn, the project
// saved and loaded back unchanged, and exported as a Tiled map again, which must import to the
// very same project. A refusal must leave no project open.

#include <cstdlib>
#include <cstring>
#include <string>

#include "fake_port.h"
#include "fuzz_input.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "project_compare.h"
#include "shell/editor.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"

namespace {

using namespace qnm;

// The number of attribute name in the first <map ...> tag, 0 when it is not plainly there.
uint64_t MapAttribute(const std::string& text, const char* name) {
    const size_t map = text.find("<map");
    if (map == std::string::npos) return 0;
    const size_t end = text.find('>', map);
    const std::string pattern = std::string(" ") + name + "=\"";
    const size_t at = text.find(pattern, map);
    if (at == std::string::npos || at > end) return 0;
    return std::strtoull(text.c_str() + at + pattern.size(), nullptr, 10);
}

// Every cell names a tile of the set or none, with bits only where it names one.
void CheckStores(const Project& p) {
    if (p.tileData.size() != size_t(p.tileHeader.count) * 64 || p.tileHeader.count == 0) std::abort();
    for (const MapCell& c : p.mapData) {
        if (c.fieldB >= p.tileHeader.count || c.fieldA >= p.tileHeader.count) std::abort();
        if ((c.prop & ~0x0707) != 0) std::abort();
        if ((c.fieldB == 0 && (c.prop & 0xFF)) || (c.fieldA == 0 && (c.prop >> 8))) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzz::SplitInput(data, size, 5);
    const std::string tmx(parts[0].begin(), parts[0].end());
    // Maps and pictures the program reads but that take too long to convert on every run.
    if (fuzz::TooSlowToLoad(MapAttribute(tmx, "width") * MapAttribute(tmx, "height") * 16 * 4)) return 0;
    if (parts[2].size() >= 24 && uint64_t(GetBE32(parts[2].data() + 16)) * GetBE32(parts[2].data() + 20) > (1u << 20))
        return 0;
    test::MemoryFiles files;
    files.files["/m.tmx"] = parts[0];
    files.files["/m.tsx"] = parts[1];
    files.files["/m_tiles.png"] = parts[2];
    files.files["/m_flags.csv"] = parts[3];
    files.files["/m_specials.csv"] = parts[4];
    test::FakePort port;
    port.fileAnswers = {"/m.tmx"};
    Editor editor(port, files);
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.tiledImport.Run()) {
        if (editor.project.IsOpen()) std::abort();
        return 0;
    }
    const Project& p = editor.project;
    CheckStores(p);
    if (!fuzz::TooSlowToDraw(p.mapData.Width(), p.mapData.Height(), 8, 8)) {
        const Rect& view = editor.mapView.Bounds();
        Surface shown(view.Width(), view.Height());
        editor.mapView.PaintView(shown, shown.Bounds());
        editor.tilePane.Paint();
    }
    const Project made = editor.project;
    editor.project.mapName = "/s";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/s", "s")) std::abort();
    if (!test::CompareStores(made, editor.project).empty()) std::abort();
    // Out to Tiled and back: nothing the import took is lost.
    if (!ExportTiledMap(editor.project, port, files, "/e.tmx", {LayerEncoding::Zlib, 1})) std::abort();
    Project again;
    if (!ImportTiledProject(again, port, files, "/e.tmx", {})) std::abort();
    if (!test::CompareStores(made, again).empty()) std::abort();
    return 0;
}
