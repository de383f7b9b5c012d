#pragma once
// Tiled maps for the tests: a project whose tiles use all four palette lines, with every flip
// and priority on both layers; TMX and TSX files written from a small description, with
// tileset images built as PNG files; the gids a project's layer becomes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "fixtures.h"
#include "tiled/layer_data.h"

namespace qnm::test {

// A project of w x h cells over count 8 x 8 tiles (tile 0 empty); tile t keeps to palette
// line t % 4, its pixels (colour 0 among them) asymmetric so every mirroring differs. Both
// layers hold tiles (some cells empty) with every combination of flips and priority; with
// sprites, some cells hold sprites 1 and 2; with values, the cells' flags and specials too.
Project FourLineProject(uint32_t w, uint32_t h, uint16_t count = 21, bool sprites = false, bool values = false);

// Pixel (x, y) of tile t of FourLineProject.
uint8_t FourLinePixel(uint16_t t, uint32_t x, uint32_t y);

// A palette whose entries 0-63 are all different colours at the console's levels.
std::array<uint8_t, 768> LinePalette();

struct TestTileset {
    uint32_t firstGid = 1;
    std::string tsx;     // the TSX file's name; "" embeds the tileset in the map
    std::string name = "tiles";
    std::string image;   // the image's file name
    uint32_t tileSize = 8;
    uint32_t margin = 0;
    uint32_t spacing = 0;
    std::optional<uint32_t> tileCount;
    std::string inner;   // in place of the <image> element when not empty
    bool write = true;   // WriteTmx writes the TSX file
};

struct TestLayer {
    TestLayer(std::string layerName, std::vector<uint32_t> layerGids)
        : name(std::move(layerName)), gids(std::move(layerGids)) {}
    std::string name;
    std::vector<uint32_t> gids;
    LayerEncoding encoding = LayerEncoding::Csv;
    bool tileElements = false;  // the oldest form: one <tile gid=""/> per cell
    std::string data;           // the <data> element's whole text in place of the encoded gids
    bool visible = true;
};

struct TestMap {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<TestTileset> tilesets;
    std::vector<TestLayer> layers;
    std::string mapAttributes = "orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\" infinite=\"0\"";
    std::string properties;  // <property> elements
    std::string after;       // elements after the layers (object groups)
};

std::string TmxText(const TestMap& map);
std::string TsxText(const TestTileset& tileset);
// Writes the map as folder/name and every TSX file it names beside it.
void WriteTmx(const std::string& folder, const std::string& name, const TestMap& map);

// An indexed PNG sheet of columns x rows 8 x 8 tiles with margin and spacing, whose tile k
// has the pixels tile(k, x, y) (palette indices) and whose other pixels are fill; palette
// entries as given (plte).
using TilePixelsOf = uint8_t (*)(uint32_t k, uint32_t x, uint32_t y);
Bytes IndexedSheet(uint32_t columns, uint32_t rows, uint32_t margin, uint32_t spacing, TilePixelsOf tile,
                   const std::array<uint8_t, 768>& palette, uint8_t fill = 63);

// The gid of a layer's cell as the export writes it: the tile and bits 31 and 30 for the
// flips (0 for an empty cell or a tile beyond count).
uint32_t GidOf(uint16_t tile, uint8_t bits, uint16_t count);

}  // namespace qnm::test
