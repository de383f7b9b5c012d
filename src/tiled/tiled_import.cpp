/*
 * Turns a parsed Tiled map into the stores of a new project and puts them in place of the open
 * one. Convert makes the tiles first, because a cell can only be filled once the map's tile ids
 * have their tile numbers and flips; the two fields, the sprites and the CSV values follow. A
 * problem found on the way is thrown as a Refusal and shown by ConvertTiledMap, which then returns
 * nothing. ImportTiledProject changes the project only after a complete conversion and the user's
 * consent.
 */
#include "tiled/tiled_import.h"

#include <algorithm>

#include "document/io/png_reader.h"
#include "document/io/project_disk.h"
#include "document/operations/image_import.h"
#include "document/operations/new_map.h"
#include "platform/alloc.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

// Most tiles the tilesets may bring: the tile set's count is 16-bit and tile 0 is the empty tile.
constexpr uint64_t kMaxTilesetTiles = kMaxTiles - 1;
// The largest flags or specials file read.
constexpr uint64_t kMaxValuesFileBytes = uint64_t(512) << 20;

// Not derived from std::exception, so ConvertTiledMap catches it by name, beside the standard
// memory exceptions. The anonymous namespace keeps it apart from the type of the same name in
// tiled_map.cpp.
struct Refusal {
    std::string message;
};

// The file goes on the message's first line and the reason below it. As it never returns, callers
// may use a pointer or optional right after the check that calls it.
[[noreturn]] void Refuse(const std::string& file, const std::string& what) { throw Refusal{file + "\n" + what}; }

// One tileset's tiles as the tile set holds them.
struct TilesetTiles {
    uint32_t firstGid = 0;
    // Local ids the tileset has, counted before duplicates are dropped. GidLookup tests an id
    // against this number and then indexes refs, so refs must hold at least as many entries.
    uint32_t count = 0;
    std::vector<TileRef> refs;  // per local id: the tile and flips that show it
};

// The tileset's image, decoded with any size (margins and spacing cut it).
PngPicture ReadTilesetImage(Files& files, const TiledTileset& t) {
    auto in = files.OpenRead(t.image);
    if (!in) Refuse(t.file, Fmt("The image %s of tileset \"%s\" is missing", t.image.c_str(), t.name.c_str()));
    const uint64_t size = in->Size();
    // Tested before the buffer is sized, so an oversized file is refused without asking for its
    // memory.
    if (size > kMaxPngFileBytes)
        Refuse(t.file, Fmt("The image %s of tileset \"%s\" is larger than %llu MiB", t.image.c_str(), t.name.c_str(),
                           static_cast<unsigned long long>(kMaxPngFileBytes >> 20)));
    std::vector<uint8_t> bytes;
    if (!TryResize(bytes, size_t(size))) Refuse(t.file, Fmt("Can't allocate %llu", static_cast<unsigned long long>(size)));
    size_t done = 0;
    // A read may bring fewer bytes than asked for, so it is repeated. If the file ends early, done
    // stays below the size and only the bytes that came are decoded.
    while (done < bytes.size()) {
        const std::optional<size_t> n = in->Read(bytes.data() + done, bytes.size() - done);
        if (!n) Refuse(t.file, Fmt("Can't read file %s", t.image.c_str()));
        if (*n == 0) break;
        done += *n;
    }
    PngDecoded decoded = DecodePng(bytes.data(), done, t.image, false);
    if (!decoded.picture) Refuse(t.file, Fmt("Tileset \"%s\": %s", t.name.c_str(), decoded.message.c_str()));
    PngPicture& picture = *decoded.picture;
    // Tiled's see-through colour is the picture's colour 0.
    if (t.trans && !picture.indexed) {
        // Packs each pixel as red, green, blue from the high byte down, the layout of trans: bytes
        // 255, 0, 255 make 0xFF00FF. A match loses its alpha but keeps its colour bytes. Indexed
        // pictures skip this.
        for (size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
            const uint32_t c = uint32_t(picture.rgba[i]) << 16 | uint32_t(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2];
            if (c == *t.trans) picture.rgba[i + 3] = 0;
        }
        picture.alpha = true;
    }
    // picture is a reference into decoded, so a plain return would copy the pixels; the explicit
    // move avoids that.
    return std::move(picture);
}

