#include "document/io/korvel_import.h"

#include "document/io/project_files.h"
#include "document/io/store_readers.h"
#include "document/model/default_objects.h"
#include "platform/alloc.h"
#include "platform/bytes.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

// Reads the expected bytes; accepts all of them or none at all (a file that ends with its
// header), and shows "%d bytes read of %d" for anything in between.
bool ReadAllOrNothing(Person& person, InFile& f, std::vector<uint8_t>& block, const std::string& path,
                      const char* invalid) {
    auto got = ReadBlock(f, block.data(), block.size());
    if (!got) {
        ShowError(person, Fmt(invalid, path.c_str()));
        return false;
    }
    if (*got != block.size() && *got != 0) {
        ShowError(person, Fmt("%llu bytes read of %llu", static_cast<unsigned long long>(*got),
                              static_cast<unsigned long long>(block.size())));
        return false;
    }
    return true;
}

std::unique_ptr<InFile> OpenKorvelFile(Files& files, Person& person, const std::string& path, const char* invalid) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    if (!f) ShowError(person, NotOpenedText(path, files.LastError(), invalid));
    return f;
}

// Asks for a Korvel file with the dialog's title, filter and default extension; the chosen
// path, or nothing when cancelled.
std::optional<std::string> ChooseKorvelFile(Port& port, const std::string& title,
                                            std::pair<std::string, std::string> filter, const char* extension) {
    FileRequest r;
    r.title = title;
    r.filters = {std::move(filter)};
    r.defaultExtension = extension;
    r.overwritePrompt = true;
    return port.OpenFileDialog(r);
}

}  // namespace

std::optional<KorvelMap> ReadKorvelMap(Files& files, Person& person, const std::string& path) {
    auto f = OpenKorvelFile(files, person, path, "%s\nInvalid File");
    if (!f) return std::nullopt;
    uint8_t hb[KorvelMapHeader::kSize] = {};
    auto n = f->Read(hb, sizeof hb);
    KorvelMapHeader h;
    if (n && *n == sizeof hb) h.Read(hb);
    // A map without cells is no map to edit: the next save would drop every cell.
    auto bytes = BlockBytes(uint64_t(h.width) * h.height, KorvelMapHeader::kCellSize);
    if (!n || *n < sizeof hb || !h.Valid() || h.width == 0 || h.height == 0 || !bytes) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()));
        return std::nullopt;
    }
    // Cells that stop early are refused whatever the header asks for, so a few bytes never
    // make the import allocate gigabytes first.
    const uint64_t held = f->Size() > sizeof hb ? f->Size() - sizeof hb : 0;
    if (held != 0 && held < *bytes) {
        ShowError(person, Fmt("%llu bytes read of %llu", static_cast<unsigned long long>(held),
                              static_cast<unsigned long long>(*bytes)));
        return std::nullopt;
    }
    if (*bytes > kMaxBlockBytes) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(*bytes)));
        return std::nullopt;
    }
    KorvelMap map;
    if (!TryResize(map.cells, size_t(*bytes))) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(*bytes)));
        return std::nullopt;
    }
    if (!ReadAllOrNothing(person, *f, map.cells, path, "%s\nInvalid File")) return std::nullopt;
    map.header = h;
    return map;
}

std::optional<KorvelTiles> ReadKorvelTiles(Files& files, Person& person, const std::string& path) {
    auto f = OpenKorvelFile(files, person, path, "%s\nInvalid Tile file");
    if (!f) return std::nullopt;
    uint8_t hb[KorvelTileHeader::kSize] = {};
    auto n = f->Read(hb, sizeof hb);
    if (!n || *n < sizeof hb) {
        ShowError(person, Fmt("%s\nInvalid Tile file", path.c_str()));
        return std::nullopt;
    }
    KorvelTileHeader h;
    h.Read(hb);
    if (h.width != 8 || h.height != 8) {
        ShowError(person, "Tiles must be 8x8");
        return std::nullopt;
    }
    KorvelTiles tiles;
    tiles.pixels.resize(static_cast<size_t>(h.DataSize()));
    if (!ReadAllOrNothing(person, *f, tiles.pixels, path, "%s\nInvalid Tile file")) return std::nullopt;
    tiles.header = h;
    return tiles;
}

