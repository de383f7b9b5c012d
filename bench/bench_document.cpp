// Loading and saving a 4096 x 4096 project with both layers filled: the largest map a file
// may hold (256 MiB of cells). Reports bytes per second through the four project files.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "document/document_host.h"
#include "document/project.h"
#include "document/project_files.h"
#include "platform/files.h"
#include "fake_port.h"

using namespace qnm;

namespace {

struct Fixture {
    std::string dir;
    test::FakePort port;
    DiskFiles files;
    NullDocumentHost host;
    Project project;
    ProjectFiles pf{project, port, files, host};

    explicit Fixture(uint32_t side) {
        dir = (std::filesystem::temp_directory_path() / "qnm-bench-document").string();
        std::filesystem::create_directories(dir);
        TileSetHeader th = Project::NewTileHeader();
        th.count = 256;
        th.width = th.height = 8;
        project.ReplaceTiles(th, std::vector<uint8_t>(256 * 64, 7));
        std::vector<MapCell> cells(size_t(side) * side);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = MapCell{uint16_t(1 + i % 255), uint16_t(1 + (i / 3) % 255), 0, uint16_t(i & 0x0303), 0, 0};
        project.ReplaceMap(Project::NewMapHeader(side, side), std::move(cells));
        project.ResetObjects();
        project.ResetGroups();
        project.mapName = dir + "/big";
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    uint64_t Bytes() const { return 20 + project.mapData.size() * 16 + 780 + project.tileData.size() + 32; }
};

void BM_Save(benchmark::State& state) {
    Fixture f(uint32_t(state.range(0)));
    for (auto _ : state) {
        if (!f.pf.Save()) state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * f.Bytes()));
}

void BM_Load(benchmark::State& state) {
    Fixture f(uint32_t(state.range(0)));
    if (!f.pf.Save()) state.SkipWithError("save failed");
    for (auto _ : state) {
        if (!f.pf.LoadStem(f.project.mapName, "big")) state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations() * f.Bytes()));
}

}  // namespace

BENCHMARK(BM_Save)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Load)->Arg(4096)->Unit(benchmark::kMillisecond)->UseRealTime();
