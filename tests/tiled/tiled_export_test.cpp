// File > Export Tiled Map: what each file holds (read back with pugixml and libpng), the
// layers and files written only where the map has something for them, the notice for tiles
// beyond the tile set, and the set written all or nothing, a failed rename finished by the
// next write of the set. Export then import gives the map back: the same tiles, flips and
// priority in every cell holding a tile, the same palette entries in use, the sprites and the
// cells' values.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "document/io/png_reader.h"
#include "failing_files.h"
#include "platform/file_set.h"
#include "platform/output_set.h"
#include "fake_port.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"
#include "tiled/tiled_map.h"
#include "platform/version.h"
#include "tiled_fixture.h"

namespace qnm::test {
namespace {

// Exports small projects into a temporary folder, then takes the written files apart with an XML
// parser, a PNG decoder and byte comparisons. Export writes to one base name through the fixture's
// `files` and `port`, so a later export in a test replaces the earlier set and adds to the same
// list of messages. Tests of failures set a step number in `files` beforehand, counted from the
// steps already done, and look at the folder afterwards. The last test sends the set through the
// import and compares the projects.
class TiledExportTest : public ::testing::Test {
protected:
    bool Export(const Project& p, const TiledExportOptions& options = {}) {
        return ExportTiledMap(p, port, files, dir / "map.tmx", options);
    }
    // The document element of the XML file name in the folder.
    pugi::xml_node Load(pugi::xml_document& doc, const std::string& name) {
        // The node returned is only a handle into doc, so the caller owns the document and has to
        // keep it alive while using the node.
        const pugi::xml_parse_result r = doc.load_file((dir / name).c_str());
        EXPECT_TRUE(r) << name << ": " << r.description();
        return doc.document_element();
    }
    std::string Text(const std::string& name) {
        const Bytes b = ReadFile(dir / name);
        return std::string(b.begin(), b.end());
    }

