#include "tiled/tiled_export.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>
#include <memory>
#include <optional>
#include <vector>

#include "export/band_renderer.h"
#include "export/png_writer.h"
#include "platform/messages.h"
#include "platform/output_set.h"
#include "platform/text.h"
#include "platform/version.h"
#include "tiled/tile_sheet.h"
#include "tiled/tiled_map.h"

namespace qnm {
namespace {

// The format version of the files written: what Tiled 1.8 writes and every later one reads.
constexpr const char* kFormatVersion = "1.8";

// pugixml's output gathered into large writes to a temporary.
class FileWriter : public pugi::xml_writer {
public:
    explicit FileWriter(OutFile& out) : out_(out) { buffer_.reserve(kBuffer); }
    void write(const void* data, size_t size) override {
        const auto* bytes = static_cast<const uint8_t*>(data);
        if (buffer_.size() + size > kBuffer) Flush();
        if (size >= kBuffer) {
            if (ok_ && !out_.Write(bytes, size)) ok_ = false;
            return;
        }
        buffer_.insert(buffer_.end(), bytes, bytes + size);
    }
    // Writes what is left; false when a write failed.
    bool Finish() {
        Flush();
        return ok_;
    }

private:
    static constexpr size_t kBuffer = size_t(1) << 20;
    void Flush() {
        if (ok_ && !buffer_.empty() && !out_.Write(buffer_.data(), buffer_.size())) ok_ = false;
        buffer_.clear();
    }
    OutFile& out_;
    std::vector<uint8_t> buffer_;
    bool ok_ = true;
};

static_assert(uint32_t(kFlipH) << 31 == kGidFlipH && uint32_t(kFlipV) << 29 == kGidFlipV);

// The gid of a cell on a layer: its tile and bits 31 and 30 for its flips; 0 for an empty
// cell or a tile beyond the tile set (the editor draws nothing there). Bit 29 (Tiled's
// diagonal flip, never written) marks priority while the layers are written.
inline uint32_t CellGid(uint32_t tile, uint32_t bits, uint32_t count) {
    const bool shown = tile - 1u < count - 1u;  // 0 < tile < count, count at least 1
    const uint32_t gid = tile | (bits & kFlipH) << 31 | (bits & kFlipV) << 29 | (bits & kPriority ? kGidDiagonal : 0);
    return shown ? gid : 0;
}

// The map's two fields as gids with their priority mark, taken from the cells in one pass,
// and what the export says about the map.
struct MapSurvey {
    std::vector<uint32_t> fieldB, fieldA;
    bool anyPriorityB = false, anyPriorityA = false;
    uint64_t beyond = 0;  // cells with a tile beyond the tile set
    uint32_t firstX = 0, firstY = 0;
    bool anyFlags = false, anySpecials = false;
    uint64_t sprites = 0;  // cells holding a sprite
};

MapSurvey Survey(const Project& project) {
    const MapGrid& grid = project.mapData;
    const uint32_t count = std::max<uint32_t>(project.tileHeader.count, 1);
    MapSurvey s;
    s.fieldB.resize(grid.size());
    s.fieldA.resize(grid.size());
    uint32_t priorityB = 0, priorityA = 0, values = 0, specials = 0;
    uint64_t sprites = 0;
    for (size_t i = 0; i < grid.size(); ++i) {
        const MapCell& c = grid[i];
        const uint32_t b = CellGid(c.fieldB, c.prop & 0xFF, count), a = CellGid(c.fieldA, c.prop >> 8, count);
        s.fieldB[i] = b;
        s.fieldA[i] = a;
        priorityB |= b;
        priorityA |= a;
        values |= c.flags;
        specials |= c.specials;
        sprites += c.sprite != 0;
        if ((c.fieldB >= count || c.fieldA >= count) && s.beyond++ == 0) {
            s.firstX = uint32_t(i % grid.Width());
            s.firstY = uint32_t(i / grid.Width());
        }
    }
    s.anyPriorityB = priorityB & kGidDiagonal;
    s.anyPriorityA = priorityA & kGidDiagonal;
    s.anyFlags = values != 0;
    s.anySpecials = specials != 0;
    s.sprites = sprites;
    return s;
}

// A layer as Tiled gets it: a field's gids, or with priority only those of its priority
// cells (0 elsewhere); the priority mark taken off.
class FieldGids : public GidSource {
public:
    FieldGids(const std::vector<uint32_t>& gids, bool priority) : gids_(gids), priority_(priority) {}
    uint64_t Count() const override { return gids_.size(); }
    void Fill(uint64_t first, size_t n, uint32_t* out) const override {
        const uint32_t* in = gids_.data() + first;
        if (priority_)
            for (size_t i = 0; i < n; ++i) out[i] = in[i] & kGidDiagonal ? in[i] & ~kGidDiagonal : 0;
        else
            for (size_t i = 0; i < n; ++i) out[i] = in[i] & ~kGidDiagonal;
    }

private:
    const std::vector<uint32_t>& gids_;
    bool priority_;
};

// A CSV of the cells' flags or specials: a line per row, decimal values separated by commas.
bool WriteValues(const MapGrid& grid, bool flags, OutFile& out) {
    std::string text;
    text.reserve((size_t(64) << 10) + 16);
    for (uint32_t y = 0; y < grid.Height(); ++y) {
        for (uint32_t x = 0; x < grid.Width(); ++x) {
            const MapCell& c = grid.At(x, y);
            char number[10];
            const char* end = std::to_chars(number, number + 10, flags ? c.flags : c.specials).ptr;
            text.append(number, size_t(end - number));
            text += x + 1 < grid.Width() ? ',' : '\n';
            if (text.size() >= (size_t(64) << 10)) {
                if (!out.Write(text.data(), text.size())) return false;
                text.clear();
            }
        }
    }
    return out.Write(text.data(), text.size());
}

void AddProperty(pugi::xml_node properties, const char* name, const char* type, const std::string& value) {
    pugi::xml_node p = properties.append_child("property");
    p.append_attribute("name") = name;
    if (type) p.append_attribute("type") = type;
    p.append_attribute("value") = value.c_str();
}

// A tile layer whose <data> is left empty: its cells go in as the map is written (WriteMap).
void AddLayer(pugi::xml_node map, unsigned id, const std::string& name, const Project& project,
              const std::vector<uint32_t>& gids, bool priority, LayerEncoding encoding, std::vector<FieldGids>& layers) {
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = id;
    layer.append_attribute("name") = name.c_str();
    layer.append_attribute("width") = project.mapData.Width();
    layer.append_attribute("height") = project.mapData.Height();
    // Priority layers are hidden, so that Tiled shows the map as the editor does.
    if (priority) layer.append_attribute("visible") = 0;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = EncodingAttribute(encoding);
    if (*CompressionAttribute(encoding)) data.append_attribute("compression") = CompressionAttribute(encoding);
    layers.emplace_back(gids, priority);
}

// The map's document, its tile layers' <data> empty; the gids of those layers, in order.
std::vector<FieldGids> BuildMap(pugi::xml_document& doc, const Project& project, const MapSurvey& gids,
                                const TiledFileNames& names, const TiledExportOptions& options) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node map = doc.append_child("map");
    map.append_attribute("version") = kFormatVersion;
    map.append_attribute("orientation") = "orthogonal";
    map.append_attribute("renderorder") = "right-down";
    map.append_attribute("width") = project.mapData.Width();
    map.append_attribute("height") = project.mapData.Height();
    map.append_attribute("tilewidth") = 8;
    map.append_attribute("tileheight") = 8;
    map.append_attribute("infinite") = 0;
    pugi::xml_attribute nextLayer = map.append_attribute("nextlayerid");
    pugi::xml_attribute nextObject = map.append_attribute("nextobjectid");

