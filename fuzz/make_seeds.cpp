// Writes the seed corpora of the fuzz targets from the test fixtures and the sample project:
//   qnm-fuzz-seeds OUT_DIR SAMPLE_STEM
// makes OUT_DIR/<target>/ with a few valid and nearly valid inputs each.

#include <filesystem>
#include <iostream>

#include "document/io/region_format.h"
#include "document/model/default_objects.h"
#include "fixtures.h"
#include "fuzz_input.h"
#include "killed_save.h"
#include "platform/save_journal.h"
#include "memory_files.h"
#include "png_file.h"
#include "tiled/tiled_export.h"
#include "tiled_fixture.h"
#include "fake_port.h"

using namespace qnm;
using test::Bytes;

namespace {

void Seed(const std::string& dir, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(dir);
    test::WriteFile(dir + "/" + name, bytes);
}

Bytes Prefixed(uint8_t first, const Bytes& b) {
    Bytes out{first};
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// A journal as earlier versions of the program wrote it: a count byte, each temporary and
// target path, then the check.
Bytes FirstVersionJournal(const std::vector<JournalEntry>& entries) {
    Bytes j = {'Q', 'N', 'J', 0, 1, uint8_t(entries.size())};
    for (const JournalEntry& e : entries)
        for (const std::string& p : {"/" + e.temp, "/" + e.target}) {
            j.push_back(uint8_t(p.size()));
            j.push_back(uint8_t(p.size() >> 8));
            j.insert(j.end(), p.begin(), p.end());
        }
    uint32_t h = 2166136261u;
    for (const uint8_t b : j) h = (h ^ b) * 16777619u;
    for (int k = 0; k < 4; ++k) j.push_back(uint8_t(h >> (8 * k)));
    return j;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qnm-fuzz-seeds OUT_DIR SAMPLE_STEM\n";
        return 2;
    }
    const std::string out = argv[1], sample = argv[2];
    const Bytes qnm = test::ReadFile(sample + ".qnm"), qnt = test::ReadFile(sample + ".qnt"),
                qno = test::ReadFile(sample + ".qno"), qng = test::ReadFile(sample + ".qng");
    Seed(out + "/project", "sample", fuzz::JoinInput({qnm, qnt, qno, qng}));
    Bytes small = {'Q', 'N', 'M', 0, 0, 3, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    small.resize(20 + 32, 1);
    Seed(out + "/project", "small", fuzz::JoinInput({small, test::QntFile(2), {'Q', 'N', 'O', 0, 0, 3}, {}}));
    Seed(out + "/new_map", "qnt", Prefixed(8, test::QntFile(3)));
    Seed(out + "/new_map", "tle", Prefixed(9, test::TleFile(3)));
    Seed(out + "/new_map", "odd_size", Prefixed(4, test::QntFile(2, 5, 3)));
    Seed(out + "/korvel", "map", fuzz::JoinInput({test::KorvelMapFile(4, 3, "k.tle"), test::TleFile(5)}));
    Seed(out + "/korvel", "bare", fuzz::JoinInput({test::KorvelMapFile(2, 2, "k.tle", false), test::TleFile(1)}));
    Seed(out + "/bmp", "digit", DefaultObject(1));
    Bytes wide = DefaultObject(0);
    wide[18] = 32;  // 32 x 16: the pixels it announces are missing
    Seed(out + "/bmp", "short", wide);
    const std::string ini = "; kept\n[Other]\nx=1\n[Config]\nFormat=2\nOption=1\nColor=65280\nPalette=3\n";
    Seed(out + "/ini", "config", Bytes(ini.begin(), ini.end()));
    const std::string odd = "[config]\r\nformat = 7\r\nColor=abc\r\n[Config]\nOption=-4\n";
    Seed(out + "/ini", "odd", Bytes(odd.begin(), odd.end()));
    const std::string valueNames = "[Values]\n; collision\n1=Solid,#ff0000\n0x10=Ladder\n2=Spikes, deadly,#00ff00\nbad\n";
    Seed(out + "/ini", "values", Bytes(valueNames.begin(), valueNames.end()));
    // The journal a killed save of "/j" stored, naming the temporaries the journal target
    // plants; one that keeps the damaged objects file first; and journals that must be left
    // alone: a temporary of another length, another user's, a file outside, another version's.
    test::MemoryFiles planted;
    const std::vector<JournalEntry> entries = fuzz::PlantKilledSave(planted);
    // Each journal seed starts with the byte that has the target make its check right (1).
    auto journalSeed = [&](const std::string& name, const Bytes& j) { Seed(out + "/journal", name, Prefixed(1, j)); };
    journalSeed("whole", *EncodeJournal(entries));
    std::vector<JournalEntry> keep = entries;
    keep[2].keep = "j.qno.damaged";
    journalSeed("keep", *EncodeJournal(keep));
    std::vector<JournalEntry> longer = entries;
    longer[1].size += 1;
    journalSeed("other_length", *EncodeJournal(longer));
    std::vector<JournalEntry> foreign = entries;
    foreign[0].temp = NameOf(fuzz::kForeignTemp);
    journalSeed("foreign", *EncodeJournal(foreign));
    std::vector<JournalEntry> outside = entries;
    outside[3].temp = "../elsewhere/precious";
    journalSeed("outside", *EncodeJournal(outside));
    journalSeed("first_version", FirstVersionJournal(entries));
    journalSeed("empty", {});
    Bytes cut = *EncodeJournal(entries);
    cut.resize(cut.size() - 9);
    Seed(out + "/journal", "cut", Prefixed(0, cut));
    const std::string paint =
        "pane tiles\ntab fieldB\nmode edit\nitem 3\nhflip on\ndrag 0 0 5 4 11 8\nclick 2 2\nundo\nredo\n"
        "print cell 5 4\nprint history\n";
    Seed(out + "/script", "paint", Bytes(paint.begin(), paint.end()));
    const std::string library =
        "pane groups\nnew-group 3 2\nmode edit\nitem 1\ndrag 0 0 2 1\ntab fieldA\npane groups\nitem 0\n"
        "click 10 7\ndelete-group\npane sprites\nadd-sprite /s.bmp\ntab sprites\nmode edit\nclick 4 4\n"
        "item 1\ndelete-sprite\nresize 5 30\nresize 20 3\nundo 2\nprint modified\n";
    Seed(out + "/script", "library", Bytes(library.begin(), library.end()));
    const std::string valueScript =
        "tab flags\nmode edit\nvalue 0xFFFFFFFF\ndrag 0 0 5 4\nmode fill\nvalue 7\nclick 8 8\nselect 0 0 4 4\n"
        "copy\ntab specials\npaste 3 3 hflip\ncut\nmode info\nclick 4 4\nundo 2\nprint values 3 3\n";
    Seed(out + "/script", "values", Bytes(valueScript.begin(), valueScript.end()));
    // Clipboards: each kind of region, with tiles and their colours.
    for (RegionKind kind : {RegionKind::Tiles, RegionKind::Sprites, RegionKind::AllLayers, RegionKind::Values}) {
        Region r;
        r.kind = kind;
        r.width = 3;
        r.height = 2;
        r.mask = CellSet(3, 2);
        r.mask.SetRect({0, 0, 3, 2}, true);
        r.mask.Set(1, 1, false);
        for (uint16_t i = 0; i < 6; ++i) r.cells.push_back(MapCell{uint16_t(i % 3), uint16_t(i % 2), i, uint16_t(i * 0x0101 & 0x0303), 0xFFFFFF00u + i, 0});
        for (uint16_t t : {1, 2}) {
            RegionTile tile;
            tile.index = t;
            for (size_t p = 0; p < 64; ++p) tile.pixels[p] = uint8_t(16 * t + 1 + p % 7);
            for (uint8_t p : tile.pixels) r.entries[p] = true;
            r.tiles.push_back(tile);
        }
        for (size_t e = 0; e < 768; ++e) r.palette[e] = uint8_t(e * 7);
        Seed(out + "/clipboard", KindName(kind)[0] == 'a' ? "all" : KindName(kind), EncodeRegion(r));
    }
    // Pictures: a level of colours with a see-through corner, a 4-bit indexed sheet, the same
    // colours grey at 16 bits and interlaced with alpha.
    std::vector<uint32_t> argb(32 * 16);
    for (size_t i = 0; i < argb.size(); ++i)
        argb[i] = (i % 32 < 8 && i / 32 < 8) ? 0 : 0xFF000000u | uint32_t(((i * 37) % 7) * 0x242424 + (i % 3) * 0x600000);
    Seed(out + "/png", "rgb", test::EncodeRgbaPng(32, 16, argb, test::PngKind::Rgb));
    Seed(out + "/png", "rgba_interlaced", test::EncodeRgbaPng(32, 16, argb, test::PngKind::Rgba, 8, true));
    Seed(out + "/png", "grey16", test::EncodeRgbaPng(32, 16, argb, test::PngKind::Grey, 16));
    test::PngRecipe sheet;
    sheet.width = 16;
    sheet.height = 16;
    sheet.kind = test::PngKind::Indexed;
    sheet.bitDepth = 4;
    for (int i = 0; i < 16; ++i) sheet.plte.push_back({uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 5)});
    for (int i = 0; i < 256; ++i) sheet.samples.push_back(uint16_t((i * 7 + i / 16) % 16));
    Seed(out + "/png", "indexed4", test::EncodePng(sheet));
    // What the reader checks before libpng reads a chunk, and what it says: texts (one that
    // announces 2 GiB), an animation, image data past the last row.
    const Bytes rgb = test::EncodeRgbaPng(32, 16, argb, test::PngKind::Rgb);
    const Bytes comment = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 'h', 'i'};
    Seed(out + "/png", "texts", test::WithChunkBefore(test::WithChunkBefore(rgb, "IDAT", test::PngChunk("tEXt", comment)),
                                                    "IEND", test::PngChunk("zTXt", {'a', 0, 0, 0x78, 0x9c, 3, 0})));
    Seed(out + "/png", "text_2gib", test::WithChunkBefore(rgb, "IDAT", test::PngChunk("tEXt", comment, 0x7FFFFFFF)));
    Bytes apng = test::WithChunkBefore(rgb, "IDAT", test::PngChunk("acTL", {0, 0, 0, 2, 0, 0, 0, 0}));
    Seed(out + "/png", "animated", test::WithChunkBefore(apng, "IEND", test::PngChunk("fcTL", Bytes(26, 0))));
    Seed(out + "/png", "extra_data", test::GreyPngWithExtraData(16, 8, 64));
    // Tiled maps the export writes of a small project in two lines with flips, priority,
    // sprites and values, as the map, tileset, image and value files of one input.
    {
        Project p;
        TileSetHeader h = Project::NewTileHeader();
        h.count = 5;
        h.width = h.height = 8;
        h.palette = test::TestPalette();
        std::vector<uint8_t> pixels(5 * 64);
        for (size_t i = 64; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 64 % 2) * 16 + 1 + (i * 7 + i / 8) % 15);
        p.ReplaceTiles(h, pixels);
        std::vector<MapCell> cells(4 * 3);
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = {uint16_t(i % 5), uint16_t((i * 3) % 5), uint16_t(i % 4 == 1), uint16_t((i % 8) | ((i % 5) << 8)),
                        uint32_t(i % 3), uint32_t(i == 7 ? 99 : 0)};
        p.ReplaceMap(Project::NewMapHeader(4, 3), *MapGrid::FromCells(4, 3, std::move(cells)));
        for (const auto& [name, encoding] : {std::pair{"csv", LayerEncoding::Csv}, std::pair{"zlib", LayerEncoding::Zlib},
                                             std::pair{"gzip", LayerEncoding::Gzip}}) {
            test::MemoryFiles files;
            test::FakePort port;
            if (!ExportTiledMap(p, port, files, "/m.tmx", {encoding, 9})) return 1;
            Seed(out + "/tmx", name,
                 fuzz::JoinInput({files.files["/m.tmx"], files.files["/m.tsx"], files.files["/m_tiles.png"],
                                  files.files["/m_flags.csv"], files.files["/m_specials.csv"]}));
        }
    }
    // The forms the export doesn't write: a tileset embedded in the map with margin and
    // spacing, a second one in the TSX file after a gap of gids over the same image, layers
    // in uncompressed base64 and as one <tile> element per cell.
    {
        test::TestMap m;
        m.width = 4;
        m.height = 3;
        test::TestTileset embedded;
        embedded.image = "m_tiles.png";
        embedded.margin = 1;
        embedded.spacing = 2;
        embedded.tileCount = 6;
        test::TestTileset external = embedded;
        external.firstGid = 10;
        external.tsx = "m.tsx";
        external.tileCount = 4;
        m.tilesets = {embedded, external};
        m.layers.emplace_back("Field B", std::vector<uint32_t>{1, 2, 0x80000003u, 0, 10, 11, 0x4000000Cu, 6, 0, 0, 4, 13});
        m.layers.back().encoding = LayerEncoding::Base64;
        m.layers.emplace_back("Field A", std::vector<uint32_t>{0, 0, 5, 0, 0, 12, 0, 0, 1, 0, 0, 0});
        m.layers.back().tileElements = true;
        m.layers.emplace_back("Field A priority", std::vector<uint32_t>{0, 0, 5, 0, 0, 0, 0, 0, 1, 0, 0, 0});
        const std::string tmx = test::TmxText(m), tsx = test::TsxText(external);
        const Bytes sheet = test::IndexedSheet(
            3, 2, 1, 2, [](uint32_t k, uint32_t x, uint32_t y) { return uint8_t((k % 4) * 16 + (x + y * 3 + k) % 16); },
            test::LinePalette());
        Seed(out + "/tmx", "embedded_gap_margin",
             fuzz::JoinInput({Bytes(tmx.begin(), tmx.end()), Bytes(tsx.begin(), tsx.end()), sheet, {}, {}}));
    }
    std::cout << "seeds written to " << out << "\n";
    return 0;
}
