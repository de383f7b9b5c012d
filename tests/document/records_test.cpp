/*
 * Checks that a magic matches only with its closing NUL, and that map cells and headers survive
 * the trip through their byte form.
 */
#include <gtest/gtest.h>

#include "document/model/default_objects.h"
#include "document/model/project.h"
#include "platform/bytes.h"

namespace qnm {
namespace {

TEST(Records, MagicNeedsTheNulAfterTheLetters) {
    Magic m = Magic::Make("QNM");
    EXPECT_TRUE(m.Matches("QNM"));
    EXPECT_FALSE(m.Matches("QNT"));
    // The letters still agree, so only the fourth byte can fail the match.
    m.text[3] = 'X';
    EXPECT_FALSE(m.Matches("QNM"));
}

TEST(Records, MapCellFieldsAreLittleEndianInOrder) {
    // Every byte differs, so swapped fields or byte order would show.
    MapCell c{0x0102, 0x0304, 0x0506, 0x0708, 0x090A0B0C, 0x0D0E0F10};
    uint8_t b[16];
    c.Write(b);
    const uint8_t want[16] = {2, 1, 4, 3, 6, 5, 8, 7, 0x0C, 0x0B, 0x0A, 0x09, 0x10, 0x0F, 0x0E, 0x0D};
    EXPECT_EQ(0, std::memcmp(b, want, 16));
    MapCell back;
    back.Read(b);
    EXPECT_EQ(back, c);
}

TEST(Records, HeadersKeepReservedBytes) {
    uint8_t raw[20];
    for (int i = 0; i < 20; ++i) raw[i] = uint8_t(i + 1);
    MapHeader h;
    h.Read(raw);
    uint8_t out[20];
    h.Write(out);
    EXPECT_EQ(0, std::memcmp(raw, out, 20));
    // Bytes 8 to 11 hold 9, 10, 11, 12, lowest first.
    EXPECT_EQ(h.width, 0x0C0B0A09u);
}

}  // namespace
}  // namespace qnm
