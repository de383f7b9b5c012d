// Metatile blocks: mirroring a block, blocks kept once in the order of first use across both
// planes, mirrored blocks shared only when asked, and block maps laid out in rows or columns.

#include "export/metatile_blocks.h"

#include <gtest/gtest.h>

namespace qnm::test {
namespace {

using Words = std::vector<uint16_t>;

TEST(MirrorBlock, ColumnsOrRowsReverseAndEachWordsFlipBitToggles) {
    // 0x2001 | H flip = 0x2801; word 0 stays 0 whatever the mirroring.
    const Words block = {0x2001, 0x0002, 0x0000, 0x9803};
    const struct {
        uint16_t mirror;
        Words out;
    } cases[] = {
        {0, block},
        {kBlockMirrorH, {0x0802, 0x2801, 0x9003, 0x0000}},
        {kBlockMirrorV, {0x0000, 0x8803, 0x3001, 0x1002}},
        {kBlockMirrorH | kBlockMirrorV, {0x8003, 0x0000, 0x1802, 0x3801}},
    };
    for (const auto& c : cases) EXPECT_EQ(MirrorBlock(block, 2, c.mirror), c.out) << c.mirror;
    // A 4 x 4 block: row 0 reversed into row 0 for H, into row 3 for V.
    Words big(16);
    for (size_t i = 0; i < 16; ++i) big[i] = uint16_t(i + 1);
    const Words h = MirrorBlock(big, 4, kBlockMirrorH), v = MirrorBlock(big, 4, kBlockMirrorV);
    EXPECT_EQ(Words(h.begin(), h.begin() + 4), (Words{0x0804, 0x0803, 0x0802, 0x0801}));
    EXPECT_EQ(Words(v.begin() + 12, v.end()), (Words{0x1001, 0x1002, 0x1003, 0x1004}));
}

TEST(BlockTable, BlocksAreKeptOnceInTheOrderOfFirstUseAcrossBothPlanes) {
    // Plane B: blocks X, Y; plane A: Z, X. 2 x 2 blocks on a 4 x 2 plane.
    const Words b = {1, 2, 5, 6,  //
                     3, 4, 7, 8};
    const Words a = {9, 9, 1, 2,  //
                     9, 9, 3, 4};
    BlockTable table(2, false);
    EXPECT_EQ(table.Add({&b, 4, 2}, false), (Words{0, 1}));
    EXPECT_EQ(table.Add({&a, 4, 2}, false), (Words{2, 0}));
    EXPECT_EQ(table.Count(), 3u);
    EXPECT_EQ(table.Words(), (Words{1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9, 9}));
    EXPECT_EQ(table.Encode(), (std::vector<uint8_t>{0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8,  //
                                                    0, 9, 0, 9, 0, 9, 0, 9}));
}

TEST(BlockTable, MirroredBlocksAreSharedOnlyWithFlips) {
    // Block X, then X mirrored left-right, top-bottom and both, on an 8 x 2 plane.
    const Words x = {0x0001, 0x0002, 0x0003, 0x0000};
    Words plane(16);
    const uint16_t mirrors[4] = {0, kBlockMirrorH, kBlockMirrorV, kBlockMirrorH | kBlockMirrorV};
    for (int k = 0; k < 4; ++k) {
        const Words m = MirrorBlock(x, 2, mirrors[k]);
        for (int y = 0; y < 2; ++y)
            for (int c = 0; c < 2; ++c) plane[size_t(y * 8 + 2 * k + c)] = m[size_t(y * 2 + c)];
    }
    BlockTable exact(2, false);
    EXPECT_EQ(exact.Add({&plane, 8, 2}, false), (Words{0, 1, 2, 3}));
    BlockTable flips(2, true);
    EXPECT_EQ(flips.Add({&plane, 8, 2}, false),
              (Words{0, kBlockMirrorH, kBlockMirrorV, uint16_t(kBlockMirrorH | kBlockMirrorV)}));
    EXPECT_EQ(flips.Count(), 1u);
    EXPECT_EQ(flips.Words(), x);
}

TEST(BlockTable, APlaneNotAMultipleIsPaddedWithWordZeroAndColumnsComeFirstWhenAsked) {
    // 3 x 3 cells in 2 x 2 blocks: four positions, the last column and row padded.
    const Words p = {1, 2, 3,  //
                     4, 5, 6,  //
                     7, 8, 9};
    BlockTable rows(2, false);
    EXPECT_EQ(rows.Add({&p, 3, 3}, false), (Words{0, 1, 2, 3}));
    EXPECT_EQ(rows.Words(), (Words{1, 2, 4, 5, 3, 0, 6, 0, 7, 8, 0, 0, 9, 0, 0, 0}));
    BlockTable columns(2, false);
    // Blocks numbered in rows of positions all the same; the map lists (0,0), (0,1), (1,0), (1,1).
    EXPECT_EQ(columns.Add({&p, 3, 3}, true), (Words{0, 2, 1, 3}));
    EXPECT_EQ(columns.Words(), rows.Words());
}

TEST(BlockTable, BlocksPastTheLimitAreCountedOnceButNotKept) {
    // 16400 distinct blocks, then ten of those past the limit again and one of them mirrored:
    // a row of 2 x 2 blocks, each block's top row naming it.
    const auto blockOf = [](uint32_t k) { return Words{uint16_t(1 + k % 2000), uint16_t(1 + k / 2000), 0, 0}; };
    std::vector<Words> blocks;
    for (uint32_t k = 0; k < 16400; ++k) blocks.push_back(blockOf(k));
    for (uint32_t k = 16390; k < 16400; ++k) blocks.push_back(blockOf(k));
    blocks.push_back(MirrorBlock(blockOf(16395), 2, kBlockMirrorH));
    Words plane(blocks.size() * 4);
    const size_t w = blocks.size() * 2;
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t i = 0; i < 4; ++i) plane[(i / 2) * w + b * 2 + i % 2] = blocks[b][i];
    for (bool flips : {false, true}) {
        BlockTable table(2, flips);
        const Words map = table.Add({&plane, uint32_t(w), 2}, false);
        EXPECT_EQ(table.Count(), kBlockLimit);
        EXPECT_EQ(table.Words().size(), kBlockLimit * 4);
        // The mirrored one is a block of its own unless flips are shared.
        EXPECT_EQ(table.Total(), flips ? 16400u : 16401u);
        EXPECT_EQ(map[kBlockLimit - 1], kBlockLimit - 1);
    }
}

}  // namespace
}  // namespace qnm::test