    pugi::xml_node properties = map.append_child("properties");
    if (gids.anyFlags) AddProperty(properties, kFlagsProperty, "file", NameOf(names.flags));
    if (gids.anySpecials) AddProperty(properties, kSpecialsProperty, "file", NameOf(names.specials));
    AddProperty(properties, kVersionProperty, nullptr, kProgramVersion);

    pugi::xml_node tileset = map.append_child("tileset");
    tileset.append_attribute("firstgid") = 1;
    tileset.append_attribute("source") = NameOf(names.tileset).c_str();

    unsigned id = 1;
    std::vector<FieldGids> layers;
    AddLayer(map, id++, kFieldBLayer, project, gids.fieldB, false, options.encoding, layers);
    if (gids.anyPriorityB)
        AddLayer(map, id++, std::string(kFieldBLayer) + kPrioritySuffix, project, gids.fieldB, true,
                 options.encoding, layers);
    AddLayer(map, id++, kFieldALayer, project, gids.fieldA, false, options.encoding, layers);
    if (gids.anyPriorityA)
        AddLayer(map, id++, std::string(kFieldALayer) + kPrioritySuffix, project, gids.fieldA, true,
                 options.encoding, layers);

    pugi::xml_node sprites = map.append_child("objectgroup");
    sprites.append_attribute("id") = id++;
    sprites.append_attribute("name") = kSpritesGroup;
    // Its objects go in as the map is written (WriteSprites).
    const unsigned object = unsigned(gids.sprites) + 1;
    nextLayer = id;
    nextObject = object;
    return layers;
}

void BuildTileset(pugi::xml_document& doc, const Project& project, const TiledFileNames& names) {
    const TileSheetIndices sheet(project);
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node tileset = doc.append_child("tileset");
    tileset.append_attribute("version") = kFormatVersion;
    std::string name = NameOf(names.map);
    if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
    tileset.append_attribute("name") = name.c_str();
    tileset.append_attribute("tilewidth") = 8;
    tileset.append_attribute("tileheight") = 8;
    tileset.append_attribute("tilecount") = sheet.Tiles();
    tileset.append_attribute("columns") = TileSheetIndices::kTilesPerRow;
    pugi::xml_node image = tileset.append_child("image");
    image.append_attribute("source") = NameOf(names.image).c_str();
    image.append_attribute("width") = sheet.Width();
    image.append_attribute("height") = sheet.Height();
}

bool SaveXml(const pugi::xml_document& doc, OutFile& out) {
    FileWriter writer(out);
    doc.save(writer, " ", pugi::format_default, pugi::encoding_utf8);
    return writer.Finish();
}

// pugixml's output kept in memory.
struct TextWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// One point object per cell holding a sprite, at the cell's top-left pixel, with the property
// sprite = its object index; numbered from 1 in row order. Only numbers and fixed names:
// nothing XML would escape.
bool WriteSprites(const MapGrid& grid, const TextSink& sink) {
    std::string text;
    text.reserve((size_t(64) << 10) + 256);
    uint64_t id = 1;
    char number[24];
    const auto put = [&](uint64_t v) { text.append(number, size_t(std::to_chars(number, number + 24, v).ptr - number)); };
    for (uint32_t y = 0; y < grid.Height(); ++y)
        for (uint32_t x = 0; x < grid.Width(); ++x) {
            const uint16_t sprite = grid.At(x, y).sprite;
            if (sprite == 0) continue;
            text += "\n  <object id=\"";
            put(id++);
            text += "\" x=\"";
            put(uint64_t(x) * 8);
            text += "\" y=\"";
            put(uint64_t(y) * 8);
            text += "\">\n   <properties>\n    <property name=\"";
            text += kSpriteProperty;
            text += "\" type=\"int\" value=\"";
            put(sprite);
            text += "\" />\n   </properties>\n   <point />\n  </object>";
            if (text.size() >= (size_t(64) << 10)) {
                if (!sink(text)) return false;
                text.clear();
            }
        }
    if (id > 1) text += "\n ";
    return sink(text);
}

// Writes the map: pugixml writes the document, and each layer's cells (digits and commas, or
// base64) and the sprites' objects (numbers and fixed names) go in as they are, where nothing
// needs escaping, a piece at a time, so they are neither held in the document nor scanned again.
bool WriteMap(const pugi::xml_document& doc, const std::vector<FieldGids>& layers, const MapGrid& grid,
              LayerEncoding encoding, OutFile& out) {
    const uint32_t width = grid.Width();
    const char* closing = "";
    TextWriter skeleton;
    doc.save(skeleton, " ", pugi::format_default, pugi::encoding_utf8);
    const std::string& text = skeleton.text;
    const TextSink sink = [&](std::string_view piece) { return out.Write(piece.data(), piece.size()); };
    // The empty elements the cells and the sprites go into, in the document's order: pugixml
    // writes each as "<name attributes />". '<' is escaped in every attribute and text, so the
    // first "<data " after a place is a layer's data, and its attributes (the encoding) hold no
    // "/>".
    size_t from = 0;  // the skeleton is written up to here
    const auto open = [&](std::string_view start, const char* end) {
        const size_t at = text.find(start, from);
        const size_t close = at == std::string::npos ? at : text.find("/>", at);
        if (close == std::string::npos) return false;
        size_t keep = close;
        while (keep > at && text[keep - 1] == ' ') --keep;
        const bool ok = out.Write(text.data() + from, keep - from) && out.Write(">", 1);
        from = close + 2;
        closing = end;
        return ok;
    };
    for (const FieldGids& gids : layers)
        if (!open("<data ", "</data>") || !WriteLayerData(gids, width, encoding, sink) ||
            !out.Write(closing, std::strlen(closing)))
            return false;
    // The sprites go into the object group, which follows the layers.
    if (!open("<objectgroup ", "</objectgroup>") || !WriteSprites(grid, sink) || !out.Write(closing, std::strlen(closing)))
        return false;
    return out.Write(text.data() + from, text.size() - from);
}

}  // namespace

