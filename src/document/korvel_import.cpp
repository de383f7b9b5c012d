/*
 * Turns a chosen map file and a chosen tile file into the contents of the open project. Each
 * loader checks its file in local variables and fills the member buffers only when everything
 * succeeded; the conversion then works from those buffers alone. The map must be loaded first,
 * because the tile dialog's title takes the tile name from the map header. The project stays
 * untouched until the conversion, which replaces its stores together, and the host is refreshed
 * only after that.
 */
#include "document/korvel_import.h"

#include "document/default_objects.h"
#include "document/project_files.h"
#include "document/store_readers.h"
#include "platform/bytes.h"
#include "platform/alloc.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

// Reads the expected bytes; accepts all of them or none at all (a file that ends with its
// header), and shows "%d bytes read of %d" for anything in between.
bool ReadAllOrNothing(Port& port, InFile& f, std::vector<uint8_t>& block, const std::string& path,
                      const char* invalid) {
    auto got = ReadBlock(f, block.data(), block.size());
    if (!got) {
        ShowError(port, Fmt(invalid, path.c_str()));
        return false;
    }
    // With a block of 8000 bytes, 8000 or 0 bytes read pass and 7999 is refused. On 0 the block
    // keeps the contents the caller gave it.
    if (*got != block.size() && *got != 0) {
        ShowError(port, Fmt("%llu bytes read of %llu", static_cast<unsigned long long>(*got),
                            static_cast<unsigned long long>(block.size())));
        return false;
    }
    return true;
}

// Asks for a Korvel file with the dialog's title, filter and default extension, and opens
// it; null (after "File %s not found" when the choice cannot be opened) otherwise.
std::unique_ptr<InFile> ChooseAndOpen(Port& port, Files& files, const std::string& title,
                                      std::pair<std::string, std::string> filter, const char* extension,
                                      std::string& path) {
    FileRequest r;
    r.title = title;
    r.filters = {std::move(filter)};
    r.defaultExtension = extension;
    r.overwritePrompt = true;
    auto chosen = port.OpenFileDialog(r);
    // A cancelled dialog ends without a message and leaves path as it was; callers treat it like a
    // file that failed to open.
    if (!chosen) return nullptr;
    path = *chosen;
    auto f = files.OpenRead(path);
    if (!f) ShowError(port, Fmt("File %s not found", path.c_str()));
    return f;
}

}  // namespace

bool KorvelImport::ImportKorvelMap() {
    if (!LoadKorvelMap()) return false;
    bool done = false;
    // Both files are read before the question, so a refused file costs no question.
    if (LoadKorvelTile() && MayDiscardChanges(port_, project_) && ConvertKorvelToMap()) {
        host_.InitImageList();
        host_.SetCurrentTabMap(0);
        host_.SetCurrentTabTile(0);
        done = true;
    }
    // Reached after a refused question or a failed tile load too, so the buffers never outlive the
    // command once the map was loaded.
    ClearKorvelData();
    return done;
}

bool KorvelImport::LoadKorvelMap() {
    std::string path;
    auto f = ChooseAndOpen(port_, files_, "Import Korvel Map", {"Korvel Map(*.map)", "*.MAP"}, "map", path);
    if (!f) return false;
    uint8_t hb[KorvelMapHeader::kSize] = {};
    auto n = f->Read(hb, sizeof hb);
    KorvelMapHeader h;
    // The header is decoded only when all its bytes arrived; a short read is refused below without
    // looking at its fields.
    if (n && *n == sizeof hb) h.Read(hb);
    if (!n || *n < sizeof hb || !h.Valid()) {
        ShowError(port_, Fmt("%s\nInvalid File", path.c_str()));
        return false;
    }
    // The product is taken in 64 bits before the cell size is applied. A 100 x 50 map gives 5000
    // cells of 20 bytes, so 100000 bytes.
    auto bytes = BlockBytes(uint64_t(h.width) * h.height, KorvelMapHeader::kCellSize);
    if (!bytes) {
        ShowError(port_, Fmt("%s\nInvalid File", path.c_str()));
        return false;
    }
    // At 20 bytes a cell the limit allows 13421772 cells, so a 4096 x 4096 Korvel map is refused
    // here.
    if (*bytes > kMaxBlockBytes) {
        ShowError(port_, Fmt("Can't allocate %llu", static_cast<unsigned long long>(*bytes)));
        return false;
    }
    std::vector<uint8_t> cells;
    if (!TryResize(cells, size_t(*bytes))) {
        ShowError(port_, Fmt("Can't allocate %llu", static_cast<unsigned long long>(*bytes)));
        return false;
    }
    if (!ReadAllOrNothing(port_, *f, cells, path, "%s\nInvalid File")) return false;
    // Header and cells are stored together, after the last check, so a failed load leaves the
    // previous pair intact.
    korvelHeader = h;
    korvelCells = std::move(cells);
    return true;
}

