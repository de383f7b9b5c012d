/*
 * Reduces pictures to 9-bit console colours and compares them in that form, so 8-bit shades that
 * fall on the same level count as equal. Surfaces pass through LevelPicture::From first; Compare
 * then checks two pictures of one size, while FindScreen slides a smaller one over a larger.
 * WritePpm takes the Surface itself, with its full 8-bit channels.
 */
#include "picture_compare.h"

#include <fstream>

namespace qnm::test {

// Adding 127 before the division rounds to the nearest level: 18 gives 253 / 255 = 0, 19 gives 260
// / 255 = 1, and 255 gives 7.
int NearestLevel(uint8_t value) { return (value * 7 + 127) / 255; }

LevelPicture LevelPicture::From(const Surface& s) {
    LevelPicture p;
    p.width = s.Width();
    p.height = s.Height();
    p.levels.reserve(s.Pixels().size());
    for (uint32_t px : s.Pixels()) {
        const int r = NearestLevel(uint8_t(px >> 16)), g = NearestLevel(uint8_t(px >> 8)), b = NearestLevel(uint8_t(px));
        p.levels.push_back(uint16_t(r | (g << 3) | (b << 6)));
    }
    return p;
}

std::ostream& operator<<(std::ostream& os, const PictureDiff& d) {
    if (!d.sameSize) return os << "the pictures differ in size";
    if (d.mismatches == 0) return os << "no difference";
    auto levels = [&](uint16_t v) { return "(" + std::to_string(v & 7) + "," + std::to_string((v >> 3) & 7) + "," + std::to_string(v >> 6) + ")"; };
    return os << d.mismatches << " pixels differ, the first at " << d.first << ": emulator levels "
              << levels(d.got) << ", render levels " << levels(d.want);
}

PictureDiff Compare(const LevelPicture& got, const LevelPicture& want) {
    PictureDiff d;
    if (got.width != want.width || got.height != want.height) {
        d.sameSize = false;
        // Not 0, so a caller that looks only at the count still sees a difference.
        d.mismatches = -1;
        return d;
    }
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (got.At(x, y) != want.At(x, y)) {
                // The scan runs row by row from the top, so the mismatch that finds the count at 0
                // is the first in reading order.
                if (d.mismatches++ == 0) {
                    d.first = {x, y};
                    d.got = got.At(x, y);
                    d.want = want.At(x, y);
                }
            }
    return d;
}

std::vector<Point> FindScreen(const LevelPicture& screen, const LevelPicture& map) {
    std::vector<Point> found;
    // Both bounds are inclusive: a 320 wide screen in a 360 wide map is tried at ox 0 to 40, and
    // one larger than the map at no offset.
    for (int oy = 0; oy + screen.height <= map.height; ++oy)
        for (int ox = 0; ox + screen.width <= map.width; ++ox) {
            bool same = true;
            for (int y = 0; y < screen.height && same; ++y) {
                const uint16_t* a = &screen.levels[size_t(y) * size_t(screen.width)];
                const uint16_t* b = &map.levels[size_t(oy + y) * size_t(map.width) + size_t(ox)];
                for (int x = 0; x < screen.width; ++x)
                    if (a[x] != b[x]) {
                        same = false;
                        break;
                    }
            }
            if (same) found.push_back({ox, oy});
        }
    return found;
}

bool WritePpm(const Surface& s, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << s.Width() << " " << s.Height() << "\n255\n";
    for (uint32_t px : s.Pixels()) {
        const char rgb[3] = {char(px >> 16), char(px >> 8), char(px)};
        out.write(rgb, 3);
    }
    return bool(out);
}

}  // namespace qnm::test