    TempDir dir;
    FakePort port;
    FailingFiles files;
};

std::vector<uint32_t> Gids(const pugi::xml_node& layer, uint64_t count) {
    const pugi::xml_node data = layer.child("data");
    // A missing compression attribute reads as an empty string in pugixml, so plain csv and base64
    // go through the same call as the compressed forms.
    const std::optional<LayerEncoding> e =
        ParseEncoding(data.attribute("encoding").value(), data.attribute("compression").value());
    // An unknown encoding gives an empty vector, as does data that fails to decode, and the
    // caller's comparison with a full layer then fails.
    if (!e) return {};
    return DecodeLayerData(data.child_value(), *e, count).gids.value_or(std::vector<uint32_t>{});
}

TEST_F(TiledExportTest, TheMapIsOrthogonalWithOneTilesetItsFieldsPriorityLayersAndSprites) {
    Project p = FourLineProject(6, 5, 21, true, true);
    ASSERT_TRUE(Export(p));
    EXPECT_TRUE(port.messages.empty());
    pugi::xml_document doc;
    const pugi::xml_node map = Load(doc, "map.tmx");
    ASSERT_STREQ(map.name(), "map");
    EXPECT_STREQ(map.attribute("orientation").value(), "orthogonal");
    EXPECT_STREQ(map.attribute("renderorder").value(), "right-down");
    EXPECT_EQ(map.attribute("width").as_uint(), 6u);
    EXPECT_EQ(map.attribute("height").as_uint(), 5u);
    EXPECT_EQ(map.attribute("tilewidth").as_uint(), 8u);
    EXPECT_EQ(map.attribute("tileheight").as_uint(), 8u);
    EXPECT_STREQ(map.attribute("infinite").value(), "0");
    // operator[] adds an empty pair for a name that isn't there, so a missing property shows up as
    // a failed comparison below.
    std::map<std::string, std::pair<std::string, std::string>> properties;
    for (const pugi::xml_node& q : map.child("properties").children("property"))
        properties[q.attribute("name").value()] = {q.attribute("type").value(), q.attribute("value").value()};
    EXPECT_EQ(properties["quenmark.version"].second, std::string(kProgramVersion));
    EXPECT_EQ(properties["quenmark.flags"], std::make_pair(std::string("file"), std::string("map_flags.csv")));
    EXPECT_EQ(properties["quenmark.specials"], std::make_pair(std::string("file"), std::string("map_specials.csv")));
    const pugi::xml_node tileset = map.child("tileset");
    EXPECT_EQ(tileset.attribute("firstgid").as_uint(), 1u);
    EXPECT_STREQ(tileset.attribute("source").value(), "map.tsx");
    // pugixml returns a null node when there is no further sibling, and that converts to false.
    EXPECT_FALSE(tileset.next_sibling("tileset"));
    // The layers in order, the priority layers hidden.
    std::vector<std::pair<std::string, bool>> layers;
    // A layer without a visible attribute counts as shown, which is the default of the TMX format.
    for (const pugi::xml_node& n : map.children())
        if (std::string(n.name()) == "layer" || std::string(n.name()) == "objectgroup")
            layers.emplace_back(n.attribute("name").value(), n.attribute("visible").as_bool(true));
    EXPECT_EQ(layers, (std::vector<std::pair<std::string, bool>>{{"Field B", true},
                                                                  {"Field B priority", false},
                                                                  {"Field A", true},
                                                                  {"Field A priority", false},
                                                                  {"Sprites", true}}));
    for (const pugi::xml_node& layer : map.children("layer")) {
        const std::string name = layer.attribute("name").value();
        // The expected cells are derived from the layer's name: its start tells which field to
        // read and its end whether to keep only the cells with priority.
        const bool b = name.starts_with("Field B"), priority = name.ends_with("priority");
        std::vector<uint32_t> expected;
        for (const MapCell& c : p.mapData) {
            const uint8_t bits = uint8_t(b ? c.prop : c.prop >> 8);
            expected.push_back(priority && !(bits & kPriority) ? 0 : GidOf(b ? c.fieldB : c.fieldA, bits, 21));
        }
        // 30 is the 6 x 5 cells of the map, the count the decoder is told to expect.
        EXPECT_EQ(Gids(layer, 30), expected) << name;
        EXPECT_STREQ(layer.child("data").attribute("encoding").value(), "csv");
    }
    // One point object per cell holding a sprite, at the cell's top-left pixel.
    std::vector<std::tuple<unsigned, unsigned, unsigned>> sprites, expected;
    for (const pugi::xml_node& o : map.child("objectgroup").children("object")) {
        EXPECT_TRUE(o.child("point"));
        // An object with a gid would be a tile object in TMX; a sprite is a bare point with its
        // number in a property.
        EXPECT_FALSE(o.attribute("gid"));
        const pugi::xml_node q = o.child("properties").child("property");
        EXPECT_STREQ(q.attribute("name").value(), "sprite");
        EXPECT_STREQ(q.attribute("type").value(), "int");
        sprites.emplace_back(o.attribute("x").as_uint(), o.attribute("y").as_uint(), q.attribute("value").as_uint());
    }
    // Rows outside and columns inside, because the comparison also checks the objects' order. A
    // sprite in cell (2, 1) is expected at pixel (16, 8).
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 6; ++x)
            if (p.mapData.At(x, y).sprite) expected.emplace_back(x * 8, y * 8, p.mapData.At(x, y).sprite);
    EXPECT_EQ(sprites, expected);
    // Without this the comparison above could pass with two empty lists.
    EXPECT_GT(sprites.size(), 1u);
    // Object ids count from 1, so the next free one is the number of sprites plus one. The layers
    // do the same: five of them make the next id 6.
    EXPECT_EQ(map.attribute("nextobjectid").as_uint(), sprites.size() + 1);
    EXPECT_EQ(map.attribute("nextlayerid").as_uint(), 6u);
}

TEST_F(TiledExportTest, TheTilesetIsTheTilesAfterTileZeroSixteenARowInAnIndexedPngWithThePalette) {
    const Project p = FourLineProject(3, 2, 21);
    ASSERT_TRUE(Export(p));
    pugi::xml_document doc;
    doc.load_file((dir / "map.tsx").c_str());
    const pugi::xml_node tileset = doc.child("tileset");
    EXPECT_EQ(tileset.attribute("tilewidth").as_uint(), 8u);
    // Tile 0 is the empty cell and stays out of the tileset, so 21 tiles give 20. With firstgid 1
    // a tile's gid is its own number: tile 5 is tileset tile 4, and 1 + 4 = 5.
    EXPECT_EQ(tileset.attribute("tilecount").as_uint(), 20u);
    EXPECT_EQ(tileset.attribute("columns").as_uint(), 16u);
    EXPECT_FALSE(tileset.attribute("margin"));
    EXPECT_STREQ(tileset.child("image").attribute("source").value(), "map_tiles.png");
    EXPECT_EQ(tileset.child("image").attribute("width").as_uint(), 128u);
    // 20 tiles at 16 a row need two rows, 2 x 8 = 16 pixels high; the second row is filled only up
    // to its fourth place.
    EXPECT_EQ(tileset.child("image").attribute("height").as_uint(), 16u);
    // The chunks: 8-bit palette colour, a PLTE of the 256 entries, no tRNS.
    const Bytes png = ReadFile(dir / "map_tiles.png");
    std::vector<std::string> chunks;
    // The 8 bytes skipped are the PNG signature. Each chunk is then a big-endian length, a
    // four-letter type, the data and a checksum.
    for (size_t at = 8; at + 8 <= png.size();) {
        const uint32_t length = uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3];
        const std::string type(png.begin() + ptrdiff_t(at) + 4, png.begin() + ptrdiff_t(at) + 8);
        chunks.push_back(type);
        if (type == "IHDR") {
            // The data starts 8 bytes into the chunk, and IHDR opens with width and height at 4
            // bytes each, so the bit depth is at 16 and the colour type at 17.
            EXPECT_EQ(png[at + 16], 8);  // bit depth
            EXPECT_EQ(png[at + 17], 3);  // palette colour
        }
        if (type == "PLTE") {
            // 256 entries of three bytes, the same layout as the project's palette, so the bytes
            // can be compared directly.
            EXPECT_EQ(length, 768u);
            EXPECT_TRUE(std::equal(p.tileHeader.palette.begin(), p.tileHeader.palette.end(), png.begin() + ptrdiff_t(at) + 8));
        }
        // 12 is the length, type and checksum fields at 4 bytes each; `length` counts the data
        // alone.
        at += 12 + length;
    }
    EXPECT_EQ(std::count(chunks.begin(), chunks.end(), "tRNS"), 0);
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    const PngDecoded d = DecodePng(png.data(), png.size(), "sheet");
    ASSERT_TRUE(d.picture) << d.message;
    ASSERT_TRUE(d.picture->indexed);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 128; ++x) {
            // Pixel (20, 9) lies in row 1, column 2, so k = 18 and tile 19 is expected there.
            const uint32_t k = (y / 8) * 16 + x / 8;  // tileset tile k is tile k + 1
            // Places 20 to 31 of the sheet have no tile and must be filled with index 0.
            const uint8_t expected = k < 20 ? FourLinePixel(uint16_t(k + 1), x % 8, y % 8) : 0;
            ASSERT_EQ(d.picture->indices[y * 128 + x], expected) << x << ", " << y;
        }
}

