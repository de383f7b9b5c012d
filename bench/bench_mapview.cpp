// The map view's speed on a 255 x 255 map at zoom 2 (a 4080 x 4080 work surface) with both
// layers, sprites larger than a cell and the grid: a full redraw against a plain memcpy of a
// surface of the same size, and one drag step of the editor.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <random>

#include "document/project.h"
#include "fixtures.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "platform/bytes.h"
#include "platform/ids.h"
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

class BenchHost : public MapViewHost {
public:
    int CurrentTabMap() const override { return tabMap; }
    int CurrentTabTile() const override { return tabTile; }
    int GetCurTile() const override { return curTile; }
    int GetEditMode() const override { return 2; }
    void InitDrawTilesEdit(int) override {}
    int GetScrollMapH() const override { return 0; }
    int GetScrollMapV() const override { return 0; }
    void SetScrollMapH(int) override {}
    void SetScrollMapV(int) override {}
    int Get_EditGroup() const override { return -1; }
    Rect GetTabMapRect() const override { return {0, 0, 1024, 20}; }
    Rect GetScrollMapVRect() const override { return {1024, 20, 1041, 788}; }
    void RunMapCommand(int) override {}
    int tabMap = 0, tabTile = 0, curTile = 5;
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
        project.ReplaceMap(Project::NewMapHeader(255, 255), std::move(cells));
        ObjectHeader oh = Project::NewCountHeader("QNO");
        oh.count = 4;
        std::vector<uint8_t> objects;
        for (auto [w, h] : {std::pair{8, 8}, {16, 16}, {24, 8}, {16, 32}}) {
            const auto b = Bmp4(w, h);
            objects.insert(objects.end(), b.begin(), b.end());
        }
        project.ReplaceObjects(oh, std::move(objects));
        tiles.InitImageList();
        view.InitDrawMap();
        view.zoomFactor = 2;
        view.bGrid = -1;
        view.ResetMap(0);
        view.UpdateWorkSurface();  // the window shows it
    }
    Project project;
    QuietPort port;
    BenchHost host;
    Configuration config;
    TileImages tiles{project, port};
    SpriteImage sprites{project};
    MapView view{project, port, host, tiles, sprites, config};
    History history{project};
    MapEditor editor{project, history, port, host, view};
};

void BM_MemcpySurface(benchmark::State& state) {
    Scene scene;
    const Surface& s = scene.view.hdcScreenCompat;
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
        scene.view.RedrawMap(0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.view.hdcScreenCompat.Pixels().size() * 4));
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A full redraw on state.range(0) threads against a memcpy of the same surface split over
// as many threads, both in every iteration: the ratio is the figure that counts.
void BM_FullRedrawVsMemcpy(benchmark::State& state) {
    Scene scene;
    const int threads = int(state.range(0));
    scene.view.redrawThreads = threads;
    Surface& s = scene.view.hdcScreenCompat;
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
        scene.view.RedrawMap(0);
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
    scene.host.tabMap = int(state.range(0));
    scene.host.tabTile = int(state.range(1));
    scene.host.curTile = 2;
    scene.view.ResetMap(0);
    scene.view.UpdateWorkSurface();
    const Rect view = scene.port.Control(kDrawMap).rect;
    int step = 0, changed = 0;
    for (auto _ : state) {
        const int x = view.left + 8 + (step % 60) * 16, y = view.top + 8 + (step / 60 % 40) * 16;
        // Each pass over the 60 x 40 cells puts the other tile (or object), so every step
        // changes its cell and redraws it.
        scene.host.curTile = 2 + (step / 2400) % 2;
        changed += scene.editor.EditMap(x, y);
        ++step;
    }
    state.counters["changed"] = benchmark::Counter(changed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragStep)->Args({1, 0})->Args({3, 1})->ArgNames({"tab", "pane"})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qnm
