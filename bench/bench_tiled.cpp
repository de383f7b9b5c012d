// Tiled maps in and out on maps of 255 x 255 and 1024 x 1024 cells over 1024 tiles in four
// palette lines, both fields filled with every flip and priority (so both priority layers are
// written) and a sprite in every 16th cell; no flags or specials, so the export writes no
// value files. The files are real files in a folder in memory (/dev/shm where there is one),
// read and written through the program's own file layer, so the figures are the program's
// own work and no disk's.
//
// - Import into the stores (read, XML parse, the four layers' CSV, the tile sheet through the
//   PNG import, the cells; no save), against pugixml's parse of the same document plus one
//   strtoul pass over every layer's text.
// - Export (the gids, the layers' CSV, both documents built and saved, the tile sheet's PNG,
//   the set committed), against pugixml's save of the same map document plus the tile
//   sheet's PNG encode, into files of the same folder (ratio) and into memory (ratio_memory).
// Each iteration times the baseline and the measured work one after the other; the counters
// give both and their ratio (run with --benchmark_repetitions=5 for medians).

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "against_baseline.h"
#include "document/model/default_objects.h"
#include "export/band_renderer.h"
#include "export/png_writer.h"
#include "fake_port.h"
#include "fixtures.h"
#include "memory_files.h"
#include "platform/files.h"
#include "tiled/tile_sheet.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"

namespace qnm {
namespace {

constexpr uint16_t kTiles = 1025;  // tile 0 and 1024 others

Project MakeProject(uint32_t side) {
    Project p;
    TileSetHeader h = Project::NewTileHeader();
    h.count = kTiles;
    h.width = h.height = 8;
    for (int i = 0; i < 64; ++i) {
        h.palette[size_t(3 * i)] = uint8_t((i & 7) * 36);
        h.palette[size_t(3 * i + 1)] = uint8_t(((i >> 3) & 7) * 36);
        h.palette[size_t(3 * i + 2)] = uint8_t(((i * 5) & 7) * 36);
    }
    std::vector<uint8_t> pixels(size_t(kTiles) * 64);
    for (size_t t = 1; t < kTiles; ++t)
        for (size_t i = 0; i < 64; ++i) pixels[t * 64 + i] = uint8_t((t % 4) * 16 + (i * 3 + t * 7 + i / 8) % 16);
    p.ReplaceTiles(h, std::move(pixels));
    std::vector<MapCell> cells(size_t(side) * side);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = {uint16_t(1 + (i * 7) % (kTiles - 1)), uint16_t(1 + (i * 13) % (kTiles - 1)),
                    uint16_t(i % 16 == 0 ? 1 + i % 2 : 0), uint16_t((i % 8) | (((i / 3) % 8) << 8)),
                    0, 0};
    p.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
    ObjectHeader objects = Project::NewCountHeader("QNO");
    objects.count = 3;
    p.ReplaceObjects(objects, DefaultObjects());
    p.ResetGroups();
    return p;
}

// A new folder for the files, in memory where the system has such a place.
std::string BenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "qnm-bench-tiled-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

// pugixml's output into a block of memory.
struct MemoryWriter : pugi::xml_writer {
    std::vector<uint8_t> bytes;
    void write(const void* data, size_t size) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
};

void BM_ImportTmx(benchmark::State& state) {
    const Project project = MakeProject(uint32_t(state.range(0)));
    const std::string dir = BenchFolder(), path = dir + "/m.tmx";
    DiskFiles files;
    test::FakePort port;
    if (!ExportTiledMap(project, port, files, path)) return state.SkipWithError("export failed");
    const std::vector<uint8_t> tmx = test::ReadFile(path);
    uint64_t sum = 0;
    bench::TimeAgainstBaseline(
        state, "import",
        [&] {
            Project p;
            if (!ImportTiledProject(p, port, files, path, {})) std::abort();
            benchmark::DoNotOptimize(p.mapData.data());
        },
        "parse_strtoul",
        [&] {
            pugi::xml_document doc;
            if (!doc.load_buffer(tmx.data(), tmx.size())) std::abort();
            for (const pugi::xml_node& layer : doc.child("map").children("layer")) {
                const char* p = layer.child("data").child_value();
                char* end = nullptr;
                while (*p) {
                    sum += std::strtoul(p, &end, 10);
                    if (end == p) ++p;
                    else p = end + (*end == ',');
                }
            }
        });
    benchmark::DoNotOptimize(sum);
    state.counters["tmx_MiB"] = double(tmx.size()) / (1 << 20);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ImportTmx)->Arg(255)->Arg(1024)->Unit(benchmark::kMillisecond);

void BM_ExportTmx(benchmark::State& state) {
    const Project project = MakeProject(uint32_t(state.range(0)));
    const std::string dir = BenchFolder(), path = dir + "/m.tmx";
    DiskFiles files;
    test::FakePort port;
    if (!ExportTiledMap(project, port, files, path)) return state.SkipWithError("export failed");
    const std::vector<uint8_t> tmx = test::ReadFile(path);
    pugi::xml_document doc;
    if (!doc.load_buffer(tmx.data(), tmx.size())) std::abort();
    const TiledExportOptions options;
    const auto encodeSheet = [&](OutFile& out) {
        if (!WriteIndexedPng(out, TileSheetIndices(project), project.tileHeader.palette, options.pngLevel,
                             PlanBands(TileSheetIndices::kTilesPerRow * 8, 1, false)) ||
            !out.Finish())
            std::abort();
    };
    // Two baselines: pugixml's save and the sheet's encode into memory, and the same into
    // files of the same folder (pugixml's save_file, the PNG through the file layer into its
    // place), which pays what the kernel asks for writing that much, as the export does.
    test::MemoryFiles memory;
    const auto intoMemory = [&] {
        MemoryWriter writer;
        doc.save(writer, " ");
        encodeSheet(*memory.CreateTemp("/baseline.png"));
        benchmark::DoNotOptimize(writer.bytes.data());
    };
    const auto intoFiles = [&] {
        if (!doc.save_file((dir + "/baseline.tmx").c_str(), " ")) std::abort();
        std::unique_ptr<OutFile> out = files.CreateTemp(dir + "/baseline.png");
        encodeSheet(*out);
        if (!files.Place(*out)) std::abort();
    };
    double exported = 0, memoryOnly = 0, withFiles = 0;
    for (auto _ : state) {
        memoryOnly += bench::Seconds(intoMemory);
        withFiles += bench::Seconds(intoFiles);
        exported += bench::Seconds([&] {
            if (!ExportTiledMap(project, port, files, path, options)) std::abort();
        });
    }
    bench::ReportRatio(state, "export", exported, "save_png_files", withFiles);
    const double n = double(state.iterations());
    state.counters["save_png_memory_ms"] = memoryOnly / n * 1e3;
    state.counters["ratio_memory"] = exported / memoryOnly;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportTmx)->Arg(255)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qnm
