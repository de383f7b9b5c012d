/*
 * Builds the data the Tiled tests work on: a project with patterned tiles and cells, and TMX, TSX
 * and PNG files composed from short descriptions. TmxText turns a TestMap into text, taking a
 * tileset's element from TsxBody or naming its TSX file, and WriteTmx puts that text and the TSX
 * files on disk. Images are separate: IndexedSheet returns the PNG's bytes and the caller writes
 * them. Strings go into the XML unescaped, so a test can also use them to produce broken markup.
 * Pixels are palette indices, 16 to a line.
 */
#include "tiled_fixture.h"

#include "document/model/default_objects.h"
#include "png_file.h"
#include "tiled/tiled_map.h"

namespace qnm::test {

uint8_t FourLinePixel(uint16_t t, uint32_t x, uint32_t y) {
    return uint8_t((t % 4) * 16 + (x * 3 + y * 5 + t * 7u) % 16);
}

std::array<uint8_t, 768> LinePalette() {
    std::array<uint8_t, 768> p{};
    for (int i = 0; i < 256; ++i) {
        // Red comes from the low three bits of the index and green from the next three, which is
        // enough to keep the 64 colours apart: entry 49 becomes (36, 216, 180).
        if (i < 64) {
            p[size_t(3 * i)] = uint8_t((i & 7) * 36);
            p[size_t(3 * i + 1)] = uint8_t(((i >> 3) & 7) * 36);
            p[size_t(3 * i + 2)] = uint8_t(((i * 5) & 7) * 36);
        } else {
            p[size_t(3 * i)] = uint8_t(i);
            p[size_t(3 * i + 1)] = uint8_t(255 - i);
            p[size_t(3 * i + 2)] = uint8_t(i * 7);
        }
    }
    return p;
}

Project FourLineProject(uint32_t w, uint32_t h, uint16_t count, bool sprites, bool values) {
    Project p;
    TileSetHeader header = Project::NewTileHeader();
    header.count = count;
    header.width = header.height = 8;
    header.palette = LinePalette();
    std::vector<uint8_t> pixels(size_t(count) * 64, 0);
    // Starts at 1 so that tile 0 keeps its zeros.
    for (uint16_t t = 1; t < count; ++t)
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) pixels[size_t(t) * 64 + y * 8 + x] = FourLinePixel(t, x, y);
    p.ReplaceTiles(header, std::move(pixels));
    std::vector<MapCell> cells(size_t(w) * h);
    for (size_t i = 0; i < cells.size(); ++i) {
        MapCell& c = cells[i];
        // Both fields are reduced modulo count, so count must not be 0.
        c.fieldB = uint16_t((i * 7) % count);
        c.fieldA = uint16_t((i * 5 + 3) % count);
        // Field B's bits go in the low byte and field A's in the high byte: cell 10 gets 2 and 3,
        // which makes 0x0302.
        c.prop = uint16_t((i % 8) | (((i / 3) % 8) << 8));
        if (sprites && i % 11 == 0) c.sprite = uint16_t(1 + (i / 11) % 2);
        if (values) {
            c.flags = uint32_t(i * 2654435761u);
            c.specials = i % 3 == 0 ? 0 : uint32_t(i);
        }
    }
    p.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::FromCells(w, h, std::move(cells)));
    ObjectHeader objects = Project::NewCountHeader("QNO");
    objects.count = 3;
    p.ReplaceObjects(objects, DefaultObjects());
    p.ResetGroups();
    return p;
}

std::string TsxBody(const TestTileset& t) {
    std::string s = "<tileset name=\"" + t.name + "\" tilewidth=\"" + std::to_string(t.tileSize) + "\" tileheight=\"" +
                    std::to_string(t.tileSize) + "\"";
    if (t.tileCount) s += " tilecount=\"" + std::to_string(*t.tileCount) + "\"";
    if (t.margin) s += " margin=\"" + std::to_string(t.margin) + "\"";
    if (t.spacing) s += " spacing=\"" + std::to_string(t.spacing) + "\"";
    s += ">\n";
    s += t.inner.empty() ? " <image source=\"" + t.image + "\"/>\n" : t.inner;
    s += "</tileset>\n";
    return s;
}