TEST_F(TiledExportTest, LayersAndFilesComeOnlyWhereTheMapHasSomethingForThem) {
    Project p = FourLineProject(6, 5, 5);
    // The low byte's mask 03 clears Field B's priority bit, 4, and keeps its flips; the high
    // byte's 07 leaves Field A's flips and priority alone.
    for (MapCell& c : p.mapData) c.prop &= 0x0703;  // priority only on Field A
    ASSERT_TRUE(Export(p));
    pugi::xml_document doc;
    doc.load_file((dir / "map.tmx").c_str());
    std::vector<std::string> names;
    for (const pugi::xml_node& n : doc.child("map").children("layer")) names.push_back(n.attribute("name").value());
    EXPECT_EQ(names, (std::vector<std::string>{"Field B", "Field A", "Field A priority"}));
    EXPECT_FALSE(FileExists(dir / "map_flags.csv"));
    EXPECT_FALSE(FileExists(dir / "map_specials.csv"));
    EXPECT_EQ(Text("map.tmx").find("quenmark.flags"), std::string::npos);
    // Values: one line per row, decimal, comma-separated.
    Project v = FourLineProject(4, 2, 5);
    // The largest 32-bit value, which would come out as -1 if it were written as a signed number.
    v.mapData.At(3, 0).flags = 4294967295u;
    v.mapData.At(0, 1).flags = 7;
    v.mapData.At(1, 1).specials = 12;
    ASSERT_TRUE(Export(v));
    EXPECT_EQ(Text("map_flags.csv"), "0,0,0,4294967295\n7,0,0,0\n");
    EXPECT_EQ(Text("map_specials.csv"), "0,0,0,0\n0,12,0,0\n");
}

