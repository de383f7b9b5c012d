/*
 * Writes a project's map and tiles to disk as header bytes followed by data, and reads them back
 * through the document readers. The object and group files get a fresh header and nothing else, so
 * objects and groups in the project are lost on a round trip.
 */
#include "project_io.h"

#include "document/io/store_readers.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/files.h"

namespace qnm::test {
namespace {

Bytes CountFile(const char* magic) {
    Bytes b(CountHeader::kSize);
    Project::NewCountHeader(magic).Write(b.data());
    return b;
}

}  // namespace

bool SaveProject(const Project& project, const std::string& stem) {
    const MapHeader mh = project.mapHeader();
    Bytes map(MapHeader::kSize + project.mapData.size() * MapCell::kSize);
    mh.Write(map.data());
    // Each cell is written at its own offset behind the header, in the cell's file layout.
    for (size_t i = 0; i < project.mapData.size(); ++i)
        project.mapData[i].Write(map.data() + MapHeader::kSize + i * MapCell::kSize);
    Bytes tiles(TileSetHeader::kSize);
    project.tileHeader.Write(tiles.data());
    tiles.insert(tiles.end(), project.tileData.begin(), project.tileData.end());
    DiskFiles files;
    // The chain stops at the first failed write; files written before it are not removed here.
    return WriteWholeFile(files, stem + ".qnm", map) && WriteWholeFile(files, stem + ".qnt", tiles) &&
           WriteWholeFile(files, stem + ".qno", CountFile("QNO")) &&
           WriteWholeFile(files, stem + ".qng", CountFile("QNG"));
}

std::optional<Project> LoadProject(const std::string& stem) {
    DiskFiles files;
    FakePort port;
    std::optional<MapStore> map = ReadMapFile(files, port, stem + ".qnm");
    std::optional<TileStore> tiles = ReadTileFile(files, port, stem + ".qnt");
    // Both files are read before this test, so a project is built from both or not at all.
    if (!map || !tiles) return std::nullopt;
    Project p;
    p.ReplaceTiles(tiles->header, std::move(tiles->pixels));
    p.ReplaceMap(map->header, std::move(map->cells));
    return p;
}

}  // namespace qnm::test