bool KorvelImport::LoadKorvelTile() {
    std::string path;
    auto f = ChooseAndOpen(port_, files_, Fmt("Where is Korvel tile %s ?", korvelHeader.TileName().c_str()),
                           {"Korvel tile(*.tle;*.tile)", "*.TLE;*.TILE"}, "tle", path);
    if (!f) return false;
    uint8_t hb[KorvelTileHeader::kSize] = {};
    auto n = f->Read(hb, sizeof hb);
    if (!n || *n < sizeof hb) {
        ShowError(port_, Fmt("%s\nInvalid Tile file", path.c_str()));
        return false;
    }
    KorvelTileHeader h;
    h.Read(hb);
    if (h.width != 8 || h.height != 8) {
        ShowError(port_, "Tiles must be 8x8");
        return false;
    }
    // The vector starts zeroed, so a file that ends with its header yields tiles whose pixels are
    // all 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(h.DataSize()));
    if (!ReadAllOrNothing(port_, *f, pixels, path, "%s\nInvalid Tile file")) return false;
    korvelTileHeader = h;
    korvelTileCells = std::move(pixels);
    return true;
}

bool KorvelImport::ConvertKorvelToMap() {
    const uint64_t cellCount = uint64_t(korvelHeader.width) * korvelHeader.height;
    // The buffers must match their headers exactly; otherwise the loop below could read past the
    // end of korvelCells.
    if (korvelCells.size() != cellCount * KorvelMapHeader::kCellSize ||
        korvelTileCells.size() != korvelTileHeader.DataSize())
        return false;
    std::vector<MapCell> cells;
    // The last step that can return false. It comes before the first change to the project, so a
    // failed allocation leaves that whole.
    if (!TryResize(cells, size_t(cellCount))) return false;
    for (size_t i = 0; i < cells.size(); ++i) {
        const uint8_t* k = korvelCells.data() + i * KorvelMapHeader::kCellSize;
        // Only the first four bytes of a Korvel cell are used, as two little-endian values. Bytes
        // 05 00 02 01 give fieldB 5 and fieldA 258.
        cells[i].fieldB = GetLE16(k);
        cells[i].fieldA = GetLE16(k + 2);
    }
    TileSetHeader tiles = Project::NewTileHeader();
    tiles.count = korvelTileHeader.count;
    tiles.width = korvelTileHeader.width;
    tiles.height = korvelTileHeader.height;
    tiles.palette = korvelTileHeader.palette;
    // The object header keeps its reserved bytes; only the cross is added.
    ObjectHeader objects = project_.objectHeader;
    objects.magic = Magic::Make("QNO");
    // Matches the single object passed to ReplaceObjects below.
    objects.count = 1;

    project_.mapName = "noname";
    project_.ReplaceMap(Project::NewMapHeader(korvelHeader.width, korvelHeader.height), std::move(cells));
    project_.ReplaceTiles(tiles, korvelTileCells);
    project_.ReplaceObjects(objects, DefaultObject(0));
    project_.ResetGroups();
    // The import has no file yet: everything in it is still to be saved.
    project_.titleName = "noname";
    project_.modified.MarkOpened(false);
    project_.hasFiles = false;
    // Called last, once the stores, names and flags all describe the import.
    project_.PublishNamed();
    return true;
}

void KorvelImport::ClearKorvelData() {
    korvelHeader = {};
    korvelTileHeader = {};
    korvelCells.clear();
    // clear() alone keeps the capacity; this asks the vector to give the memory back.
    korvelCells.shrink_to_fit();
    korvelTileCells.clear();
    korvelTileCells.shrink_to_fit();
}

}  // namespace qnm
