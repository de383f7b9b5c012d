// The cost of the dimmed other layers: a whole picture of the Field A tab of a 255 x 255 map
// at zoom 2 (both layers, sprites larger than a cell) painted with the other layers shown
// dimmed, against the same tab alone and the combined tab, which draws every layer undimmed.

#include <benchmark/benchmark.h>


#include "bench_project.h"
#include "document/model/project.h"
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
        bench::FillPaintedProject(project, 255);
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