bool PutKorvelProject(Project& project, const KorvelMapHeader& map, const std::vector<uint8_t>& korvelCells,
                      const KorvelTileHeader& korvelTiles, const std::vector<uint8_t>& pixels) {
    const uint64_t cellCount = uint64_t(map.width) * map.height;
    if (korvelCells.size() != cellCount * KorvelMapHeader::kCellSize || pixels.size() != korvelTiles.DataSize())
        return false;
    std::optional<MapGrid> cells = MapGrid::Make(map.width, map.height);
    if (!cells) return false;
    for (size_t i = 0; i < cells->size(); ++i) {
        const uint8_t* k = korvelCells.data() + i * KorvelMapHeader::kCellSize;
        (*cells)[i].fieldB = GetLE16(k);
        (*cells)[i].fieldA = GetLE16(k + 2);
    }
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = korvelTiles.count;
    tiles.width = korvelTiles.width;
    tiles.height = korvelTiles.height;
    tiles.palette = korvelTiles.palette;
    // The object header keeps its reserved bytes; only the cross is added.
    ObjectHeader objects = project.objects.Header();
    objects.magic = Magic::Make("QNO");
    objects.count = 1;

    project.mapName = "noname";
    project.ReplaceMap(Project::NewMapHeader(map.width, map.height), std::move(*cells));
    project.ReplaceTiles(tiles, pixels);
    project.ReplaceObjects(objects, DefaultObject(0));
    project.ResetGroups();
    // The import has no file yet: everything in it is still to be saved.
    project.titleName = "noname";
    project.modified.MarkOpened(false);
    project.hasFiles = false;
    project.PublishOpened();
    return true;
}

bool ImportKorvelProject(Project& project, Person& person, Files& files, const std::string& mapPath,
                         const std::string& tilePath) {
    const std::optional<KorvelMap> map = ReadKorvelMap(files, person, mapPath);
    if (!map) return false;
    // Both files are read before the question, so a refused file costs no question.
    const std::optional<KorvelTiles> tiles = ReadKorvelTiles(files, person, tilePath);
    return tiles && MayDiscardChanges(person, project) &&
           PutKorvelProject(project, map->header, map->cells, tiles->header, tiles->pixels);
}

bool KorvelImport::ImportKorvelMap() {
    if (!LoadKorvelMap()) return false;
    bool done = false;
    // Both files are read before the question, so a refused file costs no question.
    if (LoadKorvelTile() && MayDiscardChanges(port_, project_, saveFirst) && ConvertKorvelToMap()) done = true;
    ClearKorvelData();
    return done;
}

bool KorvelImport::LoadKorvelMap() {
    const std::optional<std::string> path =
        ChooseKorvelFile(port_, "Import Korvel Map", {"Korvel Map(*.map)", "*.MAP"}, "map");
    if (!path) return false;
    std::optional<KorvelMap> map = ReadKorvelMap(files_, port_, *path);
    if (!map) return false;
    korvelHeader = map->header;
    korvelCells = std::move(map->cells);
    return true;
}

bool KorvelImport::LoadKorvelTile() {
    const std::optional<std::string> path =
        ChooseKorvelFile(port_, Fmt("Where is Korvel tile %s ?", korvelHeader.TileName().c_str()),
                         {"Korvel tile(*.tle;*.tile)", "*.TLE;*.TILE"}, "tle");
    if (!path) return false;
    std::optional<KorvelTiles> tiles = ReadKorvelTiles(files_, port_, *path);
    if (!tiles) return false;
    korvelTileHeader = tiles->header;
    korvelTileCells = std::move(tiles->pixels);
    return true;
}

bool KorvelImport::ConvertKorvelToMap() {
    return PutKorvelProject(project_, korvelHeader, korvelCells, korvelTileHeader, korvelTileCells);
}

void KorvelImport::ClearKorvelData() {
    korvelHeader = {};
    korvelTileHeader = {};
    korvelCells.clear();
    korvelCells.shrink_to_fit();
    korvelTileCells.clear();
    korvelTileCells.shrink_to_fit();
}

}  // namespace qnm