TiledFileNames TiledNamesFor(const std::string& path) {
    std::string base = path;
    const size_t slash = base.rfind('/');
    const size_t dot = base.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.erase(dot);
    return {path, base + ".tsx", base + "_tiles.png", base + "_flags.csv", base + "_specials.csv"};
}

bool ExportTiledMap(const Project& project, Person& person, Files& files, const std::string& path,
                    const TiledExportOptions& options) {
    if (!project.IsOpen()) return false;
    if (project.tileHeader.width != 8 || project.tileHeader.height != 8) {
        ShowWarning(person, "Tiles must be 8x8");
        return false;
    }
    const TiledFileNames names = TiledNamesFor(path);
    // The value files are targets even when this map has none for them (they are then left
    // as they are), so a killed export's temporaries of them are found like the others'.
    const std::vector<std::string> targets = {names.map, names.tileset, names.image, names.flags, names.specials};
    pugi::xml_document map, tileset;
    MapSurvey gids;
    std::vector<FieldGids> layers;
    try {
        gids = Survey(project);
        layers = BuildMap(map, project, gids, names, options);
        BuildTileset(tileset, project, names);
    } catch (const std::bad_alloc&) {
        ShowError(person, Fmt("Can't create file %s\nNot enough memory", path.c_str()));
        return false;
    }

    // All the files or none, a kill included: the next export to the same name finishes the
    // renames a killed one began before it writes its own.
    OutputSet set(files, person, path, targets);
    files.NoteError(0);
    size_t failed = 0;
    bool ok = set.Begin();
    for (size_t i = 0; ok && i < targets.size(); ++i) {
        failed = i;
        const std::string& target = targets[i];
        if ((target == names.flags && !gids.anyFlags) || (target == names.specials && !gids.anySpecials)) {
            set.Leave(i);
            continue;
        }
        OutFile* out = set.Create(i);
        if (!out) {
            ok = false;
            break;
        }
        if (target == names.map) ok = WriteMap(map, layers, project.mapData, options.encoding, *out);
        else if (target == names.tileset) ok = SaveXml(tileset, *out);
        else if (target == names.image)
            ok = WriteIndexedPng(*out, TileSheetIndices(project), project.tileHeader.palette, options.pngLevel,
                                 PlanBands(TileSheetIndices::kTilesPerRow * 8, 1, false));
        else ok = WriteValues(project.mapData, target == names.flags, *out);
        ok = ok && out->Finish();
    }
    if (ok) {
        ok = set.Commit();
        if (!ok) failed = set.FailedTarget() < 0 ? 0 : size_t(set.FailedTarget());
    }
    if (!ok) {
        ShowError(person, WithReason(Fmt("Can't create file %s", targets[failed].c_str()), files.LastError()));
        return false;
    }
    if (gids.beyond > 0)
        person.MessageBox(Fmt("%llu cells show tiles beyond the tile set; written empty (first at %u, %u)",
                              static_cast<unsigned long long>(gids.beyond), gids.firstX, gids.firstY),
                          "Notice", Icon::Information);
    return true;
}

bool TiledExport::Run() {
    if (!project_.IsOpen()) return false;
    FileRequest r;
    r.title = "Export Tiled Map";
    r.filters = {{"Tiled map (*.tmx)", "*.tmx"}};
    r.defaultExtension = "tmx";
    r.overwritePrompt = true;
    const std::optional<std::string> path = port_.SaveFileDialog(r);
    if (!path) return false;
    return ExportTiledMap(project_, port_, files_, *path, {});
}

}  // namespace qnm