TEST_F(TiledExportTest, TilesBeyondTheTileSetAreWrittenEmptyWithANotice) {
    Project p = FourLineProject(5, 3, 5);
    // With 5 tiles the last valid number is 4, so 5 is the first one beyond the set and tests the
    // edge of the range.
    p.mapData.At(3, 1).fieldA = 5;
    p.mapData.At(4, 2).fieldB = 900;
    p.mapData.At(4, 2).fieldA = 901;
    ASSERT_TRUE(Export(p));
    ASSERT_EQ(port.messages.size(), 1u);
    // Cell (4, 2) is beyond the set on both fields but counts once, so the notice says 2. The
    // first one is meant in row order.
    EXPECT_EQ(port.messages[0].text, "2 cells show tiles beyond the tile set; written empty (first at 3, 1)");
    EXPECT_EQ(port.messages[0].caption, "Notice");
    pugi::xml_document doc;
    doc.load_file((dir / "map.tmx").c_str());
    const pugi::xml_node a = doc.child("map").find_child_by_attribute("layer", "name", "Field A");
    const std::vector<uint32_t> gids = Gids(a, 15);
    ASSERT_EQ(gids.size(), 15u);
    // Cells are stored row by row, 5 to a row: (3, 1) is 1 * 5 + 3 = 8 and (4, 2) is 2 * 5 + 4 =
    // 14.
    EXPECT_EQ(gids[8], 0u);
    EXPECT_EQ(gids[14], 0u);
    EXPECT_EQ(gids[0], GidOf(p.mapData[0].fieldA, uint8_t(p.mapData[0].prop >> 8), 5));
}

