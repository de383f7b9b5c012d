#pragma once
// Pictures compared the way the console can tell colours apart: each channel taken to the
// nearest of the eight 3-bit levels (0, 36, 73, ..., 255), whatever 8-bit values the emulator
// or our own render shows a level as.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace qnm::test {

// The nearest 3-bit level (0-7) of an 8-bit channel.
int NearestLevel(uint8_t value);

// A picture as 9-bit console colours (red level, green << 3, blue << 6), one per pixel.
struct LevelPicture {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> levels;

    static LevelPicture From(const Surface& s);
    uint16_t At(int x, int y) const { return levels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Where two pictures differ: how many pixels, and the first of them in reading order.
struct PictureDiff {
    bool sameSize = true;
    int64_t mismatches = 0;
    Point first;
    uint16_t got = 0;
    uint16_t want = 0;
};
std::ostream& operator<<(std::ostream& os, const PictureDiff& d);

// got against want, pixel for pixel.
PictureDiff Compare(const LevelPicture& got, const LevelPicture& want);
// Every top-left position in map where screen fits and matches it pixel for pixel.
std::vector<Point> FindScreen(const LevelPicture& screen, const LevelPicture& map);

// Writes a picture as a binary PPM file, for looking at a failure; false when it cannot.
bool WritePpm(const Surface& s, const std::string& path);

}  // namespace qnm::test
