#include "tiled/tiled_export.h"

#include <pugixml.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "export/band_renderer.h"
#include "export/png_writer.h"
#include "platform/file_set.h"
#include "platform/messages.h"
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

// The gids of the map's layers, and what the export says about them.
struct LayerGids {
    std::vector<uint32_t> fieldB, fieldA, priorityB, priorityA;
    bool anyPriorityB = false, anyPriorityA = false;
    uint64_t beyond = 0;  // cells with a tile beyond the tile set
    uint32_t firstX = 0, firstY = 0;
    bool anyFlags = false, anySpecials = false;
};

LayerGids MakeGids(const Project& project) {
    const MapGrid& grid = project.mapData;
    const uint32_t count = project.tileHeader.count;
    LayerGids g;
    g.fieldB.resize(grid.size());
    g.fieldA.resize(grid.size());
    g.priorityB.resize(grid.size());
    g.priorityA.resize(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        const MapCell& c = grid[i];
        bool beyond = false;
        const auto gid = [&](uint16_t tile, uint8_t bits, std::vector<uint32_t>& layer,
                             std::vector<uint32_t>& priority, bool& anyPriority) {
            if (tile == 0) return;
            if (tile >= count) {
                beyond = true;
                return;
            }
            const uint32_t value =
                tile | ((bits & kFlipH) ? kGidFlipH : 0) | ((bits & kFlipV) ? kGidFlipV : 0);
            layer[i] = value;
            if (bits & kPriority) {
                priority[i] = value;
                anyPriority = true;
            }
        };
        gid(c.fieldB, uint8_t(c.prop), g.fieldB, g.priorityB, g.anyPriorityB);
        gid(c.fieldA, uint8_t(c.prop >> 8), g.fieldA, g.priorityA, g.anyPriorityA);
        if (beyond && g.beyond++ == 0) {
            g.firstX = uint32_t(i % grid.Width());
            g.firstY = uint32_t(i / grid.Width());
        }
        g.anyFlags |= c.flags != 0;
        g.anySpecials |= c.specials != 0;
    }
    return g;
}

std::vector<uint8_t> ValuesCsv(const MapGrid& grid, bool flags) {
    std::string text;
    text.reserve(grid.size() * 3);
    char number[16];
    for (uint32_t y = 0; y < grid.Height(); ++y) {
        for (uint32_t x = 0; x < grid.Width(); ++x) {
            const MapCell& c = grid.At(x, y);
            if (x > 0) text += ',';
            const int n = std::snprintf(number, sizeof number, "%u", unsigned(flags ? c.flags : c.specials));
            text.append(number, size_t(n));
        }
        text += '\n';
    }
    return std::vector<uint8_t>(text.begin(), text.end());
}

void AddProperty(pugi::xml_node properties, const char* name, const char* type, const std::string& value) {
    pugi::xml_node p = properties.append_child("property");
    p.append_attribute("name") = name;
    if (type) p.append_attribute("type") = type;
    p.append_attribute("value") = value.c_str();
}

void AddLayer(pugi::xml_node map, unsigned id, const std::string& name, const Project& project,
              const std::vector<uint32_t>& gids, LayerEncoding encoding, bool visible, std::string& scratch) {
    pugi::xml_node layer = map.append_child("layer");
    layer.append_attribute("id") = id;
    layer.append_attribute("name") = name.c_str();
    layer.append_attribute("width") = project.mapData.Width();
    layer.append_attribute("height") = project.mapData.Height();
    if (!visible) layer.append_attribute("visible") = 0;
    pugi::xml_node data = layer.append_child("data");
    data.append_attribute("encoding") = EncodingAttribute(encoding);
    if (*CompressionAttribute(encoding)) data.append_attribute("compression") = CompressionAttribute(encoding);
    scratch = EncodeLayerData(gids, project.mapData.Width(), encoding);
    if (scratch.empty()) throw std::bad_alloc();
    data.append_child(pugi::node_pcdata).set_value(scratch.c_str());
    scratch.clear();
    scratch.shrink_to_fit();
}

void BuildMap(pugi::xml_document& doc, const Project& project, const LayerGids& gids, const TiledFileNames& names,
              const TiledExportOptions& options) {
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
    std::string scratch;
    AddLayer(map, id++, kFieldBLayer, project, gids.fieldB, options.encoding, true, scratch);
    if (gids.anyPriorityB)
        AddLayer(map, id++, std::string(kFieldBLayer) + kPrioritySuffix, project, gids.priorityB, options.encoding,
                 false, scratch);
    AddLayer(map, id++, kFieldALayer, project, gids.fieldA, options.encoding, true, scratch);
    if (gids.anyPriorityA)
        AddLayer(map, id++, std::string(kFieldALayer) + kPrioritySuffix, project, gids.priorityA, options.encoding,
                 false, scratch);

    pugi::xml_node sprites = map.append_child("objectgroup");
    sprites.append_attribute("id") = id++;
    sprites.append_attribute("name") = kSpritesGroup;
    unsigned object = 1;
    const MapGrid& grid = project.mapData;
    for (uint32_t y = 0; y < grid.Height(); ++y)
        for (uint32_t x = 0; x < grid.Width(); ++x) {
            const uint16_t sprite = grid.At(x, y).sprite;
            if (sprite == 0) continue;
            pugi::xml_node o = sprites.append_child("object");
            o.append_attribute("id") = object++;
            o.append_attribute("x") = uint64_t(x) * 8;
            o.append_attribute("y") = uint64_t(y) * 8;
            pugi::xml_node p = o.append_child("properties").append_child("property");
            p.append_attribute("name") = kSpriteProperty;
            p.append_attribute("type") = "int";
            p.append_attribute("value") = unsigned(sprite);
            o.append_child("point");
        }
    nextLayer = id;
    nextObject = object;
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
    std::vector<std::string> targets = {names.map, names.tileset, names.image};
    pugi::xml_document map, tileset;
    LayerGids gids;
    try {
        gids = MakeGids(project);
        BuildMap(map, project, gids, names, options);
        BuildTileset(tileset, project, names);
    } catch (const std::bad_alloc&) {
        ShowError(person, Fmt("Can't create file %s\nNot enough memory", path.c_str()));
        return false;
    }
    if (gids.anyFlags) targets.push_back(names.flags);
    if (gids.anySpecials) targets.push_back(names.specials);

    FileSet set(files, "", targets);
    files.NoteError(0);
    size_t failed = 0;
    bool ok = true;
    for (size_t i = 0; ok && i < targets.size(); ++i) {
        failed = i;
        OutFile* out = set.Create(i);
        if (!out) {
            ok = false;
            break;
        }
        const std::string& target = targets[i];
        if (target == names.map) ok = SaveXml(map, *out);
        else if (target == names.tileset) ok = SaveXml(tileset, *out);
        else if (target == names.image)
            ok = WriteIndexedPng(*out, TileSheetIndices(project), project.tileHeader.palette, options.pngLevel,
                                 PlanBands(TileSheetIndices::kTilesPerRow * 8, 1, false));
        else {
            const std::vector<uint8_t> csv = ValuesCsv(project.mapData, target == names.flags);
            ok = out->Write(csv.data(), csv.size());
        }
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