TEST_F(TiledExportTest, TheFilesAreWrittenAllOrNone) {
    const Project p = FourLineProject(4, 3, 21, false, true);
    const std::vector<std::string> names = {"map.tmx", "map.tsx", "map_tiles.png", "map_flags.csv", "map_specials.csv"};
    // The folder's names, and the bytes of the set's files that are there.
    const auto folder = [&] {
        std::vector<std::string> found;
        // Lists everything in the folder, so a leftover temporary or journal shows up too. The
        // order of a directory listing is unspecified, hence the sort.
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) found.push_back(e.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    };
    const auto sortedNames = [&] {
        std::vector<std::string> sorted = names;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    };
    const auto set = [&] {
        std::vector<Bytes> bytes;
        // A missing file counts as empty bytes, which lets the state before the first export be
        // compared like any other.
        for (const std::string& n : names) bytes.push_back(FileExists(dir / n) ? ReadFile(dir / n) : Bytes{});
        return bytes;
    };
    // Each kind of step failing (the temporaries' creation, the writes into them, their
    // flush), at the first, the last and steps between, so that each of the five files has
    // its turn: nothing is left behind, and a set written before stays whole, every file of it.
    const Project next = FourLineProject(2, 2, 3, false, true);
    // Each row pairs the field that picks the failing step with the counter of steps of that kind,
    // so one loop can drive all three.
    const struct {
        const char* kind;
        int FailingFiles::*failAt;
        int FailingFiles::*count;
    } kinds[] = {{"create", &FailingFiles::failCreateAt, &FailingFiles::creates},
                 {"write", &FailingFiles::failWriteAt, &FailingFiles::writes},
                 {"finish", &FailingFiles::failFinishAt, &FailingFiles::finishes}};
    for (const auto& kind : kinds) {
        // A fresh object starts its counters at 0, so after one undisturbed export the counter is
        // the number of steps such an export takes.
        files = FailingFiles();
        ASSERT_TRUE(Export(next));
        const int total = files.*kind.count;
        ASSERT_GE(total, 5) << kind.kind;
        std::set<int> steps;
        // Spreads nine picks evenly from 1 to total, both ends included, and the set drops
        // repeats: a total of 5 gives 1, 2, 3, 4, 5, and 17 gives 1, 3, 5 and so on up to 17.
        for (int k = 0; k <= 8; ++k) steps.insert(1 + (total - 1) * k / 8);
        for (const bool before : {false, true}) {
            for (const int step : steps) {
                SCOPED_TRACE(std::string(kind.kind) + " " + std::to_string(step) + " of " + std::to_string(total) +
                             (before ? " over a set" : ""));
                files = FailingFiles();
                // The round before may have left a set behind. Removing a file that isn't there
                // merely returns an error, which is ignored.
                for (const std::string& n : names) std::remove((dir / n).c_str());
                if (before) {
                    ASSERT_TRUE(Export(p));
                }
                const std::vector<Bytes> old = set();
                const std::vector<std::string> oldNames = folder();
                ASSERT_EQ(oldNames.size(), before ? 5u : 0u);
                // The counter already includes the steps of the export of p when there was one, so
                // the failing step is counted from there: after 5 creations, step 2 means the 7th.
                files.*kind.failAt = files.*kind.count + step;
                // Messages add up over the rounds, and the check for exactly one below is about
                // this export alone.
                port.messages.clear();
                EXPECT_FALSE(Export(next));
                ASSERT_EQ(port.messages.size(), 1u);
                EXPECT_TRUE(port.messages[0].text.starts_with("Can't create file " + dir.path() + "/map"));
                EXPECT_NE(port.messages[0].text.find("The disk is full"), std::string::npos) << port.messages[0].text;
                EXPECT_EQ(folder(), oldNames);
                EXPECT_TRUE(set() == old);
            }
        }
    }

    // The journal can't be stored: nothing has changed and nothing is left.
    files = FailingFiles();
    ASSERT_TRUE(Export(p));
    const std::vector<Bytes> old = set();
    const std::vector<std::string> oldNames = folder();
    // Same counting as above: the very next store fails, before any file of the set has been
    // replaced.
    files.failStoreAt = files.stores + 1;
    EXPECT_FALSE(Export(next));
    EXPECT_EQ(folder(), oldNames);
    EXPECT_TRUE(set() == old);
    // A rename fails once the journal names the complete temporaries: whatever the renames
    // left, the next write of the same set (here a FileSet as any export starts) finishes
    // them first, so the new set stands whole and the journal is gone.
    files = FailingFiles();
    ASSERT_TRUE(Export(next));
    // What a complete export of `next` looks like, kept to compare with the sets that are finished
    // later.
    const std::vector<Bytes> fresh = set();
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("rename " + std::to_string(step));
        files = FailingFiles();
        ASSERT_TRUE(Export(p));
        // There is one rename for each of the five files, so the loop stops the export at every
        // point between the old set and the new one.
        files.failPlaceAt = files.places + step;
        EXPECT_FALSE(Export(next));
        EXPECT_TRUE(FileExists(OutputJournalFor(dir / "map.tmx")));
        // A plain file layer, so the failure set in `files` has no part in finishing the set.
        DiskFiles disk;
        std::vector<std::string> targets;
        for (const std::string& n : names) targets.push_back(dir / n);
        {
            // Nothing is written through this FileSet. Begin alone carries out the renames that
            // the journal still names, and the new files checked below come from the export that
            // reported failure.
            FileSet finishing(disk, OutputJournalFor(dir / "map.tmx"), targets, JournalFit::AnyTargets);
            ASSERT_TRUE(finishing.Begin());
        }
        EXPECT_TRUE(set() == fresh);
        EXPECT_EQ(folder(), sortedNames());
    }
}

