/*
 * Cuts planes of name-table words into square blocks, keeps each distinct block once and describes
 * a plane as block numbers with mirroring bits. Adding a plane builds one block per position and
 * looks it up by its exact words, then by its mirror images when flips are shared, before storing
 * it as new. The stored blocks and their index are shared by successive planes, so the order of
 * adding them decides the numbering. Check the total after the last plane and before using the
 * maps.
 */
#include "export/metatile_blocks.h"

#include <algorithm>

#include "platform/bytes.h"

namespace qnm {
namespace {

// The name-table word's own flip bits.
constexpr uint16_t kWordFlipH = 0x0800;
constexpr uint16_t kWordFlipV = 0x1000;

}  // namespace

std::vector<uint16_t> MirrorBlock(const std::vector<uint16_t>& block, int n, uint16_t mirror) {
    std::vector<uint16_t> out(block.size());
    const uint16_t toggle = uint16_t(((mirror & kBlockMirrorH) ? kWordFlipH : 0) | ((mirror & kBlockMirrorV) ? kWordFlipV : 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int sx = (mirror & kBlockMirrorH) ? n - 1 - x : x;
            const int sy = (mirror & kBlockMirrorV) ? n - 1 - y : y;
            const uint16_t w = block[size_t(sy * n + sx)];
            // With n 2, the block 1, 2, 3, 4 mirrored left-right becomes 0x0802, 0x0801, 0x0804,
            // 0x0803.
            out[size_t(y * n + x)] = w == 0 ? 0 : uint16_t(w ^ toggle);
        }
    return out;
}

namespace {

// FNV-1a over the words: blocks are 4 or 16 words.
uint64_t Fnv(const std::vector<uint16_t>& v) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint16_t w : v) {
        h = (h ^ (w & 0xFF)) * 0x100000001b3ull;
        h = (h ^ (w >> 8)) * 0x100000001b3ull;
    }
    return h;
}

}  // namespace

size_t BlockTable::Hash::operator()(const std::vector<uint16_t>& v) const { return size_t(Fnv(v)); }

// The smallest hash of the four orientations stands for them all, so a block and its mirror image
// past the limit count as one.
uint64_t BlockTable::Fingerprint(const std::vector<uint16_t>& block) const {
    uint64_t f = Fnv(block);
    if (flips_)
        for (uint16_t m : {kBlockMirrorH, kBlockMirrorV, uint16_t(kBlockMirrorH | kBlockMirrorV)})
            f = std::min(f, Fnv(MirrorBlock(block, n_, m)));
    return f;
}

size_t BlockTable::Total() const {
    // Sorted in a copy, since unique only drops neighbouring repeats and this method must leave
    // the table as it is.
    std::vector<uint64_t> distinct = beyond_;
    std::sort(distinct.begin(), distinct.end());
    return Count() + size_t(std::unique(distinct.begin(), distinct.end()) - distinct.begin());
}

uint32_t BlockTable::Place(const std::vector<uint16_t>& block) {
    // The unmirrored match is tried first, so a block that equals its own mirror image gets a word
    // without mirroring bits.
    if (auto it = index_.find(block); it != index_.end()) return it->second;
    if (flips_) {
        // The position shows a kept block mirrored by m when mirroring it by m gives that
        // block: each mirroring undoes itself, and the two commute.
        for (uint16_t m : {kBlockMirrorH, kBlockMirrorV, uint16_t(kBlockMirrorH | kBlockMirrorV)})
            if (auto it = index_.find(MirrorBlock(block, n_, m)); it != index_.end()) return it->second | m;
    }
    // The highest number kept is 16383, or 0x3FFF, which leaves bits 14 and 15 free for mirroring:
    // block 5 seen left-right is 0x4005. Past the limit the 0 returned is only a filler, though it
    // reads as block 0.
    if (Count() >= kBlockLimit) {
        beyond_.push_back(Fingerprint(block));
        return 0;
    }
    const uint32_t index = uint32_t(Count());
    blocks_.insert(blocks_.end(), block.begin(), block.end());
    index_.emplace(block, index);
    return index;
}

std::vector<uint16_t> BlockTable::Add(const PlaneWords& plane, bool columns) {
    const uint32_t across = BlocksAcross(plane.width, n_), down = BlocksAcross(plane.height, n_);
    // Placed row by row of positions (the order of first use), laid out as asked.
    std::vector<uint16_t> map(size_t(across) * down);
    std::vector<uint16_t> block(size_t(n_ * n_));
    const std::vector<uint16_t>& words = *plane.words;
    for (uint32_t by = 0; by < down; ++by)
        for (uint32_t bx = 0; bx < across; ++bx) {
            for (int y = 0; y < n_; ++y)
                for (int x = 0; x < n_; ++x) {
                    const uint32_t cx = bx * uint32_t(n_) + uint32_t(x), cy = by * uint32_t(n_) + uint32_t(y);
                    block[size_t(y * n_ + x)] =
                        cx < plane.width && cy < plane.height ? words[size_t(cy) * plane.width + cx] : 0;
                }
            // Only the slot depends on columns; the walk does not, so both layouts give the blocks
            // the same numbers.
            map[columns ? size_t(bx) * down + by : size_t(by) * across + bx] = uint16_t(Place(block));
        }
    return map;
}

std::vector<uint8_t> BlockTable::Encode() const {
    std::vector<uint8_t> out;
    out.reserve(blocks_.size() * 2);
    for (uint16_t w : blocks_) AppendBE16(out, w);
    return out;
}

}  // namespace qnm
