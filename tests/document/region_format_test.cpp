// The clipboard's own form of a region: what is written reads back the same for every kind,
// the fields a kind does not carry come back 0, and bytes that are not such a region (cut
// short, too long, a wrong header, sizes that promise more than they hold, tiles out of order
// or naming colours that are not there) are refused without allocating what they announce.

#include "document/io/region_format.h"

#include <gtest/gtest.h>

#include "platform/bytes.h"

namespace qnm::test {
namespace {

Region Sample(RegionKind kind) {
    Region r;
    r.kind = kind;
    r.width = 5;
    r.height = 3;
    r.mask = CellSet(5, 3);
    r.mask.SetRect({0, 0, 4, 2}, true);
    r.mask.Set(4, 2, true);
    for (uint32_t i = 0; i < 15; ++i)
        r.cells.push_back(MapCell{uint16_t(i % 3), uint16_t(i % 4), uint16_t(i), uint16_t(0x0105 * (i % 3)),
                                  0x80000001u * (i + 1) + 7, 9});
    for (uint16_t t : {1, 2}) {
        RegionTile tile;
        tile.index = t;
        for (size_t p = 0; p < 64; ++p) tile.pixels[p] = uint8_t(16 * t + p % 5);
        for (uint8_t p : tile.pixels) {
            r.entries[p] = true;
            r.palette[size_t(p) * 3] = uint8_t(p * 3);
            r.palette[size_t(p) * 3 + 1] = uint8_t(255 - p);
            r.palette[size_t(p) * 3 + 2] = uint8_t(p ^ 0x5A);
        }
        r.tiles.push_back(tile);
    }
    return r;
}

TEST(RegionFormat, EveryKindReadsBackWithOnlyTheFieldsItCarries) {
    for (RegionKind kind : {RegionKind::Tiles, RegionKind::Sprites, RegionKind::AllLayers, RegionKind::Values}) {
        const Region r = Sample(kind);
        const std::vector<uint8_t> bytes = EncodeRegion(r);
        // The layers' kinds stay version 1, which copies of the editor from before values read.
        ASSERT_GE(bytes.size(), 6u);
        EXPECT_EQ(bytes[4], kind == RegionKind::Values ? 2 : 1) << KindName(kind);
        EXPECT_EQ(bytes[5], uint8_t(kind));
        const std::optional<Region> back = DecodeRegion(bytes);
        ASSERT_TRUE(back) << KindName(kind);
        EXPECT_EQ(back->kind, kind);
        EXPECT_EQ(back->width, 5u);
        EXPECT_EQ(back->height, 3u);
        EXPECT_EQ(back->mask, r.mask);
        // Values show no tiles: none travel with them.
        const bool values = kind == RegionKind::Values;
        EXPECT_EQ(back->tiles, values ? std::vector<RegionTile>{} : r.tiles);
        EXPECT_EQ(back->entries, values ? std::bitset<256>{} : r.entries);
        if (!values) {
            EXPECT_EQ(back->palette, r.palette);
        }
        for (size_t i = 0; i < 15; ++i) {
            const MapCell& c = back->cells[i];
            const MapCell& w = r.cells[i];
            EXPECT_EQ(c.flags, values ? w.flags : 0u);
            EXPECT_EQ(c.specials, 0u);
            switch (kind) {
                case RegionKind::Tiles: EXPECT_EQ(c, (MapCell{w.fieldB, 0, 0, uint16_t(w.prop & 0xFF), 0, 0})); break;
                case RegionKind::Sprites: EXPECT_EQ(c, (MapCell{0, 0, w.sprite, 0, 0, 0})); break;
                case RegionKind::AllLayers: EXPECT_EQ(c, (MapCell{w.fieldB, w.fieldA, w.sprite, w.prop, 0, 0})); break;
                case RegionKind::Values: EXPECT_EQ(c, (MapCell{0, 0, 0, 0, w.flags, 0})); break;
            }
        }
    }
}

TEST(RegionFormat, BytesThatAreNotARegionAreRefused) {
    const std::vector<uint8_t> good = EncodeRegion(Sample(RegionKind::AllLayers));
    ASSERT_TRUE(DecodeRegion(good));
    // Every length short of the whole, and one byte more.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(DecodeRegion(std::span<const uint8_t>(good.data(), n))) << n;
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRegion(longer));

    const size_t tiles = 52 + 2 + 15 * 8;  // where the first tile's index lies
    const struct {
        const char* what;
        size_t at;
        uint32_t value;
        int width;  // bytes written: 1 or 4
    } cases[] = {
        {"magic", 3, 'X', 1},
        {"version", 4, 2, 1},
        {"kind 0", 5, 0, 1},
        {"kind 4", 5, 4, 1},
        {"no columns", 8, 0, 4},
        {"no rows", 12, 0, 4},
        {"more cells than a map holds", 8, 1u << 23, 4},
        {"cells beyond the bytes", 8, 4096, 4},
        {"more tiles than a tile set holds", 16, 65537, 4},
        {"tiles beyond the bytes", 16, 3, 4},
        {"tiles out of order", tiles + 66, 1, 1},
        {"a pixel naming an entry without colour", tiles + 2, 200, 1},
        {"an entry named without its colour", 20 + 31, 0x80, 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = good;
        if (c.width == 4) PutLE32(bad.data() + c.at, c.value);
        else bad[c.at] = uint8_t(c.value);
        EXPECT_FALSE(DecodeRegion(bad)) << c.what;
    }
}

// A values region, byte for byte: version 2, kind 4, no tiles and no entries, each cell's
// 32-bit value little-endian after the mask; the numbers come back to the bit.
TEST(RegionFormat, ValuesTravelAsVersionTwoWithFourBytesACell) {
    Region r;
    r.kind = RegionKind::Values;
    r.width = 3;
    r.height = 1;
    r.mask = CellSet(3, 1);
    r.mask.Set(0, 0, true);
    r.mask.Set(2, 0, true);
    r.cells = {MapCell{0, 0, 0, 0, 0xFFFFFFFFu, 0}, MapCell{0, 0, 0, 0, 5, 0}, MapCell{0, 0, 0, 0, 0x12345678u, 0}};
    std::vector<uint8_t> want(52, 0);
    want[0] = 'Q', want[1] = 'N', want[2] = 'M', want[3] = 'R', want[4] = 2, want[5] = 4;
    want[8] = 3, want[12] = 1;
    want.push_back(0b101);  // the mask
    for (uint8_t b : {0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0, 0x78, 0x56, 0x34, 0x12}) want.push_back(b);
    EXPECT_EQ(EncodeRegion(r), want);
    const std::optional<Region> back = DecodeRegion(want);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->cells, r.cells);
    EXPECT_EQ(back->mask, r.mask);

    // Cut short or one byte long; a kind that is not its version's; tiles or colours that
    // values never carry.
    for (size_t n = 0; n < want.size(); ++n) ASSERT_FALSE(DecodeRegion(std::span<const uint8_t>(want.data(), n))) << n;
    std::vector<uint8_t> longer = want;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRegion(longer));
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"values as version 1", 4, 1},
        {"version 3", 4, 3},
        {"tiles in version 2", 5, 1},
        {"all layers in version 2", 5, 3},
        {"kind 5", 5, 5},
        {"a tile", 16, 1},
        {"an entry", 20, 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bad = want;
        bad[c.at] = c.value;
        EXPECT_FALSE(DecodeRegion(bad)) << c.what;
    }
}

}  // namespace
}  // namespace qnm::test
