/*
 * Draws 4-bit BMP entries of a project's sprite store onto a small surface and checks single
 * pixels. Each test fills a fresh rig's project through MakeObjects, calls DrawSprite with index,
 * target, position and zoom, and compares the result with the source pattern, or with a copy of
 * the surface taken beforehand when nothing may be drawn.
 */
#include <gtest/gtest.h>

#include "platform/bytes.h"
#include "view_rig.h"

namespace qnm::test {
namespace {

constexpr uint32_t kUntouched = Rgb(1, 2, 3);
// Neighbours differ by 1 across and by 3 down, so a shifted, mirrored or upside-down decode gives
// wrong colours: row 0 starts with index 0, row 7 with 21 % 16 = 5.
int Pattern(int x, int y) { return (x + 3 * y) % 16; }

TEST(DrawSprite, DecodesTheFourBitPixelsTopRowFirst) {
    ViewRig rig;
    MakeObjects(rig.project, {Bmp4(8, 8, Pattern), Bmp4(16, 8, Pattern)});
    Surface s(40, 20);
    s.FillRect(s.Bounds(), kUntouched);
    rig.sprites.DrawSprite(1, s, 3, 2, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(s.GetPixel(3 + x, 2 + y), Bmp4Colour(Pattern(x, y))) << x << "," << y;
    // The sprite covers x 3 to 18 and y 2 to 9, so these two pixels are the first ones past its
    // right and bottom edges.
    EXPECT_EQ(s.GetPixel(19, 2), kUntouched);
    EXPECT_EQ(s.GetPixel(3, 10), kUntouched);
    rig.sprites.DrawSprite(0, s, 0, 0, 2);
    EXPECT_EQ(s.GetPixel(15, 15), Bmp4Colour(Pattern(7, 7)));
}

TEST(DrawSprite, ZoomTwoFiftyFiveFitsTheTarget) {
    struct Case {
        int w, h;
        int expectZoom;
    };
    // The shorter side decides: 50 / 16 gives 3 whichever way the target lies. A 10 x 10 target is
    // smaller than the sprite, yet the zoom stays at 1 and the picture is cut off.
    for (const Case& c : {Case{100, 50, 3}, Case{50, 100, 3}, Case{10, 10, 1}, Case{16, 16, 1}}) {
        ViewRig rig;
        MakeObjects(rig.project, {Bmp4(16, 16, Pattern)});
        Surface s(c.w, c.h);
        s.FillRect(s.Bounds(), kUntouched);
        rig.sprites.DrawSprite(0, s, 0, 0, 255);
        const int z = c.expectZoom;
        if (16 * z <= c.w && 16 * z <= c.h) {
            EXPECT_EQ(s.GetPixel(16 * z - 1, 16 * z - 1), Bmp4Colour(Pattern(15, 15))) << c.w << "x" << c.h;
            // In the 16 x 16 target x = 16 lies off the surface, where GetPixel is expected to
            // give 0.
            EXPECT_EQ(s.GetPixel(16 * z, 0), c.w > 16 * z ? kUntouched : 0u);
        }
        EXPECT_EQ(s.GetPixel(z, 0), Bmp4Colour(Pattern(1, 0))) << c.w << "x" << c.h;
    }
}

// Entries that pass the library's first checks but do not hold a drawable 4-bit picture.
TEST(DrawSprite, MalformedEntriesDrawNothing) {
    struct Case {
        const char* what;
        void (*spoil)(std::vector<uint8_t>&);
    };
    // The two entries that cut bytes also rewrite the file size at offset 2, so the size field
    // still agrees with the data and the cut itself is what gets tested.
    const Case cases[] = {
        {"shorter than the header", [](std::vector<uint8_t>& b) { b.resize(100); PutLE32(&b[2], 100); }},
        {"pixels cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); PutLE32(&b[2], uint32_t(b.size())); }},
        {"core header", [](std::vector<uint8_t>& b) { PutLE32(&b[14], 12); }},
        {"eight bits", [](std::vector<uint8_t>& b) { PutLE16(&b[28], 8); }},
        {"compressed", [](std::vector<uint8_t>& b) { PutLE32(&b[30], 2); }},
        {"width 0", [](std::vector<uint8_t>& b) { PutLE32(&b[18], 0); }},
        {"negative height", [](std::vector<uint8_t>& b) { PutLE32(&b[22], uint32_t(-8)); }},
        {"huge width", [](std::vector<uint8_t>& b) { PutLE32(&b[18], 0x7FFFFFF8); }},
        {"eight colours", [](std::vector<uint8_t>& b) { PutLE32(&b[46], 8); }},
        {"not BM", [](std::vector<uint8_t>& b) { b[0] = 'X'; }},
    };
    for (const Case& c : cases) {
        ViewRig rig;
        std::vector<uint8_t> bad = Bmp4(8, 8, Pattern);
        c.spoil(bad);
        MakeObjects(rig.project, {bad});
        Surface s(16, 16);
        s.FillRect(s.Bounds(), kUntouched);
        const Surface before = s;
        rig.sprites.DrawSprite(0, s, 0, 0, 1);
        // Zoom 255 works out its factor from the picture's size, so a bad width or height has to
        // be caught on that path too.
        rig.sprites.DrawSprite(0, s, 0, 0, 255);
        EXPECT_EQ(s, before) << c.what;
    }
}

TEST(DrawSprite, IndicesOutsideTheStoreDrawNothing) {
    ViewRig rig;
    MakeObjects(rig.project, {Bmp4(8, 8, Pattern)});
    Surface s(8, 8);
    const Surface before = s;
    // The store holds one sprite, so 1 is the first index past its end.
    for (int index : {-1, 1, 70000}) rig.sprites.DrawSprite(index, s, 0, 0, 1);
    EXPECT_EQ(s, before);
}

}  // namespace
}  // namespace qnm::test
