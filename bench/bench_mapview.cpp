// The map view's speed. On a 255 x 255 map at zoom 2 with both layers, sprites larger than a
// cell and the grid, in a 1024 x 768 view: a full redraw of what the view holds against a plain
// memcpy of as many pixels, alone and on 1, 4 and 8 threads, and one drag step of the editor.
// On a 4096 x 4096 map: a full redraw of a 1280 x 1000 view against a memcpy of the view's
// pixels, and the first frame of the project in the editor against reading its files plus one
// full redraw. On 1024 x 1024: a zoom change through the editor against a full redraw of the
// view at the new zoom. The console view's full redraw and drag step against the editor's
// own view of the same map. The live budget's cost per drag step on 1024 x 1024.
// Through the editor: a pointer move in mode Edit against one in mode Info, and a drag step as
// the window makes it against the map editor's paint alone.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "against_baseline.h"
#include "bench_project.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "export/map_budget.h"
#include "fake_port.h"
#include "fixtures.h"
#include "mapview/map_editor.h"
#include "mapview/map_view.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/ids.h"
#include "platform/port.h"
#include "quiet_port.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"
#include "shell/editor.h"

namespace qnm {
namespace {

using bench::QuietPort;

// The window the view shows on: it only counts what it is asked to repaint.
class CountingScreen : public ViewScreen {
public:
    void RepaintAll() override { ++repaints; }
    void Repaint(const Rect&) override { ++repaints; }
    void Moved(int, int) override { ++repaints; }
    int64_t repaints = 0;
};

struct Scene {
    // A side x side map in a view of the given size, at zoom 2 with the grid.
    explicit Scene(uint32_t side = 255, Rect viewRect = {0, 20, 1024, 788}) {
        bench::FillPaintedProject(project, side);
        // The view below a tab strip, left of its vertical scroll bar, at zoom 2 with the
        // grid; it follows the project's changes as the editor wires it.
        view.Place(viewRect);
        view.ShowOn(&screen);
        project.changes.Listen([this](const Change& c) { view.Follow(c); });
        state.mode = EditMode::Edit;
        state.currentTile = 5;
        state.zoom = 2;
        state.grid = true;
        tiles.Rebuild();
        project.PublishOpened();
        view.UpdateShown();  // the window shows it
    }
    // The editing state's fields changed, as the editor's intents publish it.
    void Changed(uint32_t fields) {
        Change c;
        c.state = fields;
        project.changes.Publish(c);
    }
    // The pixels of the blocks the view holds.
    size_t HeldPixels() const {
        size_t n = 0;
        for (const Surface* b : view.Blocks()) n += b->Pixels().size();
        return n;
    }
    Project project;
    QuietPort port;
    CountingScreen screen;
    EditingState state;
    Configuration config;
    TileImages tiles{project, port};
    MapView view{project, state, tiles, config};
    History history{project};
    MapEditor editor{project, history, state, view};
};

void BM_MemcpyHeldPixels(benchmark::State& state) {
    Scene scene;
    std::vector<uint32_t> from(scene.HeldPixels(), 1), copy(scene.HeldPixels());
    for (auto _ : state) {
        std::memcpy(copy.data(), from.data(), copy.size() * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(copy.size() * 4));
}
BENCHMARK(BM_MemcpyHeldPixels)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
    Scene scene;
    scene.view.redrawThreads = 1;
    for (auto _ : state) {
        scene.view.RedrawMap(false);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(scene.HeldPixels() * 4));
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

// A memcpy of n pixels split over threads, as the redraw splits its blocks.
void MemcpyOnThreads(uint32_t* to, const uint32_t* from, size_t n, int threads) {
    const size_t part = (n + size_t(threads) - 1) / size_t(threads);
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        const size_t first = size_t(t) * part, count = std::min(part, n - std::min(first, n));
        helpers.emplace_back([=] { std::memcpy(to + first, from + first, count * 4); });
    }
    std::memcpy(to, from, std::min(part, n) * 4);
    for (std::thread& h : helpers) h.join();
}

// A full redraw of what the view holds on state.range(0) threads against a memcpy of as many
// pixels split over as many threads, both in every iteration: the ratio is the figure that
// counts.
void BM_FullRedrawVsMemcpy(benchmark::State& state) {
    Scene scene;
    const int threads = int(state.range(0));
    scene.view.redrawThreads = threads;
    std::vector<uint32_t> from(scene.HeldPixels(), 1), copy(scene.HeldPixels());
    bench::TimeAgainstBaseline(
        state, "redraw", [&] { scene.view.RedrawMap(false); }, "memcpy",
        [&] { MemcpyOnThreads(copy.data(), from.data(), copy.size(), threads); });
}
BENCHMARK(BM_FullRedrawVsMemcpy)->Arg(1)->Arg(4)->Arg(8)->ArgName("threads")->Unit(benchmark::kMillisecond);

// One mouse-move step of a drag in Edit mode: the tab and pane given by the arguments.
void BM_DragStep(benchmark::State& state) {
    Scene scene;
    scene.state.mapTab = MapTab(state.range(0));
    scene.state.paneTab = PaneTab(state.range(1));
    scene.state.CurrentItemRef() = 2;
    scene.Changed(kStateMapTab | kStatePaneTab | kStateItem);
    scene.view.UpdateShown();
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

// The console view against the editor's own view of the same map in the same run: a full
// redraw of what the view holds on one thread (tab 0, combined, or 1, Field B), both at zoom
// 2 with the grid.
void BM_ConsoleFullRedrawVsNormal(benchmark::State& state) {
    Scene normal, console;
    for (Scene* s : {&normal, &console}) {
        s->state.mapTab = MapTab(state.range(0));
        s->state.consoleView = s == &console;
        s->Changed(kStateMapTab | kStateConsole);
        s->view.redrawThreads = 1;
        s->view.UpdateShown();
    }
    bench::TimeAgainstBaseline(
        state, "console", [&] { console.view.RedrawMap(false); }, "normal", [&] { normal.view.RedrawMap(false); });
}
BENCHMARK(BM_ConsoleFullRedrawVsNormal)->Arg(0)->Arg(1)->ArgName("tab")->Unit(benchmark::kMillisecond);

// Drags in both scenes over the same cells, to and fro along the rows of the view's first
// 60 x 40 cells with the other tile each pass, so every step changes its cell; times each
// scene's steps and reports the measured scene's time against the baseline's.
void TimeDragStepsAgainst(benchmark::State& state, Scene& measured, const char* measuredName, Scene& baseline,
                          const char* baselineName) {
    int step = 0;
    auto click = [&step](Scene& s) {
        s.state.currentTile = 2 + (step / 2400) % 2;
        s.editor.Click({step % 60, step / 60 % 40});
    };
    double m = 0, b = 0;
    for (auto _ : state) {
        b += bench::Seconds([&] { click(baseline); });
        m += bench::Seconds([&] { click(measured); });
        ++step;
    }
    bench::ReportRatio(state, measuredName, m, baselineName, b);
}

// One drag step in Edit mode on Field B, in the console view against the editor's own view:
// each iteration steps both over the same cells, the other tile each pass.
void BM_ConsoleDragStepVsNormal(benchmark::State& state) {
    Scene normal, console;
    for (Scene* s : {&normal, &console}) {
        s->state.mapTab = MapTab::FieldB;
        s->state.consoleView = s == &console;
        s->Changed(kStateMapTab | kStateConsole);
        s->view.UpdateShown();
    }
    TimeDragStepsAgainst(state, console, "console", normal, "normal");
}
BENCHMARK(BM_ConsoleDragStepVsNormal)->Unit(benchmark::kMicrosecond);

// The live budget's cost per drag step on a 1024 x 1024 map: the same drag step on Field B in
// the core (map editor, history, view) with the budget following the change feed, against it
// without the budget, stepping both in every iteration.
void BM_BudgetDragStep1024(benchmark::State& state) {
    Scene plain(1024), counted(1024);
    MapBudget budget(counted.project);
    counted.project.changes.ListenBefore([&](const Change& c) { budget.Before(c); });
    counted.project.changes.Listen([&](const Change& c) { budget.Follow(c); });
    for (Scene* s : {&plain, &counted}) {
        s->state.mapTab = MapTab::FieldB;
        s->Changed(kStateMapTab);
        s->view.UpdateShown();
    }
    TimeDragStepsAgainst(state, counted, "with_budget", plain, "without");
    state.counters["vram_tiles"] = double(budget.Figures().vramTiles);
}
BENCHMARK(BM_BudgetDragStep1024)->Unit(benchmark::kMicrosecond);

// The viewport on the largest map: a full redraw of a 1280 x 1000 view on 4096 x 4096 cells at
// zoom state.range(0), scrolled to the middle, against a memcpy of the view's own pixels
// (1280 x 1000), both on one thread.
void BM_ViewportRedrawBigMap(benchmark::State& state) {
    static Scene* scene = new Scene(4096, {0, 0, 1280, 1000});
    scene->state.zoom = int(state.range(0));
    scene->state.scroll = {2000, 2000};
    scene->Changed(kStateZoom | kStateScroll);
    scene->view.redrawThreads = 1;
    scene->view.UpdateShown();
    std::vector<uint32_t> from(size_t(1280) * 1000, 1), copy(from.size());
    bench::TimeAgainstBaseline(
        state, "redraw", [&] { scene->view.RedrawMap(false); }, "memcpy_view",
        [&] { std::memcpy(copy.data(), from.data(), copy.size() * 4); });
    state.counters["held_MiB"] = double(scene->view.PixelBytes()) / (1 << 20);
}
BENCHMARK(BM_ViewportRedrawBigMap)->Arg(1)->Arg(2)->ArgName("zoom")->Unit(benchmark::kMillisecond);

// The benchmarks' project of side x side cells, saved once in the temporary folder.
struct SavedProject {
    explicit SavedProject(uint32_t side) {
        const char* tmp = std::getenv("TMPDIR");
        dir = std::string(tmp && *tmp ? tmp : "/tmp") + "/qnm-bench-mapview-" + std::to_string(::getpid());
        std::filesystem::create_directories(dir);
        stem = dir + "/map" + std::to_string(side);
        bench::SaveBenchProject(stem, side);
    }
    ~SavedProject() { std::filesystem::remove_all(dir); }
    std::string dir, stem;
};

// An editor on a 1280 x 1000 view as the window shows it (the layout around the view is the
// window's own), its map view drawn on one thread.
struct WindowEditor {
    WindowEditor() {
        editor.mapView.ShowOn(&screen);
        editor.Start();
        // The client size that gives the map view 1280 x 1000 pixels.
        const Rect v = editor.layout[Part::MapView];
        const Point client = editor.layout.Client();
        editor.ResizeWindow({client.x - v.Width() + 1280, client.y - v.Height() + 1000});
        editor.mapView.redrawThreads = 1;
    }
    test::FakePort port;
    DiskFiles files;
    CountingScreen screen;
    Editor editor{port, files};
};

// Zoom 1 to 2 and back through the editor on a 1024 x 1024 project (what the Z key does: the
// scroll kept in range, the view drawn again), against a full redraw of the view at the new
// zoom; a third figure paints exactly the view's pixels once, with no block beyond them.
void BM_ZoomChange(benchmark::State& state) {
    // Made once, and removed with the folder when the program ends.
    static SavedProject saved(1024);
    WindowEditor w;
    if (!w.editor.OpenProjectFile(saved.stem + ".qnm")) return state.SkipWithError("the project did not open");
    w.editor.ScrollMapTo(300, 300);
    const Rect v = w.editor.mapView.Bounds();
    Surface exact;
    double zoom = 0, redraw = 0, paint = 0;
    for (auto _ : state) {
        zoom += bench::Seconds([&] { w.editor.Command(kCmdZoom); });
        redraw += bench::Seconds([&] { w.editor.mapView.RedrawMap(false); });
        paint += bench::Seconds([&] {
            const MapView& m = w.editor.mapView;
            const Rect shown = m.ShownPixels();
            exact.ResetUnfilled(std::min(shown.Width(), v.Width()), std::min(shown.Height(), v.Height()),
                                Point{shown.left, shown.top});
            m.Painter().Paint(exact, exact.Bounds(), m.Scene());
        });
    }
    bench::ReportRatio(state, "zoom_change", zoom, "view_redraw", redraw);
    state.counters["view_pixels_ms"] = paint / double(state.iterations()) * 1e3;
    state.counters["ratio_to_view_pixels"] = zoom / paint;
}
BENCHMARK(BM_ZoomChange)->Unit(benchmark::kMillisecond)->Iterations(40);

// The pointer over the map with no button held, through the editor as the window moves it: each
// step to the next cell of a row of the view on a 255 x 255 project at zoom 2, on Field B with
// tile 5 in mode Edit, against the same steps in mode Info (where nothing follows the pointer
// but the status bar), both editors stepped in every iteration.
void BM_PointerMoveVsInfo(benchmark::State& state) {
    static SavedProject saved(255);
    WindowEditor edit, info;
    for (WindowEditor* w : {&edit, &info}) {
        if (!w->editor.OpenProjectFile(saved.stem + ".qnm")) return state.SkipWithError("the project did not open");
        w->editor.Zoom(2);
        w->editor.SelectMapTab(int(MapTab::FieldB));
        w->editor.SelectItem(5);
        w->editor.SetMode(w == &edit ? EditMode::Edit : EditMode::Info);
        w->editor.mapView.UpdateShown();
    }
    int step = 0;
    auto move = [&step](WindowEditor& w) {
        const Rect v = w.editor.mapView.Bounds();
        w.editor.PointerAt(Point{v.left + 8 + (step % 60) * 16, v.top + 8 + (step / 60 % 40) * 16});
    };
    double m = 0, b = 0;
    for (auto _ : state) {
        b += bench::Seconds([&] { move(info); });
        m += bench::Seconds([&] { move(edit); });
        ++step;
    }
    bench::ReportRatio(state, "edit", m, "info", b);
}
BENCHMARK(BM_PointerMoveVsInfo)->Unit(benchmark::kMicrosecond);

// One drag step as the window makes it (the paint at the cell under the pointer, then the
// pointer's place told), through the editor on Field B in mode Edit, against the map editor's
// paint of the same cell alone (BM_DragStep's work) in the same run; the drag goes to and fro
// along the rows of the view's first 60 x 40 cells, each pass with the other tile, so every step
// changes its cell.
void BM_EditorDragStep(benchmark::State& state) {
    static SavedProject saved(255);
    WindowEditor w;
    if (!w.editor.OpenProjectFile(saved.stem + ".qnm")) return state.SkipWithError("the project did not open");
    w.editor.Zoom(2);
    w.editor.SelectMapTab(int(MapTab::FieldB));
    w.editor.SetMode(EditMode::Edit);
    w.editor.mapView.UpdateShown();
    Scene core;
    core.state.mapTab = MapTab::FieldB;
    core.Changed(kStateMapTab);
    core.view.UpdateShown();
    const Rect v = w.editor.mapView.Bounds();
    w.editor.BeginGesture();
    int step = 0;
    double m = 0, b = 0;
    for (auto _ : state) {
        // Along the rows to and fro, so every step goes to a neighbouring cell.
        const int row = step / 60 % 40;
        const Point cell{row % 2 ? 59 - step % 60 : step % 60, row};
        const int tile = 2 + (step / 2400) % 2;
        if (step % 2400 == 0) {
            // A new pass starts a fresh stroke with the other tile, as a new press would.
            w.editor.EndGesture();
            w.editor.SelectItem(tile);
            w.editor.BeginGesture();
        }
        core.state.currentTile = tile;
        b += bench::Seconds([&] { core.editor.Click(cell); });
        m += bench::Seconds([&] {
            w.editor.PaintAt(cell);
            w.editor.PointerAt(Point{v.left + 8 + cell.x * 16, v.top + 8 + cell.y * 16});
        });
        ++step;
    }
    w.editor.EndGesture();
    bench::ReportRatio(state, "editor", m, "map_editor", b);
}
BENCHMARK(BM_EditorDragStep)->Unit(benchmark::kMicrosecond);

// Reads a file whole into fresh memory, as a program that has to hold its bytes must.
void ReadIntoMemory(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    std::unique_ptr<uint8_t[]> block(new uint8_t[size_t(size) + 1]);
    for (size_t done = 0; done < size_t(size);) {
        const ssize_t r = ::read(fd, block.get() + done, size_t(size) - done);
        if (r <= 0) std::abort();
        done += size_t(r);
    }
    ::close(fd);
    benchmark::DoNotOptimize(block.get());
}

// The first frame of a 4096 x 4096 project: File > Load's work once the file is chosen, up to
// the view drawn, in an editor that shows a 1280 x 1000 view, against reading the four files
// into memory plus one full redraw of the view.
void BM_FirstFrameBigMap(benchmark::State& state) {
    static SavedProject saved(4096);
    double open = 0, read = 0, redraw = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<WindowEditor>();
        state.ResumeTiming();
        open += bench::Seconds([&] {
            if (!w->editor.OpenProjectFile(saved.stem + ".qnm")) std::abort();
        });
        read += bench::Seconds([&] {
            for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) ReadIntoMemory(saved.stem + ext);
        });
        redraw += bench::Seconds([&] { w->editor.mapView.RedrawMap(false); });
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    bench::ReportRatio(state, "first_frame", open, "read_and_redraw", read + redraw);
    state.counters["read_ms"] = read / double(state.iterations()) * 1e3;
    state.counters["redraw_ms"] = redraw / double(state.iterations()) * 1e3;
}
BENCHMARK(BM_FirstFrameBigMap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace qnm
