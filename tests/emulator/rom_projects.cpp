#include "rom_projects.h"

#include <vector>

#include "fixtures.h"

namespace qnm::test {
namespace {

uint32_t Scramble(uint32_t x, uint32_t y, uint32_t salt) {
    uint32_t v = x * 0x9E3779B1u ^ (y + salt) * 0x85EBCA77u;
    v ^= v >> 15;
    v *= 0x2C1B3C6Du;
    v ^= v >> 13;
    return v;
}

}  // namespace

Project MakeTestProject(uint32_t w, uint32_t h, uint16_t count) {
    Project p;
    TileSetHeader th = Project::NewTileHeader();
    th.count = count;
    th.width = 8;
    th.height = 8;
    // Entry 0 is the backdrop; the others differ from each other in at least one 3-bit level,
    // and some channels sit just below and above a level's edge (31/32, 223/224).
    const uint8_t colours[16][3] = {{40, 40, 120},  {255, 0, 0},    {0, 255, 0},     {0, 0, 255},
                                    {255, 255, 0},  {0, 255, 255},  {255, 0, 255},   {255, 255, 255},
                                    {223, 31, 96},  {224, 32, 160}, {100, 180, 20},  {60, 60, 60},
                                    {150, 90, 200}, {31, 224, 223}, {200, 130, 70},  {128, 128, 128}};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) th.palette[size_t(3 * i + c)] = colours[i][c];
    // Palette entries above 15 never reach the console; give them colours all the same.
    for (size_t i = 48; i < th.palette.size(); ++i) th.palette[i] = uint8_t(i * 7);
    std::vector<uint8_t> pixels(size_t(count) * 64);
    for (uint32_t t = 0; t < count; ++t)
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                uint8_t v = uint8_t((x * 3 + y * 5 + t * 7) % 16);
                if ((x + 2 * y + t) % 5 == 0) v = 0;          // see-through
                if (x == 0 && y == 0) v = uint8_t(1 + t % 15);  // an opaque corner marks the flips
                if (t % 4 == 1 && y == 7) v = uint8_t(16 + v);  // high nibbles are dropped
                pixels[t * 64 + y * 8 + x] = v;
            }
    p.ReplaceTiles(th, std::move(pixels));

    std::vector<MapCell> cells(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            MapCell& c = cells[size_t(x) + size_t(y) * w];
            const uint32_t r = Scramble(x, y, 1), s = Scramble(x, y, 2);
            // Indices 0 .. count + 1: empty cells, every tile, and two beyond the set.
            c.fieldB = uint16_t(r % (count + 2u));
            c.fieldA = uint16_t((s % 3 == 0) ? 0 : s % (count + 2u));
            if (s % 97 == 5) c.fieldA = 0xFFFF;
            c.prop = uint16_t((((x + y) & 3) << 8) | ((x / 2 + y) & 3));
        }
    p.ReplaceMap(Project::NewMapHeader(w, h), *MapGrid::FromCells(w, h, std::move(cells)));
    return p;
}

void UseEveryLineAndPriority(Project& project, bool mixLines) {
    TileSetHeader th = project.tileHeader;
    // Lines 1-3: green levels 1-3 and 5-7 by line, red and blue by colour; none repeats.
    for (int l = 1; l < 4; ++l)
        for (int c = 0; c < 16; ++c) {
            const size_t at = size_t(3 * (16 * l + c));
            th.palette[at] = uint8_t((c & 7) * 32 + 10);
            th.palette[at + 1] = uint8_t(((c >> 3) * 4 + l) * 32 + 10);
            th.palette[at + 2] = uint8_t(l * 64 + 40);
        }
    std::vector<uint8_t> pixels = project.tileData;
    for (uint32_t t = 0; t < th.count; ++t) {
        const uint8_t line = uint8_t((t * 3 + t / 4) % 4);
        for (uint32_t i = 0; i < 64; ++i) {
            uint8_t& p = pixels[t * 64 + i];
            // See-through pixels keep some line bits: colour 0 of any line is see-through.
            p = uint8_t((line << 4) | (p & 0x0F));
        }
        // Every seventh tile has a pixel in another line: it still shows in its first one's.
        if (mixLines && t % 7 == 3 && (pixels[t * 64 + 20] & 0x0F) != 0) pixels[t * 64 + 20] ^= 0x10;
    }
    project.ReplaceTiles(th, std::move(pixels));
    for (uint32_t y = 0; y < project.mapHeader().height; ++y)
        for (uint32_t x = 0; x < project.mapHeader().width; ++x) {
            MapCell& c = project.Cell(x, y);
            const uint32_t r = Scramble(x, y, 3);
            if (r % 3 == 0) c.prop = uint16_t(c.prop | kPriority);
            if (r % 5 < 2) c.prop = uint16_t(c.prop | (kPriority << 8));
        }
}

void AddMirroredTiles(Project& project) {
    std::vector<uint8_t> pixels = project.tileData;
    for (uint32_t t = 5; t < project.tileHeader.count; t += 5) {
        const uint8_t flips = uint8_t(1 + t % 3);  // h, v, both in turn
        const uint8_t line = uint8_t((t / 5) % 4);
        for (uint32_t y = 0; y < 8; ++y)
            for (uint32_t x = 0; x < 8; ++x) {
                const uint32_t sx = (flips & kFlipH) ? 7 - x : x, sy = (flips & kFlipV) ? 7 - y : y;
                const uint8_t p = pixels[(t - 1) * 64 + sy * 8 + sx];
                pixels[t * 64 + y * 8 + x] = uint8_t((line << 4) | (p & 0x0F));
            }
    }
    project.ReplaceTiles(project.tileHeader, std::move(pixels));
}

}  // namespace qnm::test
