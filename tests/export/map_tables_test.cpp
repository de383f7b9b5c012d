// The collision table and the object list: bytes per value and their order, objects sorted by
// x then y with their pixel positions, and the limits of a u16 list.

#include "export/map_tables.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"

namespace qnm::test {
namespace {

using Bytes = std::vector<uint8_t>;

// A 3 x 2 map whose cell (x, y) has flags 0xA1B2C300 + x + 16 y and specials 0x01020304 * (x + 1).
MapGrid ValueMap() {
    MapGrid map = *MapGrid::Make(3, 2);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) {
            // The sum x + 16 * y is at most 0x12, so it stays within the low byte and 0xC3 above
            // it is the same in each cell. Cell (2, 1) gets 0xA1B2C312, which 8 bits cut to 12 and
            // 16 bits to C3 12.
            map.At(x, y).flags = 0xA1B2C300u + x + 16 * y;
            // The factor is at most 3, so no byte carries into the next: x = 2 gives 0x0306090C.
            // All four bytes differ, which makes a wrong byte order show. The row does not enter,
            // so both rows hold equal specials.
            map.At(x, y).specials = 0x01020304u * (x + 1);
        }
    return map;
}

TEST(EncodeCollision, EachWidthKeepsTheLowBitsBigEndianInTheMapsOrder) {
    const MapGrid map = ValueMap();
    const struct {
        CollisionSource source;
        int bits;
        PlaneOrder order;
        Bytes bytes;
    } cases[] = {
        {CollisionSource::Flags, 8, PlaneOrder::Rows, {0x00, 0x01, 0x02, 0x10, 0x11, 0x12}},
        {CollisionSource::Flags, 8, PlaneOrder::Columns, {0x00, 0x10, 0x01, 0x11, 0x02, 0x12}},
        {CollisionSource::Flags, 16, PlaneOrder::Rows,
         {0xC3, 0x00, 0xC3, 0x01, 0xC3, 0x02, 0xC3, 0x10, 0xC3, 0x11, 0xC3, 0x12}},
        {CollisionSource::Specials, 32, PlaneOrder::Columns,
         {0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0x02, 0x04, 0x06, 0x08,
          0x02, 0x04, 0x06, 0x08, 0x03, 0x06, 0x09, 0x0C, 0x03, 0x06, 0x09, 0x0C}},
        {CollisionSource::Specials, 8, PlaneOrder::Rows, {0x04, 0x08, 0x0C, 0x04, 0x08, 0x0C}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bits " << c.bits);
        EXPECT_EQ(EncodeCollision(map, {c.source, c.bits}, c.order), c.bytes);
    }
}

TEST(EncodeObjectList, CountThenPositionsInPixelsSortedByXThenY) {
    MapGrid map = *MapGrid::Make(4, 3);
    // The cells are set out of order, and a scan along the rows would meet (2, 0) first, so the
    // expected list depends on the sort by x.
    map.At(2, 0).sprite = 7;
    map.At(0, 2).sprite = 0xBEEF;
    map.At(2, 1).sprite = 1;
    map.At(0, 1).sprite = 3;
    std::string why;
    size_t count = 0;
    const auto list = EncodeObjectList(map, 8, &why, &count);
    ASSERT_TRUE(list) << why;
    EXPECT_EQ(count, 4u);
    // An entry is six bytes, three big-endian u16 values: x and y as cell times 8, then the sprite
    // unchanged. Cell (0, 2) gives 0, 16, 0xBEEF.
    EXPECT_EQ(*list, (Bytes{0, 4,                                 // count
                            0, 0, 0, 8, 0, 3,                     // (0, 1)
                            0, 0, 0, 16, 0xBE, 0xEF,              // (0, 2)
                            0, 16, 0, 0, 0, 7,                    // (2, 0)
                            0, 16, 0, 8, 0, 1}));                 // (2, 1)
    // A map without objects still gives a list, holding just a zero count. The count argument may
    // be left out.
    const auto none = EncodeObjectList(*MapGrid::Make(2, 2), 8, &why);
    ASSERT_TRUE(none);
    EXPECT_EQ(*none, (Bytes{0, 0}));
}

TEST(EncodeObjectList, APositionPastTheLimitIsRefusedNamingIt) {
    // Cell 8191 starts at 65528 pixels, the last a u16 holds; cell 8192 at 65536.
    MapGrid wide = *MapGrid::Make(8193, 1);
    wide.At(8191, 0).sprite = 1;
    std::string why;
    ASSERT_TRUE(EncodeObjectList(wide, 8, &why));
    // The object at cell 8191 stays and was accepted above, so the refusal comes from this one
    // alone.
    wide.At(8192, 0).sprite = 2;
    EXPECT_FALSE(EncodeObjectList(wide, 8, &why));
    EXPECT_EQ(why, "The object at cell 8192, 0 lies at x 65536 pixels; an object list holds positions up to 65535");
    MapGrid tall = *MapGrid::Make(1, 8193);
    tall.At(0, 8192).sprite = 2;
    EXPECT_FALSE(EncodeObjectList(tall, 8, &why));
    EXPECT_EQ(why, "The object at cell 0, 8192 lies at y 65536 pixels; an object list holds positions up to 65535");
}

TEST(EncodeObjectList, MoreObjectsThanACountHoldsAreRefused) {
    // 256 * 257 is 65792 cells, 257 more than a u16 counts. The furthest position is 2048 pixels,
    // so only the count can cause the refusal.
    MapGrid map = *MapGrid::Make(256, 257);
    for (size_t i = 0; i < map.size(); ++i) map[i].sprite = 1;
    std::string why;
    EXPECT_FALSE(EncodeObjectList(map, 8, &why));
    EXPECT_EQ(why, "65792 objects; an object list holds at most 65535");
    map[0].sprite = 0;
    // With cell 0 this clears 257 objects, leaving exactly 65535, the largest count accepted.
    for (size_t i = 1; i <= 256; ++i) map[i].sprite = 0;
    const auto full = EncodeObjectList(map, 8, &why);
    ASSERT_TRUE(full) << why;
    EXPECT_EQ(GetBE16(full->data()), 65535);
    EXPECT_EQ(full->size(), 2u + 6 * 65535);
}

}  // namespace
}  // namespace qnm::test