// How many tiles of tileset t its image holds: the columns and rows Tiled cuts it into, cut
// to the tilecount the file gives.
uint64_t TilesIn(const TiledTileset& t, const PngPicture& picture) {
    // Tiles along one side. The last tile needs no spacing after it, so one spacing is added to
    // the side before dividing: side 28, margin 1, spacing 1 gives (29 - 1) / 9 = 3 tiles. The
    // margin is taken off once, at the start. The test for a single tile comes first, as room -
    // margin would wrap below zero on a tiny image.
    const auto fit = [&](uint32_t side) -> uint64_t {
        const uint64_t room = uint64_t(side) + t.spacing;
        if (room < uint64_t(t.margin) + 8 + t.spacing) return 0;
        return (room - t.margin) / (8 + uint64_t(t.spacing));
    };
    // A tilecount can only lower the number: an image of 16 x 4 tiles with tilecount 60 gives 60,
    // with tilecount 100 it still gives 64.
    const uint64_t count = fit(picture.width) * fit(picture.height);
    return t.tileCount ? std::min<uint64_t>(count, *t.tileCount) : count;
}

// Converts every tileset into tiles after each other.
std::vector<TilesetTiles> ConvertTilesets(Files& files, const TiledMap& map, const TiledImportOptions& options,
                                          TiledStores& out) {
    // All images are decoded and counted before the first is converted, so that a total beyond the
    // limit is refused before any tile is made.
    std::vector<PngPicture> pictures;
    std::vector<uint64_t> counts;
    uint64_t total = 0;
    for (const TiledTileset& t : map.tilesets) {
        pictures.push_back(ReadTilesetImage(files, t));
        counts.push_back(TilesIn(t, pictures.back()));
        total += counts.back();
    }
    if (total > kMaxTilesetTiles)
        Refuse(map.file, Fmt("The tilesets hold %llu tiles; a tile set holds %llu besides the empty tile",
                             static_cast<unsigned long long>(total), static_cast<unsigned long long>(kMaxTilesetTiles)));
    // A tile set with just the empty tile, 64 pixels of one byte each. It stands as the result
    // when the map has no tilesets; otherwise the first tileset's import replaces it.
    out.tiles = Project::NewTileHeader();
    out.tiles.width = out.tiles.height = 8;
    out.pixels.assign(64, 0);  // the empty tile
    out.tiles.count = 1;
    std::vector<TilesetTiles> sets;
    const std::string* paletteImage = nullptr;
    for (size_t i = 0; i < map.tilesets.size(); ++i) {
        const TiledTileset& t = map.tilesets[i];
        ImportRules rules;
        rules.dedupe = options.dedupe;
        rules.newProject = i == 0;
        // Without dedupe blank tiles must stay, or the later tiles would move down and local id k
        // would no longer be tile k + 1 of the first tileset.
        rules.keepBlankTiles = options.dedupe == DedupeMode::None;
        rules.lines = options.lines;
        rules.repack = options.repack;
        rules.refuseMixedLines = true;
        rules.source = t.image;
        rules.margin = t.margin;
        rules.spacing = t.spacing;
        // The same number is stored as the set's count below, so the import must cut exactly these
        // tiles for the ids and refs to agree.
        rules.tileLimit = counts[i];
        // The first tileset starts the set; ImportImage adds the empty tile itself then.
        TileSetHeader header = out.tiles;
        // A named empty vector, so that both sides of the choice in the call are lvalues and
        // choosing out.pixels makes no copy.
        std::vector<uint8_t> none;
        if (i == 0) header.count = 0;
        ImageImported imported = ImportImage(pictures[i], header, i == 0 ? none : out.pixels, rules);
        if (!imported.tiles) {
            std::string message = Fmt("Tileset \"%s\" (%s): %s", t.name.c_str(), t.image.c_str(), imported.message.c_str());
            // A message about a palette entry also names the image that set the palette. The test
            // relies on the wording of the import's message.
            if (paletteImage && imported.message.starts_with("Palette entry"))
                message += Fmt("; the palette is that of %s", paletteImage->c_str());
            Refuse(t.file, message);
        }
        // Remembers the first indexed image whose palette is taken without repacking. The pointer
        // stays valid because map is not changed here.
        if (pictures[i].indexed && !options.repack && !paletteImage) paletteImage = &t.image;
        ImageTiles& tiles = *imported.tiles;
        // The first result already holds the empty tile, so it replaces the 64 placeholder bytes;
        // later results hold just their new tiles and go behind. The count and palette are
        // assigned, not added up, as each import was given the header so far.
        if (i == 0) out.pixels = std::move(tiles.pixels);
        else out.pixels.insert(out.pixels.end(), tiles.pixels.begin(), tiles.pixels.end());
        out.tiles.count = tiles.count;
        out.tiles.palette = tiles.palette;
        sets.push_back({t.firstGid, uint32_t(counts[i]), std::move(tiles.cells)});
        pictures[i] = PngPicture();  // the next one needs the memory more
    }
    return sets;
}

