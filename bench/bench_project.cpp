#include "bench_project.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "document/io/project_files.h"
#include "document/model/project.h"
#include "fake_port.h"
#include "platform/files.h"

namespace qnm::bench {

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
    std::vector<MapCell> cells(size_t(side) * side);
    for (MapCell& c : cells)
        c = MapCell{uint16_t(random() % 1000), uint16_t(random() % 2 ? random() % 1000 : 0), 0,
                    uint16_t((random() % 4) | (random() % 4) << 8), 0, 0};
    p.ReplaceMap(Project::NewMapHeader(side, side), *MapGrid::FromCells(side, side, std::move(cells)));
    p.ReplaceObjects(Project::NewCountHeader("QNO"), {});
    p.ReplaceGroups(Project::NewCountHeader("QNG"), {}, {});
    p.mapName = stem;
    test::FakePort port;
    DiskFiles files;
    if (!ProjectFiles(p, port, files).Save() || !port.messages.empty()) std::abort();
}

}  // namespace qnm::bench