std::string TsxText(const TestTileset& t) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + TsxBody(t); }

std::string TmxText(const TestMap& m) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" " + m.mapAttributes +
                    " width=\"" + std::to_string(m.width) + "\" height=\"" + std::to_string(m.height) + "\">\n";
    if (!m.properties.empty()) s += "<properties>" + m.properties + "</properties>\n";
    for (const TestTileset& t : m.tilesets) {
        if (!t.tsx.empty()) {
            s += "<tileset firstgid=\"" + std::to_string(t.firstGid) + "\" source=\"" + t.tsx + "\"/>\n";
        } else {
            std::string body = TsxBody(t);
            // firstgid belongs to the map and not to the tileset, so TsxBody leaves it out and it
            // is inserted here, right behind the tag name that the body must begin with.
            body.insert(std::string("<tileset").size(), " firstgid=\"" + std::to_string(t.firstGid) + "\"");
            s += body;
        }
    }
    for (const TestLayer& l : m.layers) {
        s += "<layer name=\"" + l.name + "\" width=\"" + std::to_string(m.width) + "\" height=\"" +
             std::to_string(m.height) + "\"" + (l.visible ? "" : " visible=\"0\"") + ">\n";
        // Raw data wins over tileElements, and either one makes the layer's encoding irrelevant.
        if (!l.data.empty()) {
            s += l.data;
        } else if (l.tileElements) {
            s += "<data>";
            for (uint32_t g : l.gids) s += "<tile gid=\"" + std::to_string(g) + "\"/>";
            s += "</data>\n";
        } else {
            const std::string compression = CompressionAttribute(l.encoding);
            s += std::string("<data encoding=\"") + EncodingAttribute(l.encoding) + "\"" +
                 (compression.empty() ? "" : " compression=\"" + compression + "\"") + ">" +
                 EncodeLayerData(l.gids, m.width, l.encoding) + "</data>\n";
        }
        s += "</layer>\n";
    }
    s += m.after;
    s += "</map>\n";
    return s;
}

void WriteTmx(const std::string& folder, const std::string& name, const TestMap& map) {
    const std::string text = TmxText(map);
    WriteFile(folder + "/" + name, Bytes(text.begin(), text.end()));
    for (const TestTileset& t : map.tilesets) {
        if (t.tsx.empty() || !t.write) continue;
        const std::string tsx = TsxText(t);
        WriteFile(folder + "/" + t.tsx, Bytes(tsx.begin(), tsx.end()));
    }
}

Bytes IndexedSheet(uint32_t columns, uint32_t rows, uint32_t margin, uint32_t spacing, TilePixelsOf tile,
                   const std::array<uint8_t, 768>& palette, uint8_t fill) {
    PngRecipe r;
    r.kind = PngKind::Indexed;
    // Spacing lies between tiles, not after the last: 2 columns with margin 2 and spacing 1 give 4
    // + 16 + 1 = 21 pixels. The test for 0 keeps the unsigned columns - 1 from wrapping.
    r.width = margin * 2 + columns * 8 + (columns > 0 ? (columns - 1) * spacing : 0);
    r.height = margin * 2 + rows * 8 + (rows > 0 ? (rows - 1) * spacing : 0);
    for (int i = 0; i < 256; ++i) r.plte.push_back({palette[size_t(3 * i)], palette[size_t(3 * i + 1)], palette[size_t(3 * i + 2)]});
    r.samples.assign(size_t(r.width) * r.height, fill);
    for (uint32_t k = 0; k < columns * rows; ++k) {
        const uint32_t left = margin + (k % columns) * (8 + spacing), top = margin + (k / columns) * (8 + spacing);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) r.samples[size_t(top + y) * r.width + left + x] = tile(k, x, y);
    }
    return EncodePng(r);
}

uint32_t GidOf(uint16_t tile, uint8_t bits, uint16_t count) {
    // An empty cell loses its flips as well. Otherwise the gid is the tile number itself, as for a
    // tileset at firstgid 1: tile 5 with both flips gives 0xC0000005.
    if (tile == 0 || tile >= count) return 0;
    return tile | ((bits & kFlipH) ? kGidFlipH : 0) | ((bits & kFlipV) ? kGidFlipV : 0);
}

}  // namespace qnm::test
