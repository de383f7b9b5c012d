/*
 * Replaces, resets and closes the project's stores, and answers questions that need several of
 * their fields. The Replace functions swap a header and its blocks together but publish nothing;
 * telling the listeners is a separate call, PublishOpened or PublishNamed, for when the stores are
 * in their final state.
 */
#include "document/model/project.h"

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

// Groups have no stored offsets, so the start is the sum of the areas before it: after groups of 2
// x 3 and 4 x 1 cells, group 2 starts at 10. The test against groupData.size() keeps the loop
// inside the records when the header counts more of them.
std::optional<size_t> Project::FirstGroupCell(unsigned index) const {
    if (groupSubData.empty() || index >= groupHeader.count || index >= groupData.size()) return std::nullopt;
    uint64_t start = 0;
    for (unsigned j = 0; j < index; ++j) start += uint64_t(groupData[j].width) * groupData[j].height;
    const uint64_t cells = uint64_t(groupData[index].width) * groupData[index].height;
    if (start + cells > groupSubData.size()) return std::nullopt;
    return size_t(start);
}

void Project::ReplaceMap(const MapHeader& header, MapGrid cells) {
    mapRecord_ = header;
    mapData = std::move(cells);
}

void Project::ReplaceTiles(const TileSetHeader& header, std::vector<uint8_t> pixels) {
    tileHeader = header;
    tileData = std::move(pixels);
    // Set even when pixels is empty, so a tile set without tiles still counts as an open project.
    tileDataPresent_ = true;
}

void Project::ReplaceObjects(const ObjectHeader& header, std::vector<uint8_t> data) {
    // The new store is complete before the assignment, so a std::bad_alloc while building it
    // leaves the old objects in place.
    objects = ObjectStore(header, std::move(data));
}

void Project::ReplaceObjects(ObjectStore store) { objects = std::move(store); }

void Project::ReplaceGroups(const GroupHeader& header, std::vector<GroupRecord> records,
                            std::vector<GroupCell> cells) {
    groupHeader = header;
    groupData = std::move(records);
    groupSubData = std::move(cells);
}

// Unlike Close, which leaves a header of zeros, this leaves one that Matches("QNO") accepts.
void Project::ResetObjects() { ReplaceObjects(NewCountHeader("QNO"), {}); }

void Project::ResetGroups() { ReplaceGroups(NewCountHeader("QNG"), {}, {}); }

void Project::Close() {
    mapRecord_ = {};
    mapData = MapGrid();
    tileHeader = {};
    tileData.clear();
    tileDataPresent_ = false;
    hasFiles = false;
    objects = ObjectStore();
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

}  // namespace qnm