// The tile and flips a gid (flag bits cleared) shows, or nothing when no tileset holds it.
class GidLookup {
public:
    // sets must be in ascending order of firstGid, which ReadMap's sort provides, and must outlive
    // this object unchanged, since last_ points into it.
    explicit GidLookup(const std::vector<TilesetTiles>& sets) : sets_(sets) {}
    const TileRef* Find(uint32_t gid) {
        // One unsigned comparison tests both ends: gid 3 against firstGid 257 wraps to 4294967042,
        // which is not below the count. Neighbouring cells mostly share a tileset, so this often
        // saves the search.
        if (last_ && gid - last_->firstGid < last_->count) return &last_->refs[gid - last_->firstGid];
        // The tileset with the greatest firstgid not above gid.
        auto it = std::upper_bound(sets_.begin(), sets_.end(), gid,
                                   [](uint32_t g, const TilesetTiles& s) { return g < s.firstGid; });
        // With firstgids 1 and 257, gid 300 finds the end, steps back to 257 and has local id 43.
        // Gid 0 would find the beginning, where there is nothing to step back to.
        if (it == sets_.begin()) return nullptr;
        --it;
        // The id lies in a gap after this tileset's last tile or past the last tileset.
        if (gid - it->firstGid >= it->count) return nullptr;
        last_ = &*it;
        return &it->refs[gid - it->firstGid];
    }

private:
    const std::vector<TilesetTiles>& sets_;
    const TilesetTiles* last_ = nullptr;
};

// Puts a field's layer into the cells: tiles, flips and, from the priority layer, priority.
void PutField(const TiledMap& map, const TiledLayer& layer, const TiledLayer* priority, GidLookup& lookup,
              MapGrid& cells, Layer field) {
    // prop holds both fields' bits: Field B's in the low byte, Field A's in the high byte.
    const int shift = field == Layer::FieldB ? 0 : 8;
    for (size_t i = 0; i < layer.gids.size(); ++i) {
        const uint32_t raw = layer.gids[i];
        const uint32_t gid = raw & ~kGidFlags;
        // An empty cell is skipped before the rotation test, so stray flag bits on it are no
        // refusal. Its priority is dropped as well.
        if (gid == 0) continue;
        const uint32_t x = uint32_t(i % map.width), y = uint32_t(i / map.width);
        if (raw & kGidDiagonal)
            Refuse(map.file, Fmt("Layer \"%s\" has a rotated (diagonally flipped) tile at cell (%u, %u); only "
                                 "horizontal and vertical flips are read",
                                 layer.name.c_str(), x, y));
        const TileRef* ref = lookup.Find(gid);
        if (!ref)
            Refuse(map.file, Fmt("Layer \"%s\" shows tile %u at cell (%u, %u), which no tileset holds",
                                 layer.name.c_str(), gid, x, y));
        if (ref->tile == 0) continue;  // a blank tile, left out by the dedupe
        // The flips combine by exclusive or: a tile kept as the horizontal mirror of its equal and
        // flipped horizontally again in the map ends up with no flip.
        uint8_t bits = ref->flip ^ ((raw & kGidFlipH) ? kFlipH : 0) ^ ((raw & kGidFlipV) ? kFlipV : 0);
        // Any tile in the priority layer sets the bit, whichever it is. Index i fits both layers
        // because ReadLayer accepts only width x height cells.
        if (priority && (priority->gids[i] & ~kGidFlags) != 0) bits |= kPriority;
        MapCell& cell = cells[i];
        if (field == Layer::FieldB) cell.fieldB = ref->tile;
        else cell.fieldA = ref->tile;
        cell.prop = uint16_t(cell.prop | (uint16_t(bits) << shift));
    }
}

