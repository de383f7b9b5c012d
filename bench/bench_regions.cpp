// The region verbs on a 255 x 255 map, each through its door with the history recording it,
// against a memcpy of the cells it covers (16 bytes each): Fill of a whole selected layer, a
// paste of a 254 x 254 region (its tiles found in the tile set; as the window puts a floating
// paste down, and as a script pastes), and a flood fill of a whole layer. Then the window's
// side: with all of a 1024 x 1024 map selected and a 64 x 64 paste floating, one pointer move of
// a cell, against a memcpy of the pixels the float covers before and after the move, with the
// pixels the view asked to repaint beside the view's own.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "against_baseline.h"
#include "document/history/history.h"
#include "document/history/region_edits.h"
#include "document/operations/region_cells.h"
#include "fake_port.h"
#include "platform/files.h"
#include "platform/ids.h"
#include "shell/editor.h"

namespace qnm {
namespace {

constexpr uint32_t kSide = 255;

// A map of side x side cells over 64 tiles, Field B filled with tiles 1 to 63, Field A with
// every fifth cell.
void Fill(Project& project, uint32_t side) {
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = 64;
    tiles.width = tiles.height = 8;
    std::vector<uint8_t> pixels(64 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(1 + (i * 7) % 63);
    project.ReplaceTiles(tiles, std::move(pixels));
    std::vector<MapCell> cells(size_t(side) * side);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = {uint16_t(1 + i % 63), uint16_t(i % 5 ? 0 : 1 + i % 31), 0, uint16_t(i & 3), 0, 0};
    project.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
    project.ResetObjects();
    project.ResetGroups();
}

size_t CellBytes(uint64_t cells) { return size_t(cells) * sizeof(MapCell); }

// A memcpy of n bytes, the baseline of the verbs.
struct Copy {
    explicit Copy(size_t n) : from(n, 1), to(n, 2) {}
    void operator()() { std::memcpy(to.data(), from.data(), from.size()); }
    std::vector<uint8_t> from, to;
};

// Fill of every cell of Field B (all selected) with tile 1 or 2 in turn, so every cell changes.
void BM_FillWholeSelectedLayer(benchmark::State& state) {
    Project project;
    Fill(project, kSide);
    History history(project);
    RegionEdits edits(project, history);
    CellSet all(kSide, kSide);
    all.Fill();
    uint16_t tile = 1;
    Copy copy(CellBytes(uint64_t(kSide) * kSide));
    bench::TimeAgainstBaseline(
        state, "fill",
        [&] {
            if (edits.Fill(all, RegionLayer::FieldB, tile, 0).Empty()) state.SkipWithError("nothing was filled");
            tile = tile == 1 ? 2 : 1;
        },
        "memcpy", copy);
    state.counters["steps"] = double(history.Steps());
}
BENCHMARK(BM_FillWholeSelectedLayer)->Unit(benchmark::kMillisecond);

// A 254 x 254 region of the map pasted back at (0, 0) and (1, 1) in turn, its tiles found at
// their own indices, as the window puts a floating paste down with a click: the region is
// copied out of the map and made ready for Field B (ReadyPaste, the bits each cell puts, which
// the window makes when the paste starts floating) before the timing; what is timed is the
// click's paste: matching the tiles, writing the cells and recording them in the history.
void BM_Paste254(benchmark::State& state) {
    Project project;
    Fill(project, kSide);
    History history(project);
    RegionEdits edits(project, history);
    CellSet box(kSide, kSide);
    box.SetRect({0, 0, 254, 254}, true);
    const auto region = std::make_shared<const Region>(*CopyRegion(project, box, RegionLayer::FieldB));
    const std::shared_ptr<const ReadyPaste> ready = MakeReadyPaste(region, RegionLayer::FieldB);
    test::FakePort port;
    int at = 1;
    Copy copy(CellBytes(254 * 254));
    bench::TimeAgainstBaseline(
        state, "paste",
        [&] {
            const Pasted p = edits.Paste(*region, {at, at}, RegionLayer::FieldB, port, ready.get());
            if (p.refused || p.cells.Empty()) state.SkipWithError("the paste changed nothing");
            at = 1 - at;
        },
        "memcpy", copy);
}
BENCHMARK(BM_Paste254)->Unit(benchmark::kMillisecond);

// The same paste from the region alone, as a script's paste line puts the clipboard down at
// once (the clipboard read before the timing), with nothing made ready.
void BM_Paste254NotReady(benchmark::State& state) {
    Project project;
    Fill(project, kSide);
    History history(project);
    RegionEdits edits(project, history);
    CellSet box(kSide, kSide);
    box.SetRect({0, 0, 254, 254}, true);
    const std::optional<Region> region = CopyRegion(project, box, RegionLayer::FieldB);
    test::FakePort port;
    int at = 1;
    Copy copy(CellBytes(254 * 254));
    bench::TimeAgainstBaseline(
        state, "paste",
        [&] {
            const Pasted p = edits.Paste(*region, {at, at}, RegionLayer::FieldB, port);
            if (p.refused || p.cells.Empty()) state.SkipWithError("the paste changed nothing");
            at = 1 - at;
        },
        "memcpy", copy);
}
BENCHMARK(BM_Paste254NotReady)->Unit(benchmark::kMillisecond);

// A flood fill from (0, 0) over a layer that holds one tile throughout, with 1 or 2 in turn, so
// each fill reaches every cell.
void BM_FloodFillWholeLayer(benchmark::State& state) {
    Project project;
    Fill(project, kSide);
    for (MapCell& c : project.mapData) c.fieldB = 2, c.prop = 0;
    History history(project);
    RegionEdits edits(project, history);
    uint16_t tile = 1;
    Copy copy(CellBytes(uint64_t(kSide) * kSide));
    bench::TimeAgainstBaseline(
        state, "flood",
        [&] {
            const CellSet reached = FloodCells(project, {0, 0}, RegionLayer::FieldB, nullptr);
            if (reached.Count() != uint64_t(kSide) * kSide) state.SkipWithError("the flood stopped short");
            edits.Fill(reached, RegionLayer::FieldB, tile, 0);
            tile = tile == 1 ? 2 : 1;
        },
        "memcpy", copy);
}
BENCHMARK(BM_FloodFillWholeLayer)->Unit(benchmark::kMillisecond);

// Counts the view pixels the map view asks to repaint.
class CountingScreen : public ViewScreen {
public:
    void RepaintAll() override { ++whole; }
    void Repaint(const Rect& r) override { pixels += uint64_t(r.Width()) * uint64_t(r.Height()); }
    uint64_t pixels = 0;
    int whole = 0;
};

// The window's pointer moving one cell right and back over a 1024 x 1024 map, all of it
// selected, with a 64 x 64 paste floating under it (zoom 1, the combined tab).
void BM_PointerMoveWithFloatOverASelectedMap(benchmark::State& state) {
    test::FakePort port;
    ProcessClipboard clipboard;
    port.sharedClipboard = &clipboard;
    DiskFiles files;
    Editor editor(port, files);
    CountingScreen screen;
    editor.mapView.ShowOn(&screen);
    editor.Start();
    editor.ResizeWindow({1280, 960});
    Fill(editor.project, 1024);
    editor.project.PublishOpened();
    editor.mapView.UpdateShown();
    editor.SelectCells({0, 0, 64, 64}, SelectOp::Replace);
    editor.Command(kCmdCopy);
    editor.Command(kCmdSelectAll);
    const Rect view = editor.mapView.Bounds();
    const Point at{view.left + 100, view.top + 100}, next{at.x + 8, at.y};
    editor.PointerAt(at);
    editor.Command(kCmdPaste);
    if (!editor.state().floating || editor.state().selection.Count() != 1024u * 1024u)
        state.SkipWithError("no float over a selected map");
    // The float's pixels before and after a move: what a move must draw at the least.
    const size_t floatPixels = size_t(64 * 8) * size_t(64 * 8);
    Copy copy(2 * floatPixels * sizeof(uint32_t));
    screen.pixels = 0;
    screen.whole = 0;
    bool right = true;
    bench::TimeAgainstBaseline(
        state, "move",
        [&] {
            editor.PointerAt(right ? next : at);
            right = !right;
        },
        "memcpy", copy);
    const double moves = double(state.iterations());
    state.counters["repainted_px_per_move"] = double(screen.pixels) / moves;
    state.counters["view_px"] = double(view.Width()) * view.Height();
    state.counters["whole_repaints"] = screen.whole;
}
BENCHMARK(BM_PointerMoveWithFloatOverASelectedMap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qnm
