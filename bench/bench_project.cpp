/*
 * Builds in memory the projects that the benchmarks draw or load, with tiles, map and objects
 * handed over through the Replace calls of Project. Each generator has a fixed seed, so timings
 * from different runs are measured on the same pattern of data. One function fills a project the
 * caller owns; the other builds its own and saves it to disk.
 */
#include "bench_project.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "document/io/project_files.h"
#include "document/model/project.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/files.h"

namespace qnm::bench {

void FillPaintedProject(Project& project, uint32_t side) {
    TileSetHeader th = Project::NewTileHeader();
    th.count = 256;
    th.width = th.height = 8;
    // The cast keeps the low byte, so the ramp wraps: entry 20 is 260, stored as 4.
    for (int i = 0; i < 768; ++i) th.palette[size_t(i)] = uint8_t(i * 13);
    // One byte per pixel, 64 per tile; the size has to agree with the count, width and height in
    // th.
    std::vector<uint8_t> pixels(256 * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    project.ReplaceTiles(th, std::move(pixels));
    std::mt19937 random(7);
    std::vector<MapCell> cells(size_t(side) * side);
    for (MapCell& c : cells)
        c = MapCell{uint16_t(random() % 256), uint16_t(random() % 2 ? random() % 256 : 0),
                    uint16_t(random() % 10 == 0 ? 1 + random() % 3 : 0), uint16_t(random() % 0x10000), 0, 0};
    project.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
    ObjectHeader oh = Project::NewCountHeader("QNO");
    // Has to match the number of sizes listed below, whose BMP images are joined end to end in one
    // buffer.
    oh.count = 4;
    std::vector<uint8_t> objects;
    for (auto [w, h] : {std::pair{8, 8}, {16, 16}, {24, 8}, {16, 32}}) {
        const auto b = test::Bmp4File(w, h, [](int x, int) { return x & 1 ? 10 : 5; });
        objects.insert(objects.end(), b.begin(), b.end());
    }
    project.ReplaceObjects(oh, std::move(objects));
}

void SaveBenchProject(const std::string& stem, uint32_t side) {
    Project p;
    TileSetHeader th = Project::NewTileHeader();
    th.count = 1000;
    th.width = th.height = 8;
    for (size_t i = 0; i < th.palette.size(); ++i) th.palette[i] = uint8_t(i * 13);
    std::vector<uint8_t> pixels(size_t(th.count) * 64);
    std::mt19937 random(5);
    for (uint8_t& px : pixels) px = uint8_t(random());
    p.ReplaceTiles(th, std::move(pixels));
    // Widened before multiplying, so a large side does not wrap in 32 bits.
    std::vector<MapCell> cells(size_t(side) * side);
    for (MapCell& c : cells)
        c = MapCell{uint16_t(random() % 1000), uint16_t(random() % 2 ? random() % 1000 : 0), 0,
                    uint16_t((random() % 4) | (random() % 4) << 8), 0, 0};
    p.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
    p.ReplaceObjects(Project::NewCountHeader("QNO"), {});
    p.ReplaceGroups(Project::NewCountHeader("QNG"), {}, {});
    // Set before Save, which is given no path of its own.
    p.mapName = stem;
    test::FakePort port;
    DiskFiles files;
    // A message on the port counts as a failure too, even when Save returns true.
    if (!ProjectFiles(p, port, files).Save() || !port.messages.empty()) std::abort();
}

}  // namespace qnm::bench