// The flags or specials of every cell from a CSV file: one line per map row, width decimal
// values separated by commas.
void ReadValues(Files& files, const TiledMap& map, const std::string& path, MapGrid& cells, bool flags) {
    // Fills one of the two value stores, chosen by flags. Each map row needs its own line with
    // exactly width values, so a file made for another map size is refused instead of shifting
    // values into wrong cells.
    auto in = files.OpenRead(path);
    if (!in) Refuse(map.file, Fmt("The %s file %s is missing", flags ? "flags" : "specials", path.c_str()));
    const uint64_t size = in->Size();
    if (size > kMaxValuesFileBytes)
        Refuse(path, Fmt("The file is larger than %llu MiB", static_cast<unsigned long long>(kMaxValuesFileBytes >> 20)));
    std::string text;
    if (!TryResize(text, size_t(size))) Refuse(path, Fmt("Can't allocate %llu", static_cast<unsigned long long>(size)));
    size_t done = 0;
    while (done < text.size()) {
        const std::optional<size_t> n = in->Read(text.data() + done, text.size() - done);
        if (!n) Refuse(path, Fmt("Can't read file %s", path.c_str()));
        if (*n == 0) break;
        done += *n;
    }
    text.resize(done);
    size_t at = 0;
    for (uint32_t y = 0; y < map.height; ++y) {
        // Also catches an empty file, and a last line without a newline, after which at is one
        // past the end of the text.
        if (at >= text.size())
            Refuse(path, Fmt("The file holds %u lines; the map has %u rows", unsigned(y), unsigned(map.height)));
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const char* p = text.data() + at;
        const char* stop = text.data() + end;
        if (stop > p && stop[-1] == '\r') --stop;
        uint32_t x = 0;
        // Each turn takes one value and then a comma or the line's end. A comma must be followed
        // by another value, so "1,2," is refused at column 5, as is an empty line.
        while (true) {
            while (p < stop && (*p == ' ' || *p == '\t')) ++p;
            if (p == stop || *p < '0' || *p > '9')
                Refuse(path, Fmt("Line %u is damaged: a value of 0 to 4294967295 was expected at column %u",
                                 unsigned(y + 1), unsigned(p - (text.data() + at) + 1)));
            uint64_t v = 0;
            while (p < stop && *p >= '0' && *p <= '9') {
                v = v * 10 + uint64_t(*p++ - '0');
                // Tested after every digit, so v stays far below the 64-bit limit however long the
                // number is.
                if (v > UINT32_MAX) Refuse(path, Fmt("Line %u has a value past 4294967295", unsigned(y + 1)));
            }
            // Must come before the cell is addressed, since x would lie outside the grid.
            if (x >= map.width)
                Refuse(path, Fmt("Line %u holds more than %u values; the map has %u columns", unsigned(y + 1),
                                 unsigned(map.width), unsigned(map.width)));
            MapCell& cell = cells.At(x++, y);
            (flags ? cell.flags : cell.specials) = uint32_t(v);
            while (p < stop && (*p == ' ' || *p == '\t')) ++p;
            if (p == stop) break;
            if (*p != ',') Refuse(path, Fmt("Line %u is damaged: a comma was expected", unsigned(y + 1)));
            ++p;
        }
        if (x != map.width)
            Refuse(path, Fmt("Line %u holds %u values; the map has %u columns", unsigned(y + 1), unsigned(x),
                             unsigned(map.width)));
        at = end + 1;
    }
    // After the last row only line ends, spaces and tabs may follow, so trailing blank lines do no
    // harm.
    for (; at < text.size(); ++at)
        if (text[at] != '\n' && text[at] != '\r' && text[at] != ' ' && text[at] != '\t')
            Refuse(path, Fmt("The file holds more lines than the map's %u rows", unsigned(map.height)));
}

