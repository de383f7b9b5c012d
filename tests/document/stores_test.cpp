/*
 * Checks how a Project finds objects and group cells by index, and checks the bytes of the
 * built-in default objects. The lookup tests pass a header with a count and a hand-built block to
 * ReplaceObjects or ReplaceGroups, then read positions back, including indices out of range and a
 * size field that lies. The default-object tests compare header fields at fixed offsets, then
 * compare the pixels with pictures drawn as text.
 */
#include <gtest/gtest.h>

#include "document/model/default_objects.h"
#include "document/model/project.h"
#include "platform/bytes.h"

namespace qnm {
namespace {

// Makes just enough of an object for the size walk: the marker, then its own length in bytes 2 to
// 5, with fill everywhere else. The size must be at least 6, or these writes run past the vector.
std::vector<uint8_t> Entry(uint32_t size, uint8_t fill) {
    std::vector<uint8_t> e(size, fill);
    e[0] = 'B';
    e[1] = 'M';
    PutLE32(e.data() + 2, size);
    return e;
}

TEST(Lookups, NothingIsFoundWithoutAProject) {
    Project p;
    EXPECT_FALSE(p.IsOpen());
    for (int i : {-1, 0, 1, 100}) EXPECT_FALSE(p.objects.Offset(i)) << i;
    for (unsigned i : {0u, 1u, 100u}) EXPECT_FALSE(p.FirstGroupCell(i)) << i;
}

TEST(Lookups, ObjectWalkFollowsTheSizeFields) {
    Project p;
    std::vector<uint8_t> block;
    for (uint32_t size : {10u, 20u, 7u}) {
        auto e = Entry(size, uint8_t(size));
        block.insert(block.end(), e.begin(), e.end());
    }
    ObjectHeader h = Project::NewCountHeader("QNO");
    h.count = 3;
    p.ReplaceObjects(h, block);
    EXPECT_EQ(p.objects.Offset(0), 0u);
    // Each offset is the sum of the sizes before it: 0, then 10, then 10 + 20 = 30. The last
    // entry's 7 bytes end the block at 37.
    EXPECT_EQ(p.objects.Offset(1), 10u);
    EXPECT_EQ(p.objects.Offset(2), 30u);
    EXPECT_FALSE(p.objects.Offset(-1));
    EXPECT_FALSE(p.objects.Offset(3));
    EXPECT_EQ(p.objects.Span(2)->size, 7u);
}

TEST(Lookups, AnEntryThatWalksPastTheEndHidesEveryLaterObject) {
    Project p;
    auto block = Entry(10, 1);
    PutLE32(block.data() + 2, 1000);  // claims far more than the block holds
    auto second = Entry(10, 2);
    block.insert(block.end(), second.begin(), second.end());
    ObjectHeader h = Project::NewCountHeader("QNO");
    h.count = 3;
    p.ReplaceObjects(h, block);
    EXPECT_EQ(p.objects.Offset(0), 0u);
    EXPECT_EQ(p.objects.Span(0)->size, 20u);  // cut at the end of the block
    // Following the first size field leads to byte 1000 of a 20-byte block. The second entry is
    // intact at byte 10, but only the size before it could lead there.
    EXPECT_FALSE(p.objects.Offset(1));
    EXPECT_FALSE(p.objects.Offset(2));
}

TEST(Lookups, GroupCellsStartAfterTheEarlierGroups) {
    Project p;
    GroupHeader h = Project::NewCountHeader("QNG");
    h.count = 3;
    // The groups take 2 x 3 = 6, 1 x 1 = 1 and 4 x 2 = 8 cells, so they start at 0, 6 and 6 + 1 =
    // 7.
    p.ReplaceGroups(h, {GroupRecord{2, 3, 0}, GroupRecord{1, 1, 0}, GroupRecord{4, 2, 0}},
                    std::vector<GroupCell>(6 + 1 + 8));
    EXPECT_EQ(p.FirstGroupCell(0), 0u);
    EXPECT_EQ(p.FirstGroupCell(1), 6u);
    EXPECT_EQ(p.FirstGroupCell(2), 7u);
    EXPECT_FALSE(p.FirstGroupCell(3));
    // A count of 0 finds nothing even with cells present.
    h.count = 0;
    p.ReplaceGroups(h, {}, std::vector<GroupCell>(4));
    EXPECT_FALSE(p.FirstGroupCell(0));
}

// Pixel (x, y) of a 16 x 16, 4-bit default object (rows stored bottom first, left pixel high).
int ObjectPixel(const std::vector<uint8_t>& bmp, int x, int y) {
    // A row is 16 pixels at two per byte, so 8 bytes, and the pixels begin at byte 118. Pixel (0,
    // 0) is in byte 118 + 15 * 8 = 238, and (15, 0) is in byte 245, the last one.
    uint8_t b = bmp[size_t(118 + (15 - y) * 8 + x / 2)];
    return x % 2 ? (b & 0x0F) : (b >> 4);
}

TEST(DefaultObjects, HeadersAreByteExact) {
    const auto all = DefaultObjects();
    // Three objects of 246 bytes: 14 + 40 bytes of headers, 16 colours of 4 bytes and 16 rows of
    // 8. The size checks are ASSERTs because the reads below would otherwise leave the vectors.
    ASSERT_EQ(all.size(), 738u);
    for (int i = 0; i < 3; ++i) {
        const auto o = DefaultObject(i);
        ASSERT_EQ(o.size(), 246u);
        EXPECT_TRUE(std::equal(o.begin(), o.end(), all.begin() + 246 * i));
        EXPECT_EQ(o[0], 'B');
        EXPECT_EQ(o[1], 'M');
        EXPECT_EQ(GetLE32(&o[2]), 246u);
        EXPECT_EQ(GetLE32(&o[6]), 0u);
        EXPECT_EQ(GetLE32(&o[10]), 118u);
        EXPECT_EQ(GetLE32(&o[14]), 40u);
        EXPECT_EQ(GetLE32(&o[18]), 16u);
        EXPECT_EQ(GetLE32(&o[22]), 16u);
        EXPECT_EQ(GetLE16(&o[26]), 1u);
        EXPECT_EQ(GetLE16(&o[28]), 4u);
        EXPECT_EQ(GetLE32(&o[30]), 0u);
        EXPECT_EQ(GetLE32(&o[34]), 128u);
        EXPECT_EQ(GetLE32(&o[38]), i == 0 ? 3780u : 0u);
        EXPECT_EQ(GetLE32(&o[42]), i == 0 ? 3780u : 0u);
        // Object 0 differs from the others in its resolution and colour-count fields. In a 4-bit
        // bitmap a colour count of 0 means the full 16, so both forms describe the same table
        // size.
        EXPECT_EQ(GetLE32(&o[46]), i == 0 ? 0u : 16u);
        EXPECT_EQ(GetLE32(&o[50]), 0u);
        // Colour table: silver is entry 8, stored blue, green, red, 0.
        EXPECT_EQ(o[54 + 32], 192);
        EXPECT_EQ(o[54 + 33], 192);
        EXPECT_EQ(o[54 + 34], 192);
        EXPECT_EQ(o[54 + 35], 0);
        EXPECT_EQ(o[54 + 4 * 9 + 2], 255);  // red's red byte
        EXPECT_EQ(o[54 + 4 * 9 + 0], 0);
    }
}

// The three pictures as drawn: '#' black (0), '.' cyan (14), 'r' red (9).
const char* const kPictures[3][16] = {
    {"################", "#r............r#", "#.r..........r.#", "#..r........r..#", "#...r......r...#",
     "#....r....r....#", "#.....r..r.....#", "#......rr......#", "#......rr......#", "#.....r..r.....#",
     "#....r....r....#", "#...r......r...#", "#..r........r..#", "#.r..........r.#", "#r............r#",
     "################"},
    {"################", "#..............#", "#..............#", "#.....####.....#", "#....#....#....#",
     "#....#....#....#", "#....#....#....#", "#....#....#....#", "#....#....#....#", "#....#....#....#",
     "#....#....#....#", "#....#....#....#", "#.....####.....#", "#..............#", "#..............#",
     "################"},
    {"################", "#..............#", "#..............#", "#.......#......#", "#......##......#",
     "#.....#.#......#", "#.......#......#", "#.......#......#", "#.......#......#", "#.......#......#",
     "#.......#......#", "#.......#......#", "#.......#......#", "#..............#", "#..............#",
     "################"},
};

TEST(DefaultObjects, PicturesAreTheCrossAndTheTwoDigits) {
    for (int i = 0; i < 3; ++i) {
        const auto bmp = DefaultObject(i);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Pictures are indexed row first with the top row at 0; ObjectPixel does the
                // bottom-first flip.
                const char c = kPictures[i][y][x];
                const int want = c == '#' ? 0 : c == 'r' ? 9 : 14;
                EXPECT_EQ(ObjectPixel(bmp, x, y), want) << "object " << i << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace qnm
