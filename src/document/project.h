#pragma once
// The four stores of the open project (map, tile set, objects, groups) and the current-project
// state that goes with them. Every other subsystem reads these; the replace functions below
// are the only way a whole store changes, so a header and its blocks always agree.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/change_feed.h"
#include "document/modified_state.h"
#include "document/records.h"

namespace qnm {

// Largest data block any reader or operation will allocate: 256 MiB, which still holds a
// 4096 x 4096 map.
constexpr uint64_t kMaxBlockBytes = uint64_t(256) << 20;

// A byte range inside objectData.
struct ObjectSpan {
    size_t offset = 0;
    size_t size = 0;  // the entry's size field, cut at the end of the block
};

class Project {
public:
    // --- map store ---
    MapHeader mapHeader;
    std::vector<MapCell> mapData;  // width x height cells, row-major

    // --- tile set store ---
    TileSetHeader tileHeader;
    std::vector<uint8_t> tileData;  // count x width x height palette indices

    // --- object store ---
    ObjectHeader objectHeader;
    std::vector<uint8_t> objectData;  // whole BMP files back to back

    // --- group store ---
    GroupHeader groupHeader;
    std::vector<GroupRecord> groupData;
    std::vector<GroupCell> groupSubData;  // all groups' cells in group order

    // The project's path without extension; "noname" at start-up.
    std::string mapName = "noname";
    // The name the window title shows ("QNM - %s"); empty before a project is open, when the
    // title is "QNM" alone.
    std::string titleName;
    // Whether the stores hold changes the files do not.
    ModifiedState modified;
    // Whether mapName names files the stores were read from or written to (a load or a save),
    // so that Save writes there; a new or imported project has none until Save As.
    bool hasFiles = false;
    // Every change of the stores and of the editing state, for whoever shows the project.
    ChangeFeed changes;
    // Publishes that the project was saved or took a new name (its title and Save follow).
    void PublishNamed() const;
    // Publishes that all four stores were replaced together (a load, New, an import): whoever
    // shows the project starts afresh on it.
    void PublishOpened() const;

    // The window title: "QNM" before a project is open, "QNM - %s" with titleName after,
    // "QNM - %s *" while modified.
    std::string WindowTitle() const;

    // A project is open exactly when the tile set block is present.
    bool IsOpen() const { return tileDataPresent_; }

    // Start of object index in objectData, or nothing (negative, not below the count, or the
    // walk of size fields leaves the block).
    std::optional<size_t> ObjectOffset(int index) const;
    // The object's bytes as far as the block holds them; nothing as for ObjectOffset.
    std::optional<ObjectSpan> GetObject(int index) const;
    // Index of group index's first cell in groupSubData, or nothing (no cells, not below the
    // count, or the group's cells are not all inside the block).
    std::optional<size_t> FirstGroupCell(unsigned index) const;

    // Cell (x, y); the caller tests the bounds.
    MapCell& Cell(uint32_t x, uint32_t y) { return mapData[size_t(x) + size_t(y) * mapHeader.width]; }
    const MapCell& Cell(uint32_t x, uint32_t y) const {
        return mapData[size_t(x) + size_t(y) * mapHeader.width];
    }
    bool InMap(int64_t x, int64_t y) const {
        return x >= 0 && y >= 0 && x < int64_t(mapHeader.width) && y < int64_t(mapHeader.height);
    }

    // Whole-store replacement. Each takes a header and blocks that agree.
    void ReplaceMap(const MapHeader& header, std::vector<MapCell> cells);
    void ReplaceTiles(const TileSetHeader& header, std::vector<uint8_t> pixels);
    void ReplaceObjects(const ObjectHeader& header, std::vector<uint8_t> data);
    void ReplaceGroups(const GroupHeader& header, std::vector<GroupRecord> records, std::vector<GroupCell> cells);
    // The reset states: a fresh header with the magic, version 3 and count 0, blocks released.
    void ResetObjects();
    void ResetGroups();
    // Back to the start-up state: headers zero, blocks absent, no project open, nothing
    // modified.
    void Close();

    static MapHeader NewMapHeader(uint32_t width, uint32_t height);
    static TileSetHeader NewTileHeader();
    static CountHeader NewCountHeader(const char* magic);

private:
    bool tileDataPresent_ = false;
};

// Checks that an object block of count entries walks by its size fields to exactly `size`
// bytes or less; the length the walk ends at, or nothing when an entry's size field lies
// outside the block, is below 6, or carries the walk past the end.
std::optional<size_t> WalkObjects(const uint8_t* data, size_t size, unsigned count);

}  // namespace qnm