TEST_F(TiledExportTest, OnlyEightByEightTilesAreExported) {
    Project p = FourLineProject(2, 2, 3);
    TileSetHeader h = p.tileHeader;
    h.width = 16;
    // A tile is now 16 x 8 pixels at one byte each, so three tiles take 3 * 128 bytes, matching
    // the changed header.
    p.ReplaceTiles(h, std::vector<uint8_t>(3 * 128));
    EXPECT_FALSE(Export(p));
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"Tiles must be 8x8"});
    EXPECT_FALSE(FileExists(dir / "map.tmx"));
}

// What a cell of a layer holds once imported: the tile, its flips and priority.
std::vector<std::pair<uint16_t, uint8_t>> Field(const MapGrid& grid, Layer layer) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (const MapCell& c : grid) {
        const uint16_t tile = layer == Layer::FieldB ? c.fieldB : c.fieldA;
        const uint8_t bits = uint8_t(layer == Layer::FieldB ? c.prop : c.prop >> 8) & 7;
        // Gid 0 can't carry flips or priority, so bits set on an empty cell are lost in the export
        // and count as 0 here on both sides.
        out.emplace_back(tile, tile == 0 ? 0 : bits);
    }
    return out;
}

TEST_F(TiledExportTest, ExportThenImportGivesTheSameTilesFlipsPriorityPaletteSpritesAndValues) {
    const Project p = FourLineProject(16, 12, 61, true, true);
    std::vector<LayerEncoding> encodings = {LayerEncoding::Csv, LayerEncoding::Base64, LayerEncoding::Zlib,
                                            LayerEncoding::Gzip};
    if (HasZstd()) encodings.push_back(LayerEncoding::Zstd);
    for (const LayerEncoding e : encodings) {
        SCOPED_TRACE(LayerEncodingName(e));
        ASSERT_TRUE(Export(p, {e, 9}));
        Project back;
        ASSERT_TRUE(ImportTiledProject(back, port, files, dir / "map.tmx", {})) << port.Texts().back();
        // Every flip and priority on both layers comes back, in every cell holding a tile.
        EXPECT_EQ(Field(back.mapData, Layer::FieldB), Field(p.mapData, Layer::FieldB));
        EXPECT_EQ(Field(back.mapData, Layer::FieldA), Field(p.mapData, Layer::FieldA));
        std::set<uint8_t> bitsB, bitsA;
        for (const MapCell& c : back.mapData) {
            if (c.fieldB) bitsB.insert(uint8_t(c.prop & 7));
            if (c.fieldA) bitsA.insert(uint8_t((c.prop >> 8) & 7));
        }
        // Two flips and priority make 2 * 2 * 2 = 8 combinations. Finding all of them on each
        // field shows that the comparisons above covered every case.
        EXPECT_EQ(bitsB.size(), 8u);
        EXPECT_EQ(bitsA.size(), 8u);
        for (size_t i = 0; i < p.mapData.size(); ++i) {
            ASSERT_EQ(back.mapData[i].sprite, p.mapData[i].sprite);
            ASSERT_EQ(back.mapData[i].flags, p.mapData[i].flags);
            ASSERT_EQ(back.mapData[i].specials, p.mapData[i].specials);
        }
        EXPECT_EQ(back.tileHeader.count, p.tileHeader.count);
        EXPECT_EQ(back.tileData, p.tileData);
        // The entries the tiles use, in all four lines, keep their colours.
        std::set<uint8_t> used(p.tileData.begin() + 64, p.tileData.end());
        // Four palette lines of 16 entries make 64. The set is built from byte 64 on, past the 8 x
        // 8 pixels of tile 0, so only the tiles that are written to the sheet count as using an
        // entry.
        EXPECT_EQ(used.size(), 64u);
        for (uint8_t e : used)
            EXPECT_EQ(back.tileHeader.Colour(e), p.tileHeader.Colour(e)) << int(e);
    }
}

}  // namespace
}  // namespace qnm::test
