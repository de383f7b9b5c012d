#pragma once
// The object store: whole 16-colour BMP files kept back to back in one block, saved byte for
// byte, with the count of the header before them. Each object is found (by walking the size
// fields) and decoded once, when it comes in: the store is built from a block (a load, New, an
// import) or an object is appended, taken out or put back (the library's commands and their
// undo and redo). Whoever draws or exports an object reads what is kept here.
//
// A block walks cleanly when its count entries, each with a size field of 6 or more, lie one
// after another and end exactly at its end: every file the readers accept, and every edit of
// one, does. Any other block is kept exactly as given too, its objects found as far as the
// walk reaches (an entry whose size field passes the end is cut there, the ones after it are
// not held).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <vector>

#include "document/model/object_picture.h"
#include "document/model/records.h"

namespace qnm {

// A byte range inside the object block.
struct ObjectSpan {
    size_t offset = 0;
    size_t size = 0;  // the entry's size field, cut at the end of the block
    friend bool operator==(const ObjectSpan&, const ObjectSpan&) = default;
};
std::ostream& operator<<(std::ostream& os, const ObjectSpan& s);

class ObjectStore {
public:
    // No store: a header of zeros and no block (no project open).
    ObjectStore() = default;
    // The store of header.count objects in block, each found and decoded now. An object
    // whose picture can't be allocated is held without one (ObjectFault::NoMemory); a
    // failure to allocate the store's own list throws std::bad_alloc.
    ObjectStore(const ObjectHeader& header, std::vector<uint8_t> block);

    const ObjectHeader& Header() const { return header_; }
    uint16_t Count() const { return header_.count; }
    // The block as it is saved.
    const std::vector<uint8_t>& Block() const { return block_; }

    // Where object index starts in the block, or nothing (negative, not below the count, or
    // the walk of size fields does not reach it).
    std::optional<size_t> Offset(int index) const;
    // The object's bytes as far as the block holds them; nothing as for Offset.
    std::optional<ObjectSpan> Span(int index) const;
    // The decoded picture of object index; null for an index the store does not hold or
    // whose bytes do not decode (Fault says why).
    const ObjectPicture* Picture(int index) const;
    // Why object index has no picture; ObjectFault::None when it has one or is not held.
    ObjectFault Fault(int index) const;
    // The widest and the tallest picture, in pixels (0 without one): how far a sprite can
    // reach beyond its cell.
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }

    // The bytes the store holds in memory: its block, its list and the decoded pictures.
    uint64_t MemoryBytes() const;

    // The edits of the library's commands. Each changes the block and the count as said and
    // finds and decodes only what it brings in. A failed allocation throws std::bad_alloc
    // with the store unchanged.

    // Appends file as the last object (the caller keeps the count below 65535).
    void Append(const std::vector<uint8_t>& file);
    // Takes the last `length` bytes off the block as the last object (the undo of Append of a
    // file that long) and gives them back.
    std::vector<uint8_t> RemoveLast(size_t length);
    // Takes object index (held by the store) out of the block and gives its bytes back.
    std::vector<uint8_t> Remove(int index);
    // Puts file back into the block at offset as object index (the undo of Remove, with the
    // offset the object had).
    void Insert(int index, size_t offset, const std::vector<uint8_t>& file);

private:
    struct Entry {
        ObjectSpan span;
        ObjectFault fault = ObjectFault::None;
        ObjectPicture picture;  // empty unless fault is None
    };

    // The entry of the bytes at span of block_, decoded.
    Entry Parse(const ObjectSpan& span) const;
    // Finds and decodes every object of the block afresh.
    void ParseAll();
    // Whether the entries walk the block cleanly (see above).
    bool WalksCleanly() const;
    // The store that holds block and count instead, parsed afresh, swapped in: the path of
    // every edit of a block that does not walk cleanly.
    void Rebuild(uint16_t count, std::vector<uint8_t> block);
    void MeasurePictures();

    ObjectHeader header_;
    std::vector<uint8_t> block_;
    std::vector<Entry> entries_;  // the objects the walk reaches, in index order
    bool clean_ = true;
    int maxWidth_ = 0;
    int maxHeight_ = 0;
};

// Checks that an object block of count entries walks by its size fields to exactly `size`
// bytes or less; the length the walk ends at, or nothing when an entry's size field lies
// outside the block, is below 6, or carries the walk past the end.
std::optional<size_t> WalkObjects(const uint8_t* data, size_t size, unsigned count);

}  // namespace qnm
