/*
 * Builds a new project from a map size and a tile file. MakeNewProject checks the size, reads the
 * tiles into a store of their own and makes the empty grid, and only then asks about unsaved
 * changes and lets PutNewProject replace the open project. Every refusal therefore happens while
 * the open project is still whole. NewMap is the window's side of this: it runs the dialog, offers
 * the file choice and passes its own members on to MakeNewProject.
 */
#include "document/operations/new_map.h"

#include "document/dialogs/new_map_dialog.h"
#include "document/io/project_files.h"
#include "document/model/default_objects.h"
#include "platform/alloc.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

std::optional<TileStore> ReadNewMapTiles(Files& files, Person& person, const std::string& path) {
    // The ending of the path alone picks the format; anything that is not TLE is read as QNT and
    // has to carry that magic.
    const bool korvel = EndsWithNoCase(path, "tle");
    const char* invalid = korvel ? "%s\nInvalid TLE file" : "%s\nInvalid QNT file";
    // Clears the noted error first, so that the message below does not report one left over from
    // an earlier operation.
    files.NoteError(0);
    auto f = files.OpenRead(path);
    if (!f) {
        ShowError(person, NotOpenedText(path, files.LastError(), invalid));
        return std::nullopt;
    }
    TileStore s;
    // The TLE branch overwrites only count, tile size and palette, so the other fields keep a new
    // tile set's values; the QNT branch replaces the header whole.
    s.header = Project::NewTileHeader();
    if (korvel) {
        uint8_t hb[KorvelTileHeader::kSize] = {};
        auto n = f->Read(hb, sizeof hb);
        if (!n || *n < sizeof hb) {
            ShowError(person, Fmt(invalid, path.c_str()));
            return std::nullopt;
        }
        KorvelTileHeader k;
        k.Read(hb);
        if (k.width != 8 || k.height != 8) {
            ShowError(person, "Tiles must be 8x8");
            return std::nullopt;
        }
        s.header.count = k.count;
        s.header.width = k.width;
        s.header.height = k.height;
        s.header.palette = k.palette;
    } else {
        uint8_t hb[TileSetHeader::kSize] = {};
        auto n = f->Read(hb, sizeof hb);
        TileSetHeader h;
        // The header is parsed only when all its bytes arrived; a failed or short read is refused
        // below with the same message as a wrong magic.
        if (n && *n == sizeof hb) h.Read(hb);
        if (!n || *n < sizeof hb || !h.magic.Matches("QNT")) {
            ShowError(person, Fmt(invalid, path.c_str()));
            return std::nullopt;
        }
        s.header = h;
    }
    const uint64_t bytes = s.header.DataSize();
    // Tested on the 64-bit size, before it is narrowed to size_t for the allocation.
    if (bytes > kMaxBlockBytes) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return std::nullopt;
    }
    // As for a project's own tile file: a header that announces far more than the file holds
    // is refused before anything is allocated, and a shorter shortfall loads as palette
    // index 0 after a warning.
    if (AnnouncesTooMuch(bytes, f->Size(), korvel ? KorvelTileHeader::kSize : TileSetHeader::kSize)) {
        ShowError(person, Fmt(invalid, path.c_str()));
        return std::nullopt;
    }
    if (!TryResize(s.pixels, size_t(bytes))) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes)));
        return std::nullopt;
    }
    const std::optional<uint64_t> missing = ReadAnnounced(*f, person, path, s.pixels.data(), bytes);
    // No value means the load is given up; a number, 0 included, is kept with the store as its
    // shortfall.
    if (!missing) return std::nullopt;
    s.missing = *missing;
    return s;
}

// Replaces map, tiles, objects and groups, then the state marks, and publishes last, so that
// whoever is told of the opened project finds it complete. It asks nothing, so consent to drop the
// old project must come before the call.
void PutNewProject(Project& project, MapGrid cells, const TileSetHeader& tiles, std::vector<uint8_t> pixels,
                   bool clean) {
    project.ReplaceMap(Project::NewMapHeader(cells.Width(), cells.Height()), std::move(cells));
    project.ReplaceTiles(tiles, std::move(pixels));
    ObjectHeader objects = Project::NewCountHeader("QNO");
    // Has to agree with the number of objects DefaultObjects supplies.
    objects.count = 3;
    project.ReplaceObjects(objects, DefaultObjects());
    project.ResetGroups();
    project.modified.MarkOpened(clean);
    project.hasFiles = false;
    project.PublishOpened();
}

bool NewMap::Run() {
    NewMapDialog dialog(*this);
    return port_.RunDialog(dialog) == kDialogOk;
}

std::optional<std::string> NewMap::ChooseTileFile() {
    FileRequest r;
    r.title = "Import a tile...";
    r.filters = {{"Korvel tile(*.tle)", "*.tle"}, {"Quenmark tile(*.qnt)", "*.qnt"}};
    r.defaultExtension = "tle";
    r.mustExist = true;
    return port_.OpenFileDialog(r);
}

bool MakeNewProject(Project& project, Person& person, Files& files, unsigned width, unsigned height,
                    const std::string& path, const SaveFirst& save) {
    if (width == 0) {
        ShowWarning(person, "Minimum HSize : 1");
        return false;
    }
    if (height == 0) {
        ShowWarning(person, "Minimum VSize : 1");
        return false;
    }
    // Widened before multiplying: 70000 x 70000 is 4,900,000,000, more than 32 bits can hold.
    const uint64_t cells = uint64_t(width) * height;
    if (path.empty()) {
        ShowWarning(person, "Choose a tile file (.qnt or .tle)");
        return false;
    }
    if (!files.Exists(path)) {
        ShowError(person, Fmt("File %s not found", path.c_str()));
        return false;
    }
    // Refuses an oversized map before the tile file is even opened.
    if (cells * MapCell::kSize > kMaxBlockBytes) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(cells * MapCell::kSize)));
        return false;
    }
    // The tiles stay in a local store until the end, so a bad file has already shown its error
    // here and changed nothing.
    auto tiles = ReadNewMapTiles(files, person, path);
    if (!tiles) return false;

    std::optional<MapGrid> empty = MapGrid::Make(width, height);
    if (!empty) {
        ShowError(person, Fmt("Can't allocate %llu", static_cast<unsigned long long>(cells * MapCell::kSize)));
        return false;
    }
    // Asked only now that the input has passed every check: a refused size or tile file
    // costs no question, and No leaves the open project as it was.
    if (!MayDiscardChanges(person, project, save)) return false;
    // From here on nothing can refuse: the grid and the pixels are moved into the project, not
    // copied.
    PutNewProject(project, std::move(*empty), tiles->header, std::move(tiles->pixels), true);
    return true;
}

bool NewMap::CreateMap(unsigned width, unsigned height, const std::string& path) {
    return MakeNewProject(project_, port_, files_, width, height, path, saveFirst);
}

}  // namespace qnm
