// Builds the bundled sample project (resources/sample/sample.*): an original 40-tile set with
// a 16-colour palette on the console's colour levels, a 40 x 28 map on both layers, a few
// sprites and one group. Run it again after changing the artwork:
//   build/bin/qnm-make-sample resources/sample/sample
// With a size, the same scene repeated across and down to fill a map of W x H cells (the
// manual's pictures of a large map):
//   build/bin/qnm-make-sample /tmp/large 320x224

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "document/io/project_files.h"
#include "document/model/default_objects.h"
#include "document/model/project.h"
#include "platform/files.h"
#include "platform/port.h"

using namespace qnm;

namespace {

// Only errors can reach this port; the generator never asks anything.
class StderrPort : public Port {
public:
    // Any message counts as a failure: main checks the flag after saving, even when Save itself
    // reports success. No is the answer to whatever is asked.
    Answer MessageBox(const std::string& text, const std::string& caption, Icon, Buttons) override {
        std::cerr << caption << ": " << text << "\n";
        failed = true;
        return Answer::No;
    }
    std::optional<std::string> OpenFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    void OpenUrl(const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    int RunDialog(Dialog&) override { return 2; }
    int TrackPopupMenu(const PopupMenu&, Point) override { return 0; }
    bool failed = false;
};

// Colour levels the console can show: multiples of 36.
constexpr uint8_t L(int level) { return uint8_t(level * 36); }
// Rows are red, green, blue, in the order of the Colour names below, which serve as indexes: Red
// is 11, so its row gives (180, 36, 36). Levels must not exceed 7, since 8 * 36 = 288 no longer
// fits in a byte.
const uint8_t kPalette[16][3] = {
    {L(1), L(2), L(4)}, {L(0), L(0), L(0)}, {L(7), L(7), L(7)}, {L(1), L(3), L(1)},
    {L(2), L(5), L(2)}, {L(4), L(6), L(3)}, {L(1), L(2), L(5)}, {L(2), L(4), L(7)},
    {L(5), L(6), L(7)}, {L(4), L(2), L(1)}, {L(5), L(3), L(2)}, {L(5), L(1), L(1)},
    {L(7), L(6), L(2)}, {L(3), L(3), L(3)}, {L(5), L(5), L(5)}, {L(6), L(4), L(3)},
};
// The painters return these values as pixel bytes, so reordering the names without the palette
// rows recolours the artwork.
enum Colour { Sky, Black, White, DarkGreen, Green, LightGreen, DeepWater, Water, Foam, Brown, Wood, Red, Yellow,
              Grey, LightGrey, Sand };

using Painter = std::function<int(int x, int y)>;

// Depends on its arguments alone, so a repeated run paints the same texture. The products wrap in
// unsigned 32-bit arithmetic, which is well defined.
uint32_t Hash(int t, int x, int y) {
    uint32_t h = uint32_t(t) * 73856093u ^ uint32_t(x) * 19349663u ^ uint32_t(y) * 83492791u;
    // Folds high bits into the low ones, because callers keep only a small remainder or the lowest
    // bit.
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Indexed as glyph, row, column, so a painter must ask for [y][x].
const char* const kGlyphs[3][8] = {
    {"..####..", ".#....#.", ".#....#.", ".#....#.", ".#..#.#.", ".#...##.", "..#####.", "......#."},
    {".#....#.", ".##...#.", ".#.#..#.", ".#..#.#.", ".#...##.", ".#....#.", ".#....#.", "........"},
    {".#....#.", ".##..##.", ".#.##.#.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", "........"},
};

// A painter's place in the list is its tile number. The map in main and the group use these
// numbers directly, so a painter inserted in the middle shifts all later tiles; add new ones at
// the end.
std::vector<Painter> Tiles() {
    std::vector<Painter> t;
    t.push_back([](int, int) { return Sky; });  // 0: never drawn on the map
    // The lambdas run long after these loops have ended, so the loop variable is captured by
    // value.
    for (int v = 0; v < 4; ++v)                 // 1-4 grass
        t.push_back([v](int x, int y) {
            uint32_t h = Hash(v + 1, x, y) % 16;
            return h < 2 ? LightGreen : h < 4 ? DarkGreen : Green;
        });
    for (int v = 0; v < 4; ++v)  // 5-8 water with moving crests
        t.push_back([v](int x, int y) {
            int crest = (x + 2 * v + (y / 4) * 3) % 8;
            if (y % 4 == 1 && crest < 3) return Foam;
            return (y + v) % 4 == 3 ? DeepWater : Water;
        });
    for (int v = 0; v < 4; ++v)  // 9-12 bricks
        t.push_back([v](int x, int y) {
            // The lower course is offset by half a brick: for v = 0 the upright joint is at x = 7
            // above and at x = 3 below.
            int off = (y / 4) % 2 ? 4 : 0;
            if (y % 4 == 3 || (x + off + v) % 8 == 7) return LightGrey;
            return (Hash(v + 9, x / 4, y / 4) & 1) ? Red : Brown;
        });
    for (int v = 0; v < 4; ++v)  // 13-16 stone
        t.push_back([v](int x, int y) {
            uint32_t h = Hash(v + 13, x, y) % 10;
            // Only the even variants, tiles 13 and 15, get the light top and left edge.
            if ((x == 0 || y == 0) && v % 2 == 0) return LightGrey;
            return h < 2 ? Black : h < 5 ? LightGrey : Grey;
        });
    // 17-20 a 2 x 2 tree: crown on top, trunk below
    for (int q = 0; q < 4; ++q)
        t.push_back([q](int x, int y) {
            // Quarters run left to right, then down, the order in which stamp2x2 places them.
            // Pixel (0, 0) of quarter 3 is (8, 8) of the picture, and using picture coordinates
            // lets shapes and speckles run on across the tile borders.
            int gx = x + (q % 2) * 8, gy = y + (q / 2) * 8;  // 16 x 16 picture
            int dx = gx - 8, dy = gy - 6;
            // The crown is tested before the trunk and so hides its top: at (8, 11) the sum is 0 +
            // 25, below 40, which gives leaves.
            if (dx * dx + dy * dy < 40) return (Hash(17, gx, gy) % 5 == 0) ? LightGreen : DarkGreen;
            if (gy >= 10 && gx >= 6 && gx <= 9) return gx == 6 ? Brown : Wood;
            return Green;
        });
    for (int v = 0; v < 4; ++v)  // 21-24 sandy path
        t.push_back([v](int x, int y) {
            uint32_t h = Hash(v + 21, x, y) % 12;
            return h == 0 ? Wood : h == 1 ? LightGrey : Sand;
        });
    for (int v = 0; v < 4; ++v)  // 25-28 flowers on grass
        t.push_back([v](int x, int y) {
            // The centres are (2, 2), (5, 2), (2, 5) and (5, 5), so the petals one pixel away stay
            // inside the tile.
            int cx = 2 + (v % 2) * 3, cy = 2 + (v / 2) * 3;
            int dx = x - cx, dy = y - cy;
            if (dx == 0 && dy == 0) return Yellow;
            if (std::abs(dx) + std::abs(dy) == 1) return v % 2 ? White : Red;
            return Green;
        });
    // 29-32 a 2 x 2 cloud against the sky
    for (int q = 0; q < 4; ++q)
        t.push_back([q](int x, int y) {
            int gx = x + (q % 2) * 8, gy = y + (q / 2) * 8;
            auto in = [&](int cx, int cy, int r) { return (gx - cx) * (gx - cx) + (gy - cy) * (gy - cy) < r * r; };
            // The cloud is the union of three discs, and the row below gy = 11 is shaded grey as
            // its underside.
            if (in(5, 9, 4) || in(10, 8, 5) || in(8, 5, 4)) return gy > 11 ? LightGrey : White;
            return Sky;
        });
    for (int v = 0; v < 4; ++v)  // 33-36 arrows pointing right and up: they show the mirror flags
        t.push_back([v](int x, int y) {
            // The right arrow is symmetric top to bottom and the up arrow left to right, so each
            // shows only one of the two flips. Both are needed to tell all four combinations
            // apart.
            bool arrow = v % 2 == 0 ? ((y == 3 || y == 4) && x < 6) || (x >= 4 && x < 7 && std::abs(y - 3.5) < 7 - x)
                                    : ((x == 3 || x == 4) && y > 1) || (y <= 3 && y >= 1 && std::abs(x - 3.5) < y + 0.5);
            if (arrow) return v < 2 ? Yellow : White;
            return v < 2 ? Grey : DeepWater;
        });
    for (int g = 0; g < 3; ++g)  // 37-39 the letters Q, N, M
        t.push_back([g](int x, int y) { return kGlyphs[g][y][x] == '#' ? White : Black; });
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: qnm-make-sample STEM [WxH]\n";
        return 2;
    }
    uint32_t wide = 40, high = 28;
    if (argc == 3) {
        unsigned w = 0, h = 0;
        char end = 0;
        // The trailing %c catches leftovers: "320x224z" yields three fields and is refused. The
        // product is taken in 64 bits, as 65536 x 65536 would wrap to 0 in 32 bits and pass the
        // limit.
        if (std::sscanf(argv[2], "%ux%u%c", &w, &h, &end) != 2 || w < 1 || h < 1 || uint64_t(w) * h > (1u << 24)) {
            std::cerr << "qnm-make-sample: SIZE is WxH, at most 16777216 cells\n";
            return 2;
        }
        wide = w;
        high = h;
    }
    const auto painters = Tiles();
    Project p;
    TileSetHeader th = Project::NewTileHeader();
    th.count = uint16_t(painters.size());
    th.width = 8;
    th.height = 8;
    // The palette is a flat run of red, green, blue: entry 11 sits at bytes 33 to 35. Only the
    // first 16 entries are set here.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) th.palette[size_t(3 * i + c)] = kPalette[i][c];
    std::vector<uint8_t> pixels;
    // The loop order is the pixel layout: tile, then row, then column, one byte each, so pixel (x,
    // y) of tile t is at t * 64 + y * 8 + x, 2560 bytes in all.
    for (size_t t = 0; t < painters.size(); ++t)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pixels.push_back(uint8_t(painters[t](x, y)));
    p.ReplaceTiles(th, pixels);

    // The scene is always composed at 40 x 28; a requested size only affects the copying further
    // down.
    const uint32_t W = 40, H = 28;
    std::vector<MapCell> cells(W * H);
    // Nothing checks the range, so x must stay below 40 and y below 28.
    auto at = [&](uint32_t x, uint32_t y) -> MapCell& { return cells[x + y * W]; };
    for (uint32_t y = 0; y < H; ++y)
        for (uint32_t x = 0; x < W; ++x) {
            MapCell& c = at(x, y);
            // Later lines overwrite earlier ones, so their order is the layering. Cell (12, 5)
            // becomes grass, then path tile 22, and ends as stone tile 13.
            c.fieldB = uint16_t(1 + Hash(0, int(x), int(y)) % 4);           // grass
            if (y < 5) c.fieldB = 0;                                         // sky shows palette entry 0
            if (x >= 24 && x < 34 && y >= 15 && y < 23) c.fieldB = uint16_t(5 + (x + y) % 4);  // pond
            if ((x == 12 || y == 12) && y >= 5) c.fieldB = uint16_t(21 + (x * 3 + y) % 4);    // paths
            if (y == 5) c.fieldB = uint16_t(13 + x % 4);                     // stone edge
        }
    // Field A: clouds, trees, a brick wall, flowers, the arrows in all four flips, the title.
    auto stamp2x2 = [&](uint32_t x, uint32_t y, uint16_t first) {
        // Expects four consecutive tiles in reading order: a first of 29 puts 29 and 30 on top, 31
        // and 32 below. The cell at (x + 1, y + 1) must still be on the map.
        at(x, y).fieldA = first;
        at(x + 1, y).fieldA = uint16_t(first + 1);
        at(x, y + 1).fieldA = uint16_t(first + 2);
        at(x + 1, y + 1).fieldA = uint16_t(first + 3);
    };
    stamp2x2(3, 1, 29);
    stamp2x2(20, 2, 29);
    stamp2x2(31, 1, 29);
    for (uint32_t x : {2u, 6u, 16u, 20u, 36u}) stamp2x2(x, 7, 17);
    for (uint32_t x : {3u, 8u, 18u}) stamp2x2(x, 17, 17);
    for (uint32_t x = 24; x < 34; ++x) at(x, 13).fieldA = uint16_t(9 + x % 4);
    // Scatters flowers over x = 2 to 10 and y = 22 to 26; i = 1 gives tile 26 at (9, 23). A cell
    // would repeat only after 45 steps, so the 12 flowers are all apart.
    for (uint32_t i = 0; i < 12; ++i) at(2 + (i * 7) % 9, 22 + i % 5).fieldA = uint16_t(25 + i % 4);
    for (uint8_t f = 0; f < 4; ++f) {
        MapCell& c = at(26 + 2 * f, 9);
        c.fieldA = 33;
        // The flip flags of Field A go in the high byte of prop and those of Field B in the low
        // byte, so f = 2 is 0x200 here and 2 for the Field B tile below.
        c.prop = uint16_t(f << 8);
        MapCell& d = at(26 + 2 * f, 10);
        d.fieldA = 34;
        d.prop = uint16_t(f << 8);
        MapCell& e = at(26 + 2 * f, 25);  // a mirrored tile on Field B too
        e.fieldB = 35;
        e.prop = f;
    }
    at(17, 1).fieldA = 37;
    at(18, 1).fieldA = 38;
    at(19, 1).fieldA = 39;
    at(14, 14).sprite = 1;
    at(30, 20).sprite = 2;
    if (wide != W || high != H) {
        std::vector<MapCell> large(size_t(wide) * high);
        // Coordinates wrap at the scene's size, so column 47 repeats column 7. 320x224 holds 8 x 8
        // whole copies; a size that is no multiple cuts the last ones off.
        for (uint32_t y = 0; y < high; ++y)
            for (uint32_t x = 0; x < wide; ++x) large[size_t(y) * wide + x] = at(x % W, y % H);
        p.ReplaceMap(Project::NewMapHeader(wide, high), *MapGrid::FromCells(wide, high, std::move(large)));
    } else {
        p.ReplaceMap(Project::NewMapHeader(W, H), *MapGrid::FromCells(W, H, cells));
    }

    ObjectHeader oh = Project::NewCountHeader("QNO");
    // The count is set by hand, so it has to change together with the list passed next to it; the
    // same holds for the groups.
    oh.count = 3;
    p.ReplaceObjects(oh, DefaultObjects());
    GroupHeader gh = Project::NewCountHeader("QNG");
    gh.count = 1;
    // The 2 x 2 group needs its four cells in reading order, here the tree tiles 17 to 20.
    p.ReplaceGroups(gh, {GroupRecord{2, 2, 0}},
                    {GroupCell{17, 0, 0}, GroupCell{18, 0, 0}, GroupCell{19, 0, 0}, GroupCell{20, 0, 0}});

    std::string stem = argv[1];
    // A stem typed with its ending is accepted too: "a.qnm" becomes "a". A bare ".qnm" is left
    // alone, since cutting it would leave an empty name.
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".qnm") == 0) stem.resize(stem.size() - 4);
    p.mapName = stem;
    StderrPort port;
    DiskFiles files;
    ProjectFiles pf(p, port, files);
    if (!pf.Save() || port.failed) return 1;
    std::cout << "wrote " << p.mapName << ".qnm/.qnt/.qno/.qng\n";
    return 0;
}
