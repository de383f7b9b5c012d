// The cost of the dimmed other layers: a whole picture of the Field A tab of a 255 x 255 map
// at zoom 2 (both layers, sprites larger than a cell) painted with the other layers shown
// dimmed, against the same tab alone and the combined tab, which draws every layer undimmed.

#include <benchmark/benchmark.h>

#include <random>

#include "document/model/project.h"
#include "fixtures.h"
#include "mapview/map_painter.h"
#include "mapview/tile_images.h"
#include "platform/ids.h"
#include "platform/port.h"
#include "quiet_port.h"

namespace qnm {
namespace {

using bench::QuietPort;

struct Layers {
    Layers() {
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
            const auto b = test::Bmp4File(w, h, [](int x, int) { return x & 1 ? 10 : 5; });
            objects.insert(objects.end(), b.begin(), b.end());
        }
        project.ReplaceObjects(oh, std::move(objects));
        tiles.Rebuild();
        surface = Surface(255 * 16, 255 * 16);
    }
    Project project;
    QuietPort port;
    TileImages tiles{project, port};
    MapPainter painter{project, tiles};
    Surface surface;
};

// range(0): 0 the Field A tab alone, 1 with the other layers dimmed, 2 the combined tab.
void BM_PaintTab(benchmark::State& state) {
    Layers layers;
    MapScene scene;
    scene.zoom = 2;
    scene.tab = state.range(0) == 2 ? MapTab::Combined : MapTab::FieldA;
    scene.otherLayers = state.range(0) == 1;
    for (auto _ : state) {
        layers.painter.Paint(layers.surface, layers.surface.Bounds(), scene);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(layers.surface.Pixels().size() * 4));
}
BENCHMARK(BM_PaintTab)->Arg(0)->Arg(1)->Arg(2)->ArgName("layers")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qnm
