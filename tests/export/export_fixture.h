#pragma once
// A project built in the test (three 8 x 8 tiles, a small map), the fake port, the real disk
// in a fresh temporary folder, and a configuration the test sets.

#include <gtest/gtest.h>

#include <string>

#include "document/model/project.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/files.h"
#include "settings/configuration.h"

namespace qnm::test {

class ExportTest : public ::testing::Test {
public:
    // Tiles: pixel (x, y) of tile t is (t * 16 + y * 8 + x) mod 256. Palette: TestPalette().
    void MakeTiles(uint16_t count = 3) {
        TileSetHeader h = Project::NewTileHeader();
        h.count = count;
        h.width = 8;
        h.height = 8;
        h.palette = TestPalette();
        Bytes pixels(size_t(count) * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 64) * 16 + i % 64);
        project.ReplaceTiles(h, pixels);
    }
    // A w x h map whose cell (x, y) holds fieldB 0x0100 * (y + 1) + x, fieldA 0x0A00 + 0x10 * y + x,
    // sprite 0x0030 + x + 3 * y, prop (x + 1) << 8 | (y + 1), flags 0x11223300 + x + 3 * y and
    // specials 0xA0B0C000 + 0x10 * y + x.
    void MakeMap(uint32_t w, uint32_t h) {
        std::vector<MapCell> cells(size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                MapCell& c = cells[x + y * w];
                c.fieldB = uint16_t(0x0100 * (y + 1) + x);
                c.fieldA = uint16_t(0x0A00 + 0x10 * y + x);
                c.sprite = uint16_t(0x0030 + x + 3 * y);
                c.prop = uint16_t(((x + 1) << 8) | (y + 1));
                c.flags = 0x11223300u + x + 3 * y;
                c.specials = 0xA0B0C000u + 0x10 * y + x;
            }
        project.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::FromCells(w, h, std::move(cells)));
    }
    void MakeProject(uint32_t w = 3, uint32_t h = 2, uint16_t tiles = 3) {
        MakeTiles(tiles);
        MakeMap(w, h);
    }

    Bytes Read(const std::string& name) const { return ReadFile(dir / name); }
    std::string ReadText(const std::string& name) const {
        Bytes b = Read(name);
        return std::string(b.begin(), b.end());
    }
    bool Exists(const std::string& name) const { return FileExists(dir / name); }
    Message Error(const std::string& text) const { return {text, "Error", Icon::Error, Buttons::Ok}; }

    TempDir dir;
    FakePort port;
    DiskFiles files;
    Project project;
    Configuration configuration;
};

}  // namespace qnm::test
