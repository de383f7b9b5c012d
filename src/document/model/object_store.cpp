/*
 * Keeps a block of BMP files laid end to end together with a list of entries, each holding one
 * object's span, decoded picture or fault. The size field inside each object leads to the next, so
 * ParseAll finds the entries by walking the block. clean_ records whether that walk covers the
 * block exactly. If it does, Append, RemoveLast, Remove and Insert can adjust the list in place
 * and keep the other pictures; otherwise, or when the edit does not fall on whole objects, they go
 * through Rebuild, which parses everything again.
 */
#include "document/model/object_store.h"

#include <algorithm>
#include <utility>

#include "platform/bytes.h"

namespace qnm {
namespace {

// The size field of the entry at pos; pos + 6 must lie inside the block.
size_t SizeField(const uint8_t* block, size_t pos) { return GetLE32(block + pos + 2); }

// Whether file is one object that steps exactly over itself: a size field of 6 or more that
// is its length. Such a file keeps a block that walks cleanly walking cleanly.
bool SelfContained(const std::vector<uint8_t>& file) {
    // The length is tested first because the size field occupies bytes 2 to 5.
    return file.size() >= 6 && SizeField(file.data(), 0) == file.size();
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const ObjectSpan& s) {
    return os << "ObjectSpan{offset=" << s.offset << " size=" << s.size << "}";
}

ObjectStore::ObjectStore(const ObjectHeader& header, std::vector<uint8_t> block)
    : header_(header), block_(std::move(block)) {
    ParseAll();
}

// An object that can't be decoded still gets an entry with its fault, so the indices of later
// objects do not shift.
ObjectStore::Entry ObjectStore::Parse(const ObjectSpan& span) const {
    Entry e;
    e.span = span;
    e.fault = DecodeObjectBmp(std::span<const uint8_t>(block_).subspan(span.offset, span.size), e.picture);
    return e;
}

// There may be fewer entries than header_.count when the block ends early. With a count of 3 and
// size fields of 246 in a block of 500 bytes, the spans are 0 + 246, 246 + 246 and 492 + 8, the
// last one cut to what is left.
void ObjectStore::ParseAll() {
    entries_.clear();
    entries_.reserve(header_.count);
    const size_t end = block_.size();
    size_t pos = 0;
    for (unsigned i = 0; i < header_.count; ++i) {
        if (i > 0) {
            // The size field of the entry before steps to this one.
            const size_t before = entries_.back().span.offset;
            // Without a whole size field in the entry before, there is no way to find the next
            // one.
            if (before + 6 > end) break;
            pos = before + SizeField(block_.data(), before);
            if (pos > end) break;
        }
        if (pos >= end) break;
        const size_t left = end - pos;
        // Fewer than 6 bytes hold no size field, so the entry takes them all.
        const size_t size = left >= 6 ? std::min(SizeField(block_.data(), pos), left) : left;
        entries_.push_back(Parse({pos, size}));
    }
    clean_ = WalksCleanly();
    MeasurePictures();
}

// True only when each of the header_.count objects has a usable size and the last ends at the end
// of the block. The spans then tile the block without gaps or overlaps, which the in-place edits
// rely on.
bool ObjectStore::WalksCleanly() const {
    const std::optional<size_t> end = WalkObjects(block_.data(), block_.size(), header_.count);
    return end && *end == block_.size();
}

// The new store is parsed in full before it replaces this one, so an exception while parsing
// leaves the old contents. It decodes every picture again, which the in-place paths avoid.
void ObjectStore::Rebuild(uint16_t count, std::vector<uint8_t> block) {
    ObjectHeader header = header_;
    header.count = count;
    *this = ObjectStore(header, std::move(block));
}

// Goes over all entries because a removal may have taken the largest picture; an added one only
// needs comparing with the maxima. Pictures that failed to decode are 0 x 0 and do not count.
void ObjectStore::MeasurePictures() {
    maxWidth_ = maxHeight_ = 0;
    for (const Entry& e : entries_) {
        maxWidth_ = std::max(maxWidth_, e.picture.width);
        maxHeight_ = std::max(maxHeight_, e.picture.height);
    }
}

std::optional<size_t> ObjectStore::Offset(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return std::nullopt;
    return entries_[size_t(index)].span.offset;
}

std::optional<ObjectSpan> ObjectStore::Span(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return std::nullopt;
    return entries_[size_t(index)].span;
}

// The pointer leads into entries_, so it must not be kept across a call that adds or removes
// objects.
const ObjectPicture* ObjectStore::Picture(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return nullptr;
    const Entry& e = entries_[size_t(index)];
    return e.fault == ObjectFault::None ? &e.picture : nullptr;
}

// An index without an entry also gives None, so None alone does not mean there is a picture;
// Picture tells that.
ObjectFault ObjectStore::Fault(int index) const {
    if (index < 0 || size_t(index) >= entries_.size()) return ObjectFault::None;
    return entries_[size_t(index)].fault;
}

uint64_t ObjectStore::MemoryBytes() const {
    uint64_t bytes = block_.capacity() + entries_.capacity() * sizeof(Entry);
    for (const Entry& e : entries_) bytes += e.picture.pixels.capacity() * sizeof(uint32_t);
    return bytes;
}

void ObjectStore::Append(const std::vector<uint8_t>& file) {
    // In a block that does not walk cleanly, added bytes may change where the walk finds objects,
    // and a file with a wrong size field would mislead later steps. Both cases need a fresh parse.
    if (!clean_ || !SelfContained(file)) {
        std::vector<uint8_t> block;
        block.reserve(block_.size() + file.size());
        block.insert(block.end(), block_.begin(), block_.end());
        block.insert(block.end(), file.begin(), file.end());
        Rebuild(uint16_t(header_.count + 1), std::move(block));
        return;
    }
    Entry e;
    // Taken before the block grows, while its size is still the offset of the new object.
    e.span = {block_.size(), file.size()};
    e.fault = DecodeObjectBmp(file, e.picture);
    // Room for the entry is made before the block changes: if this throws, the block and the list
    // still agree.
    entries_.reserve(entries_.size() + 1);
    block_.insert(block_.end(), file.begin(), file.end());
    // Nothing below allocates: the store changes whole or not at all.
    entries_.push_back(std::move(e));
    ++header_.count;
    maxWidth_ = std::max(maxWidth_, entries_.back().picture.width);
    maxHeight_ = std::max(maxHeight_, entries_.back().picture.height);
}

// Cuts length bytes, at most the whole block, off the end and returns them. In a clean block of
// three 246-byte objects, a length of 246 gives offset 492, the start of the last entry, and the
// entry is simply dropped. A length of 100 gives 638, inside that object, so the rest is parsed
// again with a count of 2.
std::vector<uint8_t> ObjectStore::RemoveLast(size_t length) {
    length = std::min(length, block_.size());
    const size_t offset = block_.size() - length;
    std::vector<uint8_t> bytes(block_.begin() + std::ptrdiff_t(offset), block_.end());
    const bool whole = clean_ && !entries_.empty() && entries_.back().span.offset == offset &&
                       entries_.back().span.size == length;
    if (!whole) {
        Rebuild(uint16_t(header_.count - 1),
                std::vector<uint8_t>(block_.begin(), block_.begin() + std::ptrdiff_t(offset)));
        return bytes;
    }
    block_.resize(offset);
    block_.shrink_to_fit();
    entries_.pop_back();
    --header_.count;
    MeasurePictures();
    return bytes;
}

// index must belong to an existing entry, as it is used directly. The bytes are copied out before
// the erase, which ends the use of both iterators.
std::vector<uint8_t> ObjectStore::Remove(int index) {
    const ObjectSpan span = entries_[size_t(index)].span;
    const auto first = block_.begin() + std::ptrdiff_t(span.offset);
    const auto last = first + std::ptrdiff_t(span.size);
    std::vector<uint8_t> bytes(first, last);
    // Spans in such a block may be cut short or overlap, so shifting the later offsets would not
    // be enough.
    if (!clean_) {
        std::vector<uint8_t> block;
        block.reserve(block_.size() - span.size);
        block.insert(block.end(), block_.begin(), first);
        block.insert(block.end(), last, block_.end());
        Rebuild(uint16_t(header_.count - 1), std::move(block));
        return bytes;
    }
    // The objects after it keep their bytes and their pictures, one object size earlier.
    block_.erase(first, last);
    block_.shrink_to_fit();
    entries_.erase(entries_.begin() + index);
    // With three objects of 246 bytes, removing index 0 turns the offsets 246 and 492 into 0 and
    // 246.
    for (size_t i = size_t(index); i < entries_.size(); ++i) entries_[i].span.offset -= span.size;
    --header_.count;
    MeasurePictures();
    return bytes;
}

// Puts file at a byte offset as object index. Given the index, span offset and bytes of an earlier
// Remove on a clean store, it restores the block: with object 1 of three 246-byte objects taken
// out, offset 246 is where entry 1 now starts, so the in-place path is taken and that entry moves
// to 492.
void ObjectStore::Insert(int index, size_t offset, const std::vector<uint8_t>& file) {
    offset = std::min(offset, block_.size());
    // The offset must be where entry index starts now, or the end of the block when index is one
    // past the last entry.
    const bool atBoundary = index >= 0 && size_t(index) <= entries_.size() &&
                            offset == (size_t(index) < entries_.size() ? entries_[size_t(index)].span.offset
                                                                       : block_.size());
    if (!clean_ || !atBoundary || !SelfContained(file)) {
        std::vector<uint8_t> block;
        block.reserve(block_.size() + file.size());
        block.insert(block.end(), block_.begin(), block_.begin() + std::ptrdiff_t(offset));
        block.insert(block.end(), file.begin(), file.end());
        block.insert(block.end(), block_.begin() + std::ptrdiff_t(offset), block_.end());
        Rebuild(uint16_t(header_.count + 1), std::move(block));
        return;
    }
    Entry e;
    e.span = {offset, file.size()};
    e.fault = DecodeObjectBmp(file, e.picture);
    entries_.reserve(entries_.size() + 1);
    block_.insert(block_.begin() + std::ptrdiff_t(offset), file.begin(), file.end());
    // Nothing below allocates: the store changes whole or not at all.
    entries_.insert(entries_.begin() + index, std::move(e));
    // Starts after the new entry, whose own offset is already right.
    for (size_t i = size_t(index) + 1; i < entries_.size(); ++i) entries_[i].span.offset += file.size();
    ++header_.count;
    maxWidth_ = std::max(maxWidth_, entries_[size_t(index)].picture.width);
    maxHeight_ = std::max(maxHeight_, entries_[size_t(index)].picture.height);
}

// Steps through count objects by their size fields and gives the offset just past the last, so
// three objects of 246 bytes give 738 and a count of 0 gives 0. Bytes left over are accepted here;
// WalksCleanly compares the result with the block's size.
std::optional<size_t> WalkObjects(const uint8_t* data, size_t size, unsigned count) {
    size_t pos = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (pos + 6 > size) return std::nullopt;
        const uint32_t len = GetLE32(data + pos + 2);
        // A length below 6 would not even step over its own size field. pos never passes size, so
        // the subtraction can't wrap.
        if (len < 6 || len > size - pos) return std::nullopt;
        pos += len;
    }
    return pos;
}

}  // namespace qnm
