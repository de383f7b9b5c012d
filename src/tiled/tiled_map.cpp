/*
 * Reads a TMX map and the tileset files it names into a TiledMap, refusing what the importer can't
 * represent. ReadMap drives it: it checks the map's shape, gathers and sorts the tilesets, picks
 * the layers for the two fields, then reads their cells, the sprites and the names of the value
 * files. Images and CSV files are not opened here, only their paths are worked out. Text is parsed
 * in place, so each buffer has to live as long as its XML document. Refusals are thrown and end in
 * ReadTiledMap, which shows them.
 */
#include "tiled/tiled_map.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "document/model/block_limit.h"
#include "document/model/records.h"
#include "platform/alloc.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "tiled/layer_data.h"

namespace qnm {
namespace {

// A refusal: the message names the file it is about.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& file, const std::string& what) { throw Refusal{file + "\n" + what}; }

// A whole decimal number of at most 32 bits, digits only.
std::optional<uint32_t> Unsigned(const char* text) {
    // Stricter than strtoul: a sign, a space or an empty text gives nothing. The limit is tested
    // after each digit, so 4294967296 is refused and a longer number can't overflow v.
    if (!text || !*text) return std::nullopt;
    uint64_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        v = v * 10 + uint64_t(*p - '0');
        if (v > UINT32_MAX) return std::nullopt;
    }
    return uint32_t(v);
}

// A finite decimal number (Tiled writes object positions with fractions).
std::optional<double> Number(const char* text) {
    if (!text || !*text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // The whole text must be used up, so "12px" fails. strtod also accepts "nan" and "inf" and
    // turns "1e999" into infinity, which the last test keeps out.
    if (end == text || *end != '\0' || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Attribute name of node as an unsigned number: fallback when absent, a refusal when it is
// not a number.
uint32_t UnsignedAttribute(const std::string& file, const pugi::xml_node& node, const char* name, uint32_t fallback) {
    // An attribute that is present but empty is not absent: width="" is refused and does not take
    // the fallback.
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    const std::optional<uint32_t> v = Unsigned(a.value());
    if (!v) Refuse(file, Fmt("<%s> has %s=\"%s\", which is not a whole number", node.name(), name, a.value()));
    return *v;
}

// A file's whole content, NUL-terminated, for pugixml to parse in place.
std::vector<char> ReadText(Files& files, const std::string& file, const std::string& path, uint64_t maxBytes,
                           const char* what) {
    // file is the one the message is about, path the one opened. They differ for an external
    // tileset, where a missing file is reported against the map that names it.
    auto in = files.OpenRead(path);
    if (!in) Refuse(file, Fmt("The %s %s is missing or can't be read", what, path.c_str()));
    const uint64_t size = in->Size();
    if (size > maxBytes)
        Refuse(file, Fmt("The %s %s is larger than %llu MiB", what, path.c_str(),
                         static_cast<unsigned long long>(maxBytes >> 20)));
    std::vector<char> text;
    // One byte more than the file, for the closing NUL.
    if (!TryResize(text, size_t(size) + 1))
        Refuse(file, Fmt("Can't allocate %llu", static_cast<unsigned long long>(size + 1)));
    size_t done = 0;
    while (done < size) {
        const std::optional<size_t> n = in->Read(text.data() + done, size_t(size) - done);
        if (!n) Refuse(file, Fmt("Can't read file %s", path.c_str()));
        if (*n == 0) break;
        done += *n;
    }
    // Cuts the buffer to what was really read, in case the file ended before its stated size.
    text.resize(done + 1);
    text[done] = '\0';
    return text;
}

// The document keeps pointers into text and changes it while parsing, so text must neither be
// resized nor destroyed before doc. The closing NUL is left out of the length.
void Parse(pugi::xml_document& doc, std::vector<char>& text, const std::string& path) {
    const pugi::xml_parse_result r =
        doc.load_buffer_inplace(text.data(), text.size() - 1, pugi::parse_default, pugi::encoding_utf8);
    if (!r)
        Refuse(path, Fmt("Damaged XML at byte %lld: %s", static_cast<long long>(r.offset), r.description()));
}

// A tile size of 8 x 8 pixels, or a refusal naming what has another.
void CheckTileSize(const std::string& file, const char* what, uint32_t w, uint32_t h) {
    // Callers pass 0 for a missing attribute, so a map or tileset without tile sizes is refused as
    // 0 x 0.
    if (w != 8 || h != 8)
        Refuse(file, Fmt("%s has tiles of %u x %u pixels; only 8 x 8 tiles are read", what, unsigned(w), unsigned(h)));
}

// The tileset of element node (in file), its firstgid given by the map.
TiledTileset ReadTileset(const std::string& file, const pugi::xml_node& node, uint32_t firstGid) {
    // file is the map itself for an embedded tileset and the tileset's own file for an external
    // one. Messages and the image's path both go by it.
    TiledTileset t;
    t.file = file;
    t.firstGid = firstGid;
    t.name = node.attribute("name").value();
    t.tileWidth = UnsignedAttribute(file, node, "tilewidth", 0);
    t.tileHeight = UnsignedAttribute(file, node, "tileheight", 0);
    const std::string what = "Tileset \"" + t.name + "\"";
    CheckTileSize(file, what.c_str(), t.tileWidth, t.tileHeight);
    // Set only when the attribute is there, so that the importer can tell a missing tilecount,
    // which means no limit, from a given one.
    if (node.attribute("tilecount")) t.tileCount = UnsignedAttribute(file, node, "tilecount", 0);
    t.margin = UnsignedAttribute(file, node, "margin", 0);
    t.spacing = UnsignedAttribute(file, node, "spacing", 0);
    const pugi::xml_node image = node.child("image");
    if (!image) {
        // Tells the two cases apart for the message: images inside the tile elements make a
        // collection, otherwise there is no image at all.
        if (node.child("tile").child("image"))
            Refuse(file, what + " is a collection of images; only tilesets cut from one image are read");
        Refuse(file, what + " has no image");
    }
    const char* source = image.attribute("source").value();
    if (!*source) Refuse(file, what + " has an image without a file (embedded image data is not read)");
    t.image = BesideFile(file, source);
    // The colour may come with or without "#": both "#ff00ff" and "ff00ff" become 0xFF00FF, red in
    // the high byte. The length test also refuses an empty text, for which strtoul reports no
    // error.
    if (const pugi::xml_attribute trans = image.attribute("trans")) {
        std::string hex = trans.value();
        if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
        char* end = nullptr;
        const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        if (hex.size() != 6 || *end != '\0')
            Refuse(file, what + Fmt(" has trans=\"%s\", which is not a colour", trans.value()));
        t.trans = uint32_t(v);
    }
    return t;
}

// The tile layers in document order, also those inside group layers.
void CollectLayers(const pugi::xml_node& parent, std::vector<pugi::xml_node>& out) {
    // Descending into a group at the place where it stands keeps the document order, on which the
    // default choice of fields depends. The group's own attributes, such as offsets, are not
    // looked at.
    for (const pugi::xml_node& n : parent.children()) {
        if (std::strcmp(n.name(), "layer") == 0) out.push_back(n);
        else if (std::strcmp(n.name(), "group") == 0) CollectLayers(n, out);
    }
}

// Every object group with exactly this name is taken, case included, so several may share it.
// Groups that contain others are searched whatever their own name is.
void CollectObjectGroups(const pugi::xml_node& parent, const char* name, std::vector<pugi::xml_node>& out) {
    for (const pugi::xml_node& n : parent.children()) {
        if (std::strcmp(n.name(), "objectgroup") == 0 && std::strcmp(n.attribute("name").value(), name) == 0)
            out.push_back(n);
        else if (std::strcmp(n.name(), "group") == 0) CollectObjectGroups(n, name, out);
    }
}

// The first of several layers with the same name wins. Without a match the result is an empty
// node, which tests as false.
pugi::xml_node FindLayer(const std::vector<pugi::xml_node>& layers, const std::string& name) {
    for (const pugi::xml_node& n : layers)
        if (name == n.attribute("name").value()) return n;
    return {};
}

// The value of property name among node's <properties>; nothing when it has none.
std::optional<std::string> Property(const pugi::xml_node& node, const char* name) {
    // The first property of that name decides, and its value attribute goes before its text
    // content.
    for (const pugi::xml_node& p : node.child("properties").children("property")) {
        if (std::strcmp(p.attribute("name").value(), name) != 0) continue;
        if (const pugi::xml_attribute v = p.attribute("value")) return std::string(v.value());
        return std::string(p.child_value());  // a text of several lines is the element's content
    }
    return std::nullopt;
}

// The cells of a <layer>: width x height gids.
TiledLayer ReadLayer(const TiledMap& map, const pugi::xml_node& node) {
    TiledLayer layer;
    layer.name = node.attribute("name").value();
    const std::string what = "Layer \"" + layer.name + "\"";
    const pugi::xml_node data = node.child("data");
    if (!data) Refuse(map.file, what + " has no data");
    if (data.child("chunk")) Refuse(map.file, what + " is stored in chunks (an infinite map); only finite maps are read");
    // Widened before multiplying: 70000 x 70000 is 4900000000, which would wrap in 32 bits.
    const uint64_t count = uint64_t(map.width) * map.height;
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    // A missing encoding attribute reads as an empty text, so it also leads here.
    if (encoding.empty()) {
        // The oldest form: one <tile gid="..."/> per cell.
        std::vector<uint32_t> gids;
        if (!TryResize(gids, size_t(count)))
            Refuse(map.file, Fmt("Can't allocate %llu", static_cast<unsigned long long>(count * 4)));
        uint64_t found = 0;
        for (const pugi::xml_node& tile : data.children("tile")) {
            // Cells beyond the expected number are counted but not stored, so the message can give
            // the true number. A tile without a gid is an empty cell.
            if (found < count) gids[size_t(found)] = UnsignedAttribute(map.file, tile, "gid", 0);
            ++found;
        }
        if (found != count)
            Refuse(map.file, what + Fmt(" holds %llu cells; the map has %u x %u", static_cast<unsigned long long>(found),
                                        map.width, map.height));
        layer.gids = std::move(gids);
        return layer;
    }
    const std::optional<LayerEncoding> kind = ParseEncoding(encoding, compression);
    if (!kind)
        Refuse(map.file, what + Fmt(" is stored as %s%s%s, which this program does not read", encoding.c_str(),
                                    compression.empty() ? "" : " with ", compression.c_str()));
    DecodedLayer decoded = DecodeLayerData(data.child_value(), *kind, count);
    if (!decoded.gids) {
        // The start of the problem text selects the message: a wrong cell count gets the map's
        // size added, a "Can't" message is no fault of the layer and stands without its name, and
        // the rest follows the layer's name.
        if (decoded.problem.starts_with("holds "))
            Refuse(map.file, what + " " + decoded.problem + Fmt("; the map has %u x %u", map.width, map.height));
        if (decoded.problem.starts_with("Can't")) Refuse(map.file, decoded.problem);
        Refuse(map.file, what + ": " + decoded.problem);
    }
    layer.gids = std::move(*decoded.gids);
    return layer;
}

// The sprites of the object groups named "Sprites": every object with a sprite property.
void ReadSprites(TiledMap& map, const pugi::xml_node& root) {
    // Needs the map's width and height, against which positions are tested. Objects without the
    // sprite property are passed over, so the group may hold other things too.
    std::vector<pugi::xml_node> groups;
    CollectObjectGroups(root, kSpritesGroup, groups);
    for (const pugi::xml_node& group : groups) {
        for (const pugi::xml_node& object : group.children("object")) {
            const std::optional<std::string> text = Property(object, kSpriteProperty);
            if (!text) continue;
            const std::string id = object.attribute("id").value();
            const std::optional<uint32_t> value = Unsigned(text->c_str());
            if (!value || *value > UINT16_MAX)
                Refuse(map.file, Fmt("Object %s of \"Sprites\" has sprite \"%s\"; a sprite is a number of 0 to 65535",
                                     id.c_str(), text->c_str()));
            // Missing coordinates count as 0, which is why each attribute is read with the default
            // text "0".
            const std::optional<double> x = Number(object.attribute("x").as_string("0"));
            std::optional<double> y = Number(object.attribute("y").as_string("0"));
            const std::optional<double> h = Number(object.attribute("height").as_string("0"));
            if (!x || !y || !h) Refuse(map.file, Fmt("Object %s of \"Sprites\" has a position that is not a number", id.c_str()));
            // A tile object stands on its bottom edge.
            if (object.attribute("gid")) *y -= *h;
            // Rounds down and not towards zero: x = -3 gives column -1, which is outside, where a
            // plain cast would put it in column 0.
            const double cx = std::floor(*x / 8), cy = std::floor(*y / 8);
            // Compared as floating-point numbers before the casts below, because converting a
            // negative or huge double to uint32_t is undefined.
            if (cx < 0 || cy < 0 || cx >= map.width || cy >= map.height) {
                // Only the first position is kept, for the notice; the others are just counted.
                // For a tile object y is already its top edge.
                if (map.spritesOutside++ == 0) map.firstOutside = std::make_pair(*x, *y);
                continue;
            }
            // A value of 0 is dropped here, so it does not clear a sprite that another object puts
            // in the same cell.
            if (*value != 0) map.sprites.push_back({uint32_t(cx), uint32_t(cy), uint16_t(*value)});
        }
    }
}

// text is declared before doc and so is destroyed after it. Everything kept in the map is copied
// out of the XML, as the documents are gone when this returns.
TiledMap ReadMap(Files& files, const std::string& path, const LayerChoice& choice) {
    std::vector<char> text = ReadText(files, path, path, kMaxTiledFileBytes, "map file");
    pugi::xml_document doc;
    Parse(doc, text, path);
    const pugi::xml_node root = doc.child("map");
    if (!root) Refuse(path, "Not a Tiled map: the document is not a <map>");
    TiledMap map;
    map.file = path;
    // A missing orientation counts as orthogonal, while the missing tile and map sizes below are
    // refused, since they come out as 0.
    const std::string orientation = root.attribute("orientation").as_string("orthogonal");
    if (orientation != "orthogonal")
        Refuse(path, Fmt("The map is %s; only orthogonal maps are read", orientation.c_str()));
    if (UnsignedAttribute(path, root, "infinite", 0) != 0)
        Refuse(path, "The map is infinite (stored in chunks); only finite maps are read");
    CheckTileSize(path, "The map", UnsignedAttribute(path, root, "tilewidth", 0),
                  UnsignedAttribute(path, root, "tileheight", 0));
    map.width = UnsignedAttribute(path, root, "width", 0);
    map.height = UnsignedAttribute(path, root, "height", 0);
    if (map.width == 0 || map.height == 0) Refuse(path, Fmt("The map has %u x %u cells", map.width, map.height));
    const uint64_t bytes = uint64_t(map.width) * map.height * MapCell::kSize;
    if (bytes > kMaxBlockBytes)
        Refuse(path, Fmt("The map of %u x %u cells is larger than a project holds (%llu MiB of cells)", map.width,
                         map.height, static_cast<unsigned long long>(kMaxBlockBytes >> 20)));

    for (const pugi::xml_node& node : root.children("tileset")) {
        const uint32_t firstGid = UnsignedAttribute(path, node, "firstgid", 0);
        // A missing firstgid comes as 0, the id of an empty cell. One with flag bits could never
        // be found, because the importer clears those bits before it looks a tile up.
        if (firstGid == 0 || (firstGid & kGidFlags) != 0)
            Refuse(path, Fmt("A tileset has firstgid %u; it must be 1 or more, below 268435456", firstGid));
        const char* source = node.attribute("source").value();
        // Without a source attribute the tileset is embedded and this very element describes it.
        if (!*source) {
            map.tilesets.push_back(ReadTileset(path, node, firstGid));
            continue;
        }
        const std::string tsxPath = BesideFile(path, source);
        std::vector<char> tsxText = ReadText(files, path, tsxPath, kMaxTilesetFileBytes, "tileset file");
        pugi::xml_document tsx;
        Parse(tsx, tsxText, tsxPath);
        const pugi::xml_node tileset = tsx.child("tileset");
        if (!tileset) Refuse(tsxPath, "Not a Tiled tileset: the document is not a <tileset>");
        // The firstgid comes from the map's element, as one tileset file can serve several maps.
        // The tileset's text and document end with this turn of the loop.
        map.tilesets.push_back(ReadTileset(tsxPath, tileset, firstGid));
    }
    // GidLookup searches the tilesets by firstgid and needs them ascending. The same order decides
    // which tiles come first in the tile set.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TiledTileset& a, const TiledTileset& b) { return a.firstGid < b.firstGid; });
    // After the sort equal firstgids are neighbours, so comparing each with the one before finds
    // every duplicate.
    for (size_t i = 1; i < map.tilesets.size(); ++i)
        if (map.tilesets[i].firstGid == map.tilesets[i - 1].firstGid)
            Refuse(path, Fmt("Two tilesets have firstgid %u", map.tilesets[i].firstGid));

    std::vector<pugi::xml_node> layers;
    CollectLayers(root, layers);
    // Both start as empty nodes. One that stays empty leaves its field out of the map.
    pugi::xml_node b, a;
    if (choice.given) {
        for (const auto& [name, node] : {std::pair{&choice.fieldB, &b}, std::pair{&choice.fieldA, &a}}) {
            // An empty name means that this field is deliberately left without a layer; a name
            // that matches nothing is refused.
            if (name->empty()) continue;
            *node = FindLayer(layers, *name);
            if (!*node) Refuse(path, Fmt("The map has no tile layer \"%s\"", name->c_str()));
        }
    } else if (FindLayer(layers, kFieldBLayer) || FindLayer(layers, kFieldALayer)) {
        // One of the two standard names is enough to come here. The other field then stays empty
        // and is not filled from some other layer.
        b = FindLayer(layers, kFieldBLayer);
        a = FindLayer(layers, kFieldALayer);
    } else {
        // The first two layers that are not another layer's priority layer.
        std::vector<pugi::xml_node> fields;
        for (const pugi::xml_node& n : layers) {
            const std::string name = n.attribute("name").value();
            const size_t suffix = std::strlen(kPrioritySuffix);
            // Layers "Ground", "Ground priority" and "Sky" give Ground for Field B and Sky for
            // Field A. A "Night priority" without a "Night" layer counts as a field of its own.
            const bool priority = name.size() > suffix && name.ends_with(kPrioritySuffix) &&
                                  FindLayer(layers, name.substr(0, name.size() - suffix));
            if (!priority) fields.push_back(n);
        }
        if (fields.size() > 0) b = fields[0];
        if (fields.size() > 1) a = fields[1];
    }
    if (b) map.fieldB = ReadLayer(map, b);
    if (a) map.fieldA = ReadLayer(map, a);
    // The priority layer is found by the name of the chosen field layer, so it works the same for
    // all three ways of choosing.
    if (map.fieldB)
        if (const pugi::xml_node p = FindLayer(layers, map.fieldB->name + kPrioritySuffix)) map.priorityB = ReadLayer(map, p);
    if (map.fieldA)
        if (const pugi::xml_node p = FindLayer(layers, map.fieldA->name + kPrioritySuffix)) map.priorityA = ReadLayer(map, p);

    ReadSprites(map, root);
    // An empty property counts as none. Just the path is stored; a missing file is noticed when
    // the importer opens it.
    if (const std::optional<std::string> f = Property(root, kFlagsProperty); f && !f->empty())
        map.flagsFile = BesideFile(path, *f);
    if (const std::optional<std::string> s = Property(root, kSpecialsProperty); s && !s->empty())
        map.specialsFile = BesideFile(path, *s);
    return map;
}

}  // namespace

// Names inside a map or tileset are relative to the file that holds them, not to the working
// directory. One that starts with "/" is absolute and stays as it is.
std::string BesideFile(const std::string& file, const std::string& named) {
    if (!named.empty() && named[0] == '/') return named;
    return JoinPath(FolderOf(file), named);
}

std::optional<TiledMap> ReadTiledMap(Files& files, Person& person, const std::string& path,
                                     const LayerChoice& choice) {
    // Failed TryResize calls arrive as refusals with their own text; the handlers for bad_alloc
    // and length_error take the strings and vectors that grow without it.
    try {
        return ReadMap(files, path, choice);
    } catch (const Refusal& r) {
        ShowError(person, r.message);
    } catch (const std::bad_alloc&) {
        ShowError(person, path + "\nNot enough memory to read the map");
    } catch (const std::length_error&) {
        ShowError(person, path + "\nNot enough memory to read the map");
    }
    return std::nullopt;
}

}  // namespace qnm
