/*
 * Finds objects and groups inside packed blocks and swaps whole stores at a time. An entry's
 * position comes from adding up the sizes of those before it, with the block's bounds checked. The
 * replace functions take their blocks by value and move them in; the resets go through them, while
 * Close clears the stores itself.
 */
#include "document/project.h"

#include "platform/bytes.h"

namespace qnm {

std::string Project::WindowTitle() const {
    if (titleName.empty()) return "QNM";
    return "QNM - " + titleName + (modified.IsModified() ? " *" : "");
}

void Project::PublishNamed() const {
    Change change;
    change.saved = true;
    changes.Publish(change);
}

void Project::PublishOpened() const {
    Change change;
    change.opened = true;
    changes.Publish(change);
}

// Adds up the size field at byte 2 of each earlier object: after objects of 100 and 50 bytes,
// object 2 starts at 150.
std::optional<size_t> Project::ObjectOffset(int index) const {
    if (index < 0 || index >= int(objectHeader.count)) return std::nullopt;
    size_t pos = 0;
    const size_t end = objectData.size();
    for (int i = 0; i < index; ++i) {
        if (pos + 6 > end) return std::nullopt;
        pos += GetLE32(objectData.data() + pos + 2);
        if (pos > end) return std::nullopt;
    }
    if (pos >= end) return std::nullopt;
    return pos;
}

std::optional<ObjectSpan> Project::GetObject(int index) const {
    auto pos = ObjectOffset(index);
    if (!pos) return std::nullopt;
    const size_t left = objectData.size() - *pos;
    // With fewer than 6 bytes left the size field can't be read whole, so the object is whatever
    // remains; a field of 100 with 40 bytes left is cut to 40.
    size_t size = left >= 6 ? size_t(GetLE32(objectData.data() + *pos + 2)) : left;
    if (size > left) size = left;
    return ObjectSpan{*pos, size};
}

std::optional<size_t> Project::FirstGroupCell(unsigned index) const {
    if (groupSubData.empty() || index >= groupHeader.count || index >= groupData.size()) return std::nullopt;
    uint64_t start = 0;
    // Widened to 64 bits before multiplying, so the product isn't cut to a narrower type. Groups
    // of 2 x 3 and 4 x 1 cells put group 1 at cell 6, and the block must hold 10.
    for (unsigned j = 0; j < index; ++j) start += uint64_t(groupData[j].width) * groupData[j].height;
    const uint64_t cells = uint64_t(groupData[index].width) * groupData[index].height;
    if (start + cells > groupSubData.size()) return std::nullopt;
    return size_t(start);
}

void Project::ReplaceMap(const MapHeader& header, std::vector<MapCell> cells) {
    mapHeader = header;
    mapData = std::move(cells);
}

void Project::ReplaceTiles(const TileSetHeader& header, std::vector<uint8_t> pixels) {
    tileHeader = header;
    tileData = std::move(pixels);
    // Kept apart from the pixels, so a tile set with no tiles still counts as an open project.
    tileDataPresent_ = true;
}

void Project::ReplaceObjects(const ObjectHeader& header, std::vector<uint8_t> data) {
    objectHeader = header;
    objectData = std::move(data);
}

void Project::ReplaceGroups(const GroupHeader& header, std::vector<GroupRecord> records,
                            std::vector<GroupCell> cells) {
    groupHeader = header;
    groupData = std::move(records);
    groupSubData = std::move(cells);
}

void Project::ResetObjects() { ReplaceObjects(NewCountHeader("QNO"), {}); }

void Project::ResetGroups() { ReplaceGroups(NewCountHeader("QNG"), {}, {}); }

void Project::Close() {
    mapHeader = {};
    mapData.clear();
    tileHeader = {};
    tileData.clear();
    tileDataPresent_ = false;
    hasFiles = false;
    objectHeader = {};
    objectData.clear();
    groupHeader = {};
    groupData.clear();
    groupSubData.clear();
    modified.MarkOpened(true);
}

MapHeader Project::NewMapHeader(uint32_t width, uint32_t height) {
    MapHeader h;
    h.magic = Magic::Make("QNM");
    h.width = width;
    h.height = height;
    return h;
}

TileSetHeader Project::NewTileHeader() {
    TileSetHeader h;
    h.magic = Magic::Make("QNT");
    return h;
}

CountHeader Project::NewCountHeader(const char* magic) {
    CountHeader h;
    h.magic = Magic::Make(magic);
    return h;
}

std::optional<size_t> WalkObjects(const uint8_t* data, size_t size, unsigned count) {
    size_t pos = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (pos + 6 > size) return std::nullopt;
        const uint32_t len = GetLE32(data + pos + 2);
        // A length of 0 would hold the walk in place. The subtraction can't wrap, since the test
        // above keeps pos below size.
        if (len < 6 || len > size - pos) return std::nullopt;
        pos += len;
    }
    return pos;
}

}  // namespace qnm
