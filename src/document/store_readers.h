#pragma once
// Readers of the four project files into new stores. Nothing here touches the open project:
// a reader either hands back a complete store whose header and blocks agree, or shows its
// message and hands back nothing. Sizes are checked before anything is allocated.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/records.h"
#include "platform/files.h"
#include "platform/port.h"

namespace qnm {

struct MapStore {
    MapHeader header;
    std::vector<MapCell> cells;
};
struct TileStore {
    TileSetHeader header;
    std::vector<uint8_t> pixels;
};
struct ObjectStore {
    ObjectHeader header;
    std::vector<uint8_t> data;
};
struct GroupStore {
    GroupHeader header;
    std::vector<GroupRecord> records;
    std::vector<GroupCell> cells;
};

// Each reader comes in two forms: one opens path, the other reads a file already opened for
// it (null when it could not be), path then only naming it in messages.

// A map file (".qnm"). Messages: "File %s not found", "%s\nInvalid File", "Can't allocate %s",
// "Can't read file %s". Cells the file lacks stay zero.
std::optional<MapStore> ReadMapFile(Files& files, Port& port, const std::string& path);
std::optional<MapStore> ReadMapFile(std::unique_ptr<InFile> file, Port& port, const std::string& path);
// A project tile file (".qnt"), with the same four messages.
std::optional<TileStore> ReadTileFile(Files& files, Port& port, const std::string& path);
std::optional<TileStore> ReadTileFile(std::unique_ptr<InFile> file, Port& port, const std::string& path);
// An objects file (".qno"). On any failure the message is shown and the store comes back in
// its reset state (count 0, no block).
ObjectStore ReadObjectsFile(Files& files, Port& port, const std::string& path);
ObjectStore ReadObjectsFile(std::unique_ptr<InFile> file, Port& port, const std::string& path);
// A groups file (".qng"), likewise.
GroupStore ReadGroupsFile(Files& files, Port& port, const std::string& path);
GroupStore ReadGroupsFile(std::unique_ptr<InFile> file, Port& port, const std::string& path);

// Reads up to n bytes in chunks; the count read, or nothing when a read failed.
std::optional<uint64_t> ReadBlock(InFile& file, uint8_t* data, uint64_t n);

// Size of count items of itemSize bytes, or nothing when it does not fit in 64 bits.
std::optional<uint64_t> BlockBytes(uint64_t count, uint64_t itemSize);

}  // namespace qnm
