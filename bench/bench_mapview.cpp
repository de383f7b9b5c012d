// The map view's speed on a 255 x 255 map at zoom 2 (a 4080 x 4080 work surface) with both
// layers, sprites larger than a cell and the grid: a full redraw against a plain memcpy of a
// surface of the same size, and one drag step of the editor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <random>

#include "document/model/project.h"
#include "editing/editing_state.h"
#include "fixtures.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "platform/bytes.h"
#include "platform/ids.h"
#include "platform/port.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"

namespace qnm {
namespace {

class QuietPort : public Port {
public:
    Answer MessageBox(const std::string&, const std::string&, Icon, Buttons) override { return Answer::Ok; }
    std::optional<std::string> OpenFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    void OpenUrl(const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    int RunDialog(Dialog&) override { return kDialogCancel; }
    int TrackPopupMenu(const PopupMenu&, Point) override { return 0; }
};

// The window the view shows on: it only counts what it is asked to repaint.
class CountingScreen : public ViewScreen {
public:
    void RepaintAll() override { ++repaints; }
    void Repaint(const Rect&) override { ++repaints; }
    void Moved(int, int) override { ++repaints; }
    int64_t repaints = 0;
};

std::vector<uint8_t> Bmp4(int w, int h) {
    return test::Bmp4File(w, h, [](int x, int) { return x & 1 ? 10 : 5; });
}

struct Scene {
    Scene() {
        TileSetHeader th = Project::NewTileHeader();
        th.count = 256;
        th.width = th.height = 8;
        for (int i = 0; i < 768; ++i) th.palette[size_t(i)] = uint8_t(i * 13);
        std::vector<uint8_t> pixels(256 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
        project.ReplaceTiles(th, std::move(pixels));
        std::mt19937 random(7);
        std::vector<MapCell> cells(255 * 255);
        for (MapCell& c : cells)
            c = MapCell{uint16_t(random() % 256), uint16_t(random() % 2 ? random() % 256 : 0),
                        uint16_t(random() % 10 == 0 ? 1 + random() % 3 : 0), uint16_t(random() % 0x10000), 0, 0};
        project.ReplaceMap(Project::NewMapHeader(255, 255), *MapGrid::FromCells(255, 255, std::move(cells)));
        ObjectHeader oh = Project::NewCountHeader("QNO");
        oh.count = 4;
        std::vector<uint8_t> objects;
        for (auto [w, h] : {std::pair{8, 8}, {16, 16}, {24, 8}, {16, 32}}) {
            const auto b = Bmp4(w, h);
            objects.insert(objects.end(), b.begin(), b.end());
        }
        project.ReplaceObjects(oh, std::move(objects));
        // The view below a 1024-pixel-wide tab strip, left of its vertical scroll bar, at zoom 2
        // with the grid; it follows the project's changes as the editor wires it.
        view.Place({0, 20, 1024, 788});
        view.ShowOn(&screen);
        project.changes.Listen([this](const Change& c) { view.Follow(c); });
        state.mode = EditMode::Edit;
        state.currentTile = 5;
        state.zoom = 2;
        state.grid = true;
        tiles.Rebuild();
        project.PublishOpened();
        view.UpdateWorkSurface();  // the window shows it
    }
    // The editing state's fields changed, as the editor's intents publish it.
    void Changed(uint32_t fields) {
        Change c;
        c.state = fields;
        project.changes.Publish(c);
    }
    Project project;
    QuietPort port;
    CountingScreen screen;
    EditingState state;
    Configuration config;
    TileImages tiles{project, port};
    MapView view{project, state, port, tiles, config};
    History history{project};
    MapEditor editor{project, history, state, view};
};

void BM_MemcpySurface(benchmark::State& state) {
    Scene scene;
    const Surface& s = scene.view.workSurface;
    std::vector<uint32_t> copy(s.Pixels().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), s.Data(), copy.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size() * 4));
}
BENCHMARK(BM_MemcpySurface)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    scene.view.redrawThreads = 1;
    for (auto _ : state) {
        scene.view.RedrawMap(false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.view.workSurface.Pixels().size() * 4));
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A full redraw on state.range(0) threads against a memcpy of the same surface split over
// as many threads, both in every iteration: the ratio is the figure that counts.
void BM_FullRedrawVsMemcpy(benchmark::State& state) {
    Scene scene;
    const int threads = int(state.range(0));
    scene.view.redrawThreads = threads;
    Surface& s = scene.view.workSurface;
    std::vector<uint32_t> copy(s.Pixels().size());
    const size_t part = (copy.size() + size_t(threads) - 1) / size_t(threads);
    auto memcpyAll = [&] {
        std::vector<std::thread> helpers;
        for (int t = 1; t < threads; ++t) {
            const size_t first = size_t(t) * part, n = std::min(part, copy.size() - std::min(first, copy.size()));
            helpers.emplace_back([&, first, n] { std::memcpy(copy.data() + first, s.Data() + first, n * 4); });
        }
        std::memcpy(copy.data(), s.Data(), std::min(part, copy.size()) * 4);
        for (std::thread& h : helpers) h.join();
    };
    double redraw = 0, baseline = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        memcpyAll();
        benchmark::ClobberMemory();
        auto t1 = std::chrono::steady_clock::now();
        scene.view.RedrawMap(false);
        benchmark::ClobberMemory();
        auto t2 = std::chrono::steady_clock::now();
        baseline += std::chrono::duration<double>(t1 - t0).count();
        redraw += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["redraw_ms"] = redraw / n * 1e3;
    state.counters["memcpy_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = redraw / baseline;
}
BENCHMARK(BM_FullRedrawVsMemcpy)->Arg(1)->Arg(4)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond);

// One mouse-move step of a drag in Edit mode: the tab and pane given by the arguments.
void BM_DragStep(benchmark::State& state) {
    Scene scene;
    scene.state.mapTab = MapTab(state.range(0));
    scene.state.paneTab = PaneTab(state.range(1));
    scene.state.CurrentItemRef() = 2;
    scene.Changed(kStateMapTab | kStatePaneTab | kStateItem);
    scene.view.UpdateWorkSurface();
    int step = 0, changed = 0;
    for (auto _ : state) {
        // The cell under the pointer: the view's first 60 x 40 cells (16 pixels each at zoom 2).
        const Point cell{step % 60, step / 60 % 40};
        // Each pass over the 60 x 40 cells puts the other tile (or object), so every step
        // changes its cell and redraws it.
        scene.state.CurrentItemRef() = 2 + (step / 2400) % 2;
        changed += scene.editor.Click(cell).acted ? 1 : 0;
        ++step;
    }
    state.counters["changed"] = benchmark::Counter(changed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragStep)->Args({1, 0})->Args({3, 1})->ArgNames({"tab", "pane"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qnm
