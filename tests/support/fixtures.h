#pragma once
// Small files built in the test: tile sets, Korvel tiles and maps, temporary folders. The
// fixture tool and the fuzz seeds use the same builders.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qnm::test {

using Bytes = std::vector<uint8_t>;

// A palette whose entry i is (i, 255 - i, i * 7 mod 256) unless given.
std::array<uint8_t, 768> TestPalette();

// A Quenmark tile file (".qnt"): header with magic "QNT", then count tiles of w x h pixels;
// pixel (x, y) of tile t is (t * 16 + y * w + x) mod 256 unless pixels are given.
Bytes QntFile(uint16_t count, uint16_t w = 8, uint16_t h = 8, const Bytes* pixels = nullptr);
// The pixels of count 8 x 8 tiles that no two share, even mirrored (so each takes a VRAM tile
// of its own): tile t holds its number's bits as colour 1 in its first 16 pixels and colour 15
// in its last one, all in palette line 0.
Bytes DistinctTilePixels(uint16_t count);
// A Korvel tile file (".tle") with the same pixels.
Bytes TleFile(uint16_t count, uint16_t w = 8, uint16_t h = 8, const Bytes* pixels = nullptr);
// A Korvel map file: 308-byte header naming tileName, then width x height 20-byte cells whose
// first two u16 are (fieldB, fieldA) = (x + y * width + 1, x + 2).
Bytes KorvelMapFile(uint32_t width, uint32_t height, const std::string& tileName, bool withCells = true);

// Colour i of the colour table of Bmp4File's pictures: (16 i, 255 - 16 i, 100 + i), 0xFFRRGGBB.
uint32_t Bmp4Colour(int i);
// A BMP file of w x h pixels (h negative: rows stored top-down) that announces `bits` bits per
// pixel, a 40-byte info header and 16 colours (Bmp4Colour), pixels at offset 118. For 4-bit
// files pixel (x, y) has colour index pick(x, y) & 15; other depths leave the pixels zero.
Bytes Bmp4File(int w, int h, int (*pick)(int x, int y), uint16_t bits = 4);

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);
bool FileExists(const std::string& path);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace qnm::test
