// Loading and saving a 4096 x 4096 project with both layers filled: the largest map a file
// may hold (256 MiB of cells). Reports bytes per second through the four project files; the
// save is measured against its baseline from the same run, the same bytes written to one
// file with one fsync, and the ratio.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "against_baseline.h"
#include "document/io/project_files.h"
#include "document/model/project.h"
#include "fake_port.h"
#include "platform/files.h"

using namespace qnm;

namespace {

struct Fixture {
    std::string dir;
    test::FakePort port;
    DiskFiles files;
    Project project;
    ProjectFiles pf{project, port, files};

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
        project.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
        project.ResetObjects();
        project.ResetGroups();
        project.mapName = dir + "/big";
    }
    ~Fixture() { std::filesystem::remove_all(dir); }
    uint64_t Bytes() const { return 20 + project.mapData.size() * 16 + 780 + project.tileData.size() + 32; }
};

// The baseline: bytes written to one file in 1 MiB writes and flushed once.
bool PlainWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t at = 0; ok && at < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + at, std::min<size_t>(bytes.size() - at, size_t(1) << 20));
        ok = w > 0;
        at += ok ? size_t(w) : 0;
    }
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

void BM_Save(benchmark::State& state) {
    Fixture f(uint32_t(state.range(0)));
    const std::vector<uint8_t> same(size_t(f.Bytes()), 0x5A);
    bench::TimeAgainstBaseline(
        state, "save", [&] {
            if (!f.pf.Save()) state.SkipWithError("save failed");
        },
        "plain_write", [&] {
            if (!PlainWrite(f.dir + "/plain.bin", same)) state.SkipWithError("plain write failed");
        });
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
