// A PNG file taken the two ways a person takes one: File > New Map from Image (duplicates
// under flips, tiles on Field B), the new project drawn in the editor and as the console
// shows it, saved and loaded back unchanged; and Tools > Add Tiles from Image onto a small
// project, where a refusal must leave the project exactly as it was and an addition must keep
// every tile and every palette entry in use as it was. The same picture also goes in as both of
// New Map from Image's pictures, where both layers must come out the same, and is added with
// its cells placed on the map, which a refusal must leave as it was. A picture refused as it
// stands goes in once more with its colours repacked into two lines.

#include <cstdlib>

#include "document/io/png_reader.h"
#include "export/console_render.h"
#include "fake_port.h"
#include "fixtures.h"
#include "fuzz_input.h"
#include "memory_files.h"
#include "platform/bytes.h"
#include "platform/ids.h"
#include "project_compare.h"
#include "document/operations/new_map_from_image.h"
#include "shell/editor.h"

namespace {

using namespace qnm;

// Every cell names a tile of the set or none, and the set's block matches its count.
void CheckStores(const Project& p) {
    if (p.tileData.size() != size_t(p.tileHeader.count) * 64) std::abort();
    for (const MapCell& c : p.mapData)
        if (c.fieldB >= p.tileHeader.count || c.fieldA != 0 || (c.prop & ~3) != 0) std::abort();
}

// A picture refused as it stands (an indexed tile mixing lines among the reasons) is tried
// again repacked into lines 3 and 1, so the repacking is taken through the same checks.
void NewMapFrom(const std::vector<uint8_t>& png, const LineChoice& lines = {}) {
    test::MemoryFiles files;
    files.files["/i.png"] = png;
    test::FakePort port;
    Editor editor(port, files);
    // The same pixels on any number of threads; on one, a run does not start threads for every
    // redraw (costly under the sanitizers, and the maps a run draws are small).
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.newMapFromImage.CreateFromImage("/i.png", DedupeMode::Flips, Layer::FieldB, lines)) {
        if (editor.project.IsOpen()) std::abort();
        if (!lines.repack) NewMapFrom(png, LineChoice{{3, 1}, true});
        return;
    }
    // Repacked, every tile's opaque pixels keep to one of the lines given.
    if (lines.repack)
        for (size_t at = 0; at + 64 <= editor.project.tileData.size(); at += 64) {
            int line = -1;
            for (size_t i = at; i < at + 64; ++i) {
                const uint8_t p = editor.project.tileData[i];
                if ((p & 15) == 0) continue;
                if ((p >> 4 != 3 && p >> 4 != 1) || (line >= 0 && line != p >> 4)) std::abort();
                line = p >> 4;
            }
        }
    CheckStores(editor.project);
    // The window paints the map view and the tile pane.
    const Rect& view = editor.mapView.Bounds();
    Surface shown(view.Width(), view.Height());
    editor.mapView.PaintView(shown, shown.Bounds());
    editor.tilePane.Paint();
    const Surface console = ConsoleRender(editor.project).RenderMap();
    if (console.Width() != int(editor.project.mapData.Width() * 8)) std::abort();
    const Project made = editor.project;
    editor.project.mapName = "/n";
    if (!editor.projectFiles.Save()) std::abort();
    if (!editor.projectFiles.LoadStem("/n", "n")) std::abort();
    if (!test::CompareStores(made, editor.project).empty()) std::abort();
}

void PairFrom(const std::vector<uint8_t>& png) {
    test::MemoryFiles files;
    files.files["/i.png"] = png;
    test::FakePort port;
    Project project;
    if (!MakeProjectFromImages(project, port, files, "/i.png", "/i.png", DedupeMode::Flips)) {
        if (project.IsOpen()) std::abort();
        return;
    }
    if (project.tileData.size() != size_t(project.tileHeader.count) * 64) std::abort();
    // One picture on both layers: the same tile and the same flips on each.
    for (const MapCell& c : project.mapData)
        if (c.fieldB >= project.tileHeader.count || c.fieldA != c.fieldB || (c.prop >> 8) != (c.prop & 0xFF) ||
            (c.prop & ~0x0303) != 0)
            std::abort();
}

void AddTilesFrom(const std::vector<uint8_t>& png) {
    test::MemoryFiles files;
    files.files["/i.png"] = png;
    // Tile 1 uses entries 1-5, tile 2 entries 0 and 17: the rest of the four lines is free.
    test::Bytes pixels(3 * 64, 0);
    for (size_t i = 0; i < 64; ++i) {
        pixels[64 + i] = uint8_t(1 + i % 5);
        pixels[128 + i] = uint8_t(i % 2 ? 17 : 0);
    }
    files.files["/t.qnt"] = test::QntFile(3, 8, 8, &pixels);
    test::FakePort port;
    Editor editor(port, files);
    // The same pixels on any number of threads; on one, a run does not start threads for every
    // redraw (costly under the sanitizers, and the maps a run draws are small).
    editor.mapView.redrawThreads = 1;
    editor.Start();
    if (!editor.newMap.CreateMap(4, 3, "/t.qnt")) std::abort();
    const Project before = editor.project;
    // Placed from cell 1, 1: the picture is cut at the map's edges.
    if (!editor.addTiles.AddFromImage("/i.png", DedupeMode::Flips, ImagePlace{Layer::FieldA, 1, 1})) {
        if (!test::CompareStores(before, editor.project).empty()) std::abort();
        return;
    }
    const Project& after = editor.project;
    // Only Field A of the placed cells changed, each to a tile of the set.
    for (uint32_t y = 0; y < 3; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            const MapCell& a = after.Cell(x, y);
            const MapCell& b = before.Cell(x, y);
            if (a.fieldB != b.fieldB || a.sprite != b.sprite || (a.prop & 0xFF) != (b.prop & 0xFF)) std::abort();
            if (a.fieldA >= after.tileHeader.count || ((x == 0 || y == 0) && !(a == b))) std::abort();
        }
    if (after.tileData.size() != size_t(after.tileHeader.count) * 64 || after.tileHeader.count < 3) std::abort();
    if (!std::equal(before.tileData.begin(), before.tileData.end(), after.tileData.begin())) std::abort();
    bool used[256] = {true};
    for (uint8_t p : before.tileData) used[p] = true;
    for (int e = 0; e < 256; ++e)
        if (used[e] && !std::equal(before.tileHeader.palette.begin() + 3 * e, before.tileHeader.palette.begin() + 3 * e + 3,
                                   after.tileHeader.palette.begin() + 3 * e))
            std::abort();
    editor.tilePane.Paint();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader takes pictures up to 16 M pixels; decoding one that large on every run would
    // starve the fuzzer, so headers announcing more than 1 M pixels are skipped.
    if (size >= 24 && uint64_t(GetBE32(data + 16)) * GetBE32(data + 20) > (uint64_t(1) << 20)) return 0;
    // libpng never holds more than its budget, and only a picture that was read is said to
    // hold more than was read.
    const PngDecoded decoded = DecodePng(data, size, "/i.png");
    if (decoded.decoderPeakBytes > kMaxDecoderBytes || (!decoded.picture && !decoded.notices.empty())) std::abort();
    const std::vector<uint8_t> png(data, data + size);
    NewMapFrom(png);
    PairFrom(png);
    AddTilesFrom(png);
    return 0;
}
