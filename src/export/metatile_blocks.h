#pragma once
// Metatile blocks: a game keeps a level as a table of 16 x 16 or 32 x 32 pixel blocks of
// name-table words and a block map naming one block per position, far smaller than a name
// table per cell once the level repeats itself. The blocks are cut from the very words the
// name tables hold (same VRAM layout), kept once each, and, when asked, shared with their
// mirror images: a block mirrored left-right has its columns reversed and each word's
// horizontal-flip bit toggled (top-bottom likewise with rows and the vertical-flip bit); the
// empty word 0 stays 0.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qnm {

// Block numbers a block-map word holds (bits 0-13).
constexpr size_t kBlockLimit = 16384;
// The mirroring bits of a block-map word.
constexpr uint16_t kBlockMirrorH = 0x4000;
constexpr uint16_t kBlockMirrorV = 0x8000;

// One plane's name-table words, row by row, and its size in cells.
struct PlaneWords {
    const std::vector<uint16_t>* words = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Block words mirrored left-right (kBlockMirrorH) and/or top-bottom (kBlockMirrorV); n the
// block's side in cells.
std::vector<uint16_t> MirrorBlock(const std::vector<uint16_t>& block, int n, uint16_t mirror);

// The blocks of several planes, cut and kept in the order the planes are added.
class BlockTable {
public:
    // n is 2 or 4 cells; flips shares blocks equal under mirroring.
    BlockTable(int n, bool flips) : n_(n), flips_(flips) {}

    // Cuts plane into n x n blocks (the cells past its edge, up to a whole block, are word 0),
    // adds the blocks not yet kept, and returns one block-map word per block position, rows
    // of positions (or columns first when columns is set). The words are whole only while
    // Total() stays within kBlockLimit: past it a new block is not kept, only counted (by an
    // 8-byte fingerprint, so a map of millions of distinct blocks needs no more memory than
    // its name tables), so that a refusal can say how many there are.
    std::vector<uint16_t> Add(const PlaneWords& plane, bool columns);

    int Side() const { return n_; }
    // The blocks kept.
    size_t Count() const { return blocks_.size() / size_t(n_ * n_); }
    // The distinct blocks of every plane added: Count() and those past the limit.
    size_t Total() const;
    // Every block's n x n words, row by row, block after block, big-endian.
    std::vector<uint8_t> Encode() const;
    // The blocks' words as kept, n x n a block.
    const std::vector<uint16_t>& Words() const { return blocks_; }

private:
    struct Hash {
        size_t operator()(const std::vector<uint16_t>& v) const;
    };
    // The block-map word of block (its index and mirroring), kept now if it is new.
    uint32_t Place(const std::vector<uint16_t>& block);

    // The fingerprint of block, the same for its mirror images when flips are shared.
    uint64_t Fingerprint(const std::vector<uint16_t>& block) const;

    int n_;
    bool flips_;
    std::vector<uint64_t> beyond_;  // fingerprints of the blocks past the limit, with repeats
    std::vector<uint16_t> blocks_;
    std::unordered_map<std::vector<uint16_t>, uint32_t, Hash> index_;
};

// Blocks across of a plane of width cells (the last one padded).
inline uint32_t BlocksAcross(uint32_t cells, int n) { return (cells + uint32_t(n) - 1) / uint32_t(n); }

}  // namespace qnm
