#pragma once
// The four stores of the open project (map, tile set, objects, groups) and the current-project
// state that goes with them. Every other subsystem reads these; the replace functions below
// are the only way a whole store changes, so a header and its blocks always agree. The map
// and the object store are types that keep that agreement themselves (MapGrid, ObjectStore).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/model/block_limit.h"
#include "document/model/change_feed.h"
#include "document/model/map_grid.h"
#include "document/model/modified_state.h"
#include "document/model/object_store.h"
#include "document/model/records.h"

namespace qnm {

class Project {
public:
    // --- map store ---
    // The map's cells; their width and height are the map header's.
    MapGrid mapData;
    // The map file's header: the fields it was read or made with, and the grid's width and
    // height, so the two never disagree.
    MapHeader mapHeader() const {
        MapHeader h = mapRecord_;
        h.width = mapData.Width();
        h.height = mapData.Height();
        return h;
    }

    // --- tile set store ---
    TileSetHeader tileHeader;
    std::vector<uint8_t> tileData;  // count x width x height palette indices

    // --- object store ---
    // The objects' header and block (whole BMP files back to back), each object found and
    // decoded once.
    ObjectStore objects;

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

    // Index of group index's first cell in groupSubData, or nothing (no cells, not below the
    // count, or the group's cells are not all inside the block).
    std::optional<size_t> FirstGroupCell(unsigned index) const;

    // Cell (x, y) of the map; the caller tests the bounds (InMap).
    MapCell& Cell(uint32_t x, uint32_t y) { return mapData.At(x, y); }
    const MapCell& Cell(uint32_t x, uint32_t y) const { return mapData.At(x, y); }
    bool InMap(int64_t x, int64_t y) const { return mapData.Contains(x, y); }

    // Whole-store replacement. Each takes a header and blocks that agree; the map's width and
    // height are the grid's, whatever header says.
    void ReplaceMap(const MapHeader& header, MapGrid cells);
    void ReplaceTiles(const TileSetHeader& header, std::vector<uint8_t> pixels);
    // The object store of header.count objects in data, each found and decoded now.
    void ReplaceObjects(const ObjectHeader& header, std::vector<uint8_t> data);
    void ReplaceObjects(ObjectStore store);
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
    // The map header's own fields; its width and height are those of mapData.
    MapHeader mapRecord_;
    bool tileDataPresent_ = false;
};

}  // namespace qnm