// The order matters: lookup refers to sets, which must be complete first, and the notice about
// sprites waits until nothing can be refused any more.
TiledStores Convert(Files& files, Person& person, const TiledMap& map, const TiledImportOptions& options) {
    TiledStores out;
    const std::vector<TilesetTiles> sets = ConvertTilesets(files, map, options, out);
    std::optional<MapGrid> cells = MapGrid::Make(map.width, map.height);
    if (!cells)
        Refuse(map.file, Fmt("Can't allocate %llu",
                             static_cast<unsigned long long>(uint64_t(map.width) * map.height * MapCell::kSize)));
    GidLookup lookup(sets);
    if (map.fieldB) PutField(map, *map.fieldB, map.priorityB ? &*map.priorityB : nullptr, lookup, *cells, Layer::FieldB);
    if (map.fieldA) PutField(map, *map.fieldA, map.priorityA ? &*map.priorityA : nullptr, lookup, *cells, Layer::FieldA);
    // ReadSprites has already kept out positions beyond the map. When two sprites share a cell,
    // the later one in the file stays.
    for (const TiledSprite& s : map.sprites) cells->At(s.x, s.y).sprite = s.value;
    if (!map.flagsFile.empty()) ReadValues(files, map, map.flagsFile, *cells, true);
    if (!map.specialsFile.empty()) ReadValues(files, map, map.specialsFile, *cells, false);
    // firstOutside is set together with the first count, so it has a value whenever the count is
    // above zero.
    if (map.spritesOutside > 0)
        person.MessageBox(Fmt("%llu sprites lie outside the map; left out (first at pixel %g, %g)",
                              static_cast<unsigned long long>(map.spritesOutside), map.firstOutside->first,
                              map.firstOutside->second),
                          "Notice", Icon::Information);
    out.cells = std::move(*cells);
    return out;
}

}  // namespace

std::optional<TiledStores> ConvertTiledMap(Files& files, Person& person, const std::string& path,
                                           const TiledImportOptions& options) {
    // ReadTiledMap has already shown its own message when it returns nothing, so none is added
    // here.
    const std::optional<TiledMap> map = ReadTiledMap(files, person, path, options.layers);
    if (!map) return std::nullopt;
    try {
        return Convert(files, person, *map, options);
    } catch (const Refusal& r) {
        // TryResize failures arrive here as refusals; the two handlers below take the containers
        // that grow by themselves, such as the joined pixels.
        ShowError(person, r.message);
    } catch (const std::bad_alloc&) {
        ShowError(person, path + "\nNot enough memory to import the map");
    } catch (const std::length_error&) {
        ShowError(person, path + "\nNot enough memory to import the map");
    }
    return std::nullopt;
}

bool ImportTiledProject(Project& project, Person& person, Files& files, const std::string& path,
                        const TiledImportOptions& options) {
    std::optional<TiledStores> stores = ConvertTiledMap(files, person, path, options);
    // The reason has been shown by then, and the project is still untouched.
    if (!stores) return false;
    // Asked once the map has passed, just before it replaces the open project.
    if (!MayDiscardChanges(person, project)) return false;
    project.mapName = "<noname>";
    project.titleName = "<noname>";
    PutNewProject(project, std::move(stores->cells), stores->tiles, std::move(stores->pixels), false);
    return true;
}

// Cancelling the dialog gives false without a message. The default options name no layers, so
// ReadMap picks the two fields itself.
bool TiledImport::Run() {
    FileRequest r;
    r.title = "Import Tiled Map";
    r.filters = {{"Tiled map (*.tmx)", "*.tmx"}};
    r.defaultExtension = "tmx";
    r.mustExist = true;
    const std::optional<std::string> path = port_.OpenFileDialog(r);
    if (!path) return false;
    return ImportTiledProject(project_, port_, files_, *path, {});
}

}  // namespace qnm
