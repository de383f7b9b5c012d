// The history of changes: undo and redo of a stamp of a 254 x 254 group on a 255 x 255 map,
// against a memcpy of the same cells there and back, on the stores alone and through the
// Editor with the map view redrawn (against a memcpy of the pixels it holds there and back); and
// the history's memory after 10,000 random steps, as it counts it and as the heap sees it,
// against the map's own size.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <random>

#include "against_baseline.h"
#include "document/history/history.h"
#include "document/history/library_edits.h"
#include "document/history/map_edits.h"
#include "document/operations/map_resize.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/files.h"
#include "platform/ids.h"
#include "shell/editor.h"

namespace qnm {
namespace {

constexpr uint32_t kSide = 255;
constexpr uint16_t kGroup = 254;

// A 255 x 255 map over 64 tiles with both fields filled, and one 254 x 254 group of tiles.
void Fill(Project& project) {
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = 64;
    tiles.width = tiles.height = 8;
    std::vector<uint8_t> pixels(64 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    project.ReplaceTiles(tiles, std::move(pixels));
    std::vector<MapCell> cells(size_t(kSide) * kSide);
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = {uint16_t(1 + i % 63), uint16_t(i % 5 ? 0 : 1 + i % 31), 0, 0, 0, 0};
    project.ReplaceMap(Project::NewMapHeader(kSide, kSide), *MapGrid::FromCells(kSide, kSide, std::move(cells)));
    project.ResetObjects();
    GroupHeader groups = Project::NewCountHeader("QNG");
    groups.count = 1;
    std::vector<GroupCell> groupCells(size_t(kGroup) * kGroup);
    for (size_t i = 0; i < groupCells.size(); ++i) groupCells[i] = {uint16_t(1 + (i * 13) % 63), uint16_t(i & 3), 0};
    project.ReplaceGroups(groups, {GroupRecord{kGroup, kGroup, 0}}, std::move(groupCells));
}

// The stores alone: one Undo and one Redo of the stamp against two memcpy of its cells.
void BM_UndoRedoStamp(benchmark::State& state) {
    Project project;
    Fill(project);
    History history(project);
    MapEdits edits(project, history);
    edits.StampGroup(1, 1, Layer::FieldB, 0);
    const size_t bytes = size_t(kGroup) * kGroup * sizeof(MapCell);
    std::vector<uint8_t> a(bytes, 1), b(bytes, 2);
    bench::TimeAgainstBaseline(
        state, "undo_redo",
        [&] {
            history.Undo();
            history.Redo();
        },
        "memcpy",
        [&] {
            std::memcpy(b.data(), a.data(), bytes);
            std::memcpy(a.data(), b.data(), bytes);
        });
}
BENCHMARK(BM_UndoRedoStamp)->Unit(benchmark::kMillisecond);

// Through the Editor as Ctrl+Z and Ctrl+Y run them: the stamp's cells the view shows redrawn
// each time, against two memcpy of the pixels the view holds.
void BM_UndoRedoStampWithView(benchmark::State& state) {
    test::FakePort port;
    DiskFiles files;
    Editor editor(port, files);
    editor.Start();
    Fill(editor.project);
    // The four stores were replaced together, as a load replaces them.
    editor.project.PublishOpened();
    editor.SelectMapTab(1);
    editor.SelectPaneTab(PaneTab::Groups);
    editor.mapView.redrawThreads = 1;
    // A click on the view's first cell stamps group 0 there.
    editor.BeginGesture();
    editor.PaintAt({0, 0});
    editor.EndGesture();
    if (editor.history.Steps() != 1) state.SkipWithError("the stamp made no step");
    size_t pixels = 0;
    for (const Surface* block : editor.mapView.Blocks()) pixels += block->Pixels().size();
    std::vector<uint32_t> held(pixels, 1), there(pixels), back(pixels);
    bench::TimeAgainstBaseline(
        state, "undo_redo",
        [&] {
            editor.Command(kCmdUndo);
            editor.Command(kCmdRedo);
        },
        "memcpy",
        [&] {
            std::memcpy(there.data(), held.data(), there.size() * 4);
            std::memcpy(back.data(), there.data(), back.size() * 4);
        });
}
BENCHMARK(BM_UndoRedoStampWithView)->Unit(benchmark::kMillisecond);

// 10,000 random gestures and commands of every kind on the 255 x 255 map: drags of up to 32
// cells, stamps of small groups, group cell edits, sprites, new and deleted groups and
// objects, and now and then a resize (which keeps a whole map); every 997th is followed by an
// undo. The history's own count, the heap's growth less the stores' own, and the map's size as
// the baseline.
void BM_HistoryMemoryAfterRandomSteps(benchmark::State& state) {
    for (auto _ : state) {
        Project project;
        Fill(project);
        ObjectHeader objects = Project::NewCountHeader("QNO");
        objects.count = 1;
        project.ReplaceObjects(objects, test::Bmp4File(8, 8, [](int x, int) { return x; }));
        auto storeBytes = [&] {
            return project.mapData.size() * sizeof(MapCell) + project.objects.MemoryBytes() +
                   project.groupData.capacity() * sizeof(GroupRecord) +
                   project.groupSubData.capacity() * sizeof(GroupCell);
        };
        const size_t storesBefore = storeBytes();
        const size_t heapBefore = mallinfo2().uordblks;
        History history(project);
        MapEdits edits(project, history);
        LibraryEdits library(project, history);
        test::FakePort port;
        MapResize resize(project, history, port);
        std::mt19937 random(10000);
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        const std::vector<uint8_t> sprite = test::Bmp4File(16, 16, [](int x, int y) { return (x + y) & 15; });
        constexpr int steps = 10000;
        for (int step = 1; step <= steps; ++step) {
            const int w = int(project.mapData.Width()), h = int(project.mapData.Height());
            history.BeginGesture();
            const int kind = pick(100);
            if (kind < 55) {
                int x = pick(w), y = pick(h);
                const uint16_t tile = uint16_t(pick(64));
                for (int n = 1 + pick(32); n > 0; --n) {
                    edits.PutTile(x, y, pick(2) ? Layer::FieldA : Layer::FieldB, tile, uint8_t(pick(4)));
                    x = std::clamp(x + pick(3) - 1, 0, w - 1);
                    y = std::clamp(y + pick(3) - 1, 0, h - 1);
                }
            } else if (kind < 70 && project.groupHeader.count > 1) {
                edits.StampGroup(pick(w), pick(h), Layer::FieldB, unsigned(1 + pick(project.groupHeader.count - 1)));
            } else if (kind < 80 && project.groupHeader.count > 1) {
                const unsigned g = unsigned(1 + pick(project.groupHeader.count - 1));
                for (int n = 1 + pick(8); n > 0; --n)
                    edits.SetGroupCell(g, pick(project.groupData[g].width), pick(project.groupData[g].height),
                                       uint16_t(pick(64)), 0);
            } else if (kind < 88) {
                edits.PutSprite(pick(w), pick(h), uint16_t(pick(project.objects.Count())));
            } else if (kind < 93) {
                library.AppendGroup(uint16_t(2 + pick(7)), uint16_t(2 + pick(7)));
            } else if (kind < 95 && project.groupHeader.count > 3) {
                library.DeleteGroup(unsigned(1 + pick(project.groupHeader.count - 1)));
            } else if (kind < 97) {
                if (project.objects.Count() < 30) library.AppendObject(sprite);
            } else if (kind < 99) {
                if (project.objects.Count() > 2) library.DeleteObject(1 + pick(project.objects.Count() - 1));
            } else if (pick(5) == 0) {
                resize.ResizeTo(unsigned(200 + pick(56)), unsigned(200 + pick(56)));
            }
            history.EndGesture();
            if (step % 997 == 0) history.Undo();
        }
        const double heapGrowth = double(mallinfo2().uordblks) - double(heapBefore);
        const double storesGrowth = double(storeBytes()) - double(storesBefore);
        state.counters["steps_made"] = double(steps);
        state.counters["steps_kept"] = double(history.Steps());
        state.counters["history_MiB"] = double(history.Bytes()) / (1 << 20);
        state.counters["heap_growth_less_stores_MiB"] = (heapGrowth - storesGrowth) / (1 << 20);
        state.counters["bytes_per_step"] = double(history.Bytes()) / double(history.Steps());
        state.counters["map_MiB"] = double(project.mapData.size() * sizeof(MapCell)) / (1 << 20);
        state.counters["ratio_to_map"] =
            double(history.Bytes()) / double(project.mapData.size() * sizeof(MapCell));
    }
}
BENCHMARK(BM_HistoryMemoryAfterRandomSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qnm
