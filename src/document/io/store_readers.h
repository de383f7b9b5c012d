#pragma once
// Readers of the four project files into new stores. Nothing here touches the open project:
// a reader either hands back a complete store whose header and blocks agree, or shows its
// message and hands back nothing. Sizes are checked before anything is allocated.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/model/map_grid.h"
#include "document/model/object_store.h"
#include "document/model/records.h"
#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

struct MapStore {
    MapHeader header;  // its width and height are the grid's
    MapGrid cells;
    uint64_t missing = 0;  // bytes the file lacked (they read as zero)
    uint64_t extra = 0;    // bytes the file held past what its header announces
};
struct TileStore {
    TileSetHeader header;
    std::vector<uint8_t> pixels;
    uint64_t missing = 0;
    uint64_t extra = 0;
};
struct ObjectsRead {
    ObjectStore objects;      // every object found and decoded
    bool unreadable = false;  // the file is there but could not be read: keep it
};
struct GroupStore {
    GroupHeader header;
    std::vector<GroupRecord> records;
    std::vector<GroupCell> cells;
    bool unreadable = false;
};

// Each reader comes in two forms: one opens path, the other reads a file already opened for
// it (null when it could not be, openError then saying why), path then only naming it in
// messages. keepAs is where the next save keeps the file when it can't be read whole ("" when
// it isn't kept); the first form keeps it beside the file path leads to.
//
// A name that is there but is no regular file (a folder, a FIFO, a device) is "%s\nInvalid
// File"; one that can't be opened otherwise is "File %s not found".

// A map file (".qnm"). Messages: "File %s not found", "%s\nInvalid File" (also for a width or
// height of 0: such a map has no cells to keep), "Can't allocate %s", "Can't read file %s".
// Cells the file lacks stay zero, after the warning "%s\nThe file ends N bytes early; the
// missing part is empty."; a header announcing more than 16 times the data the file holds is
// refused as "%s\nInvalid File" before anything is allocated. Bytes past the announced data
// are not read, after WarnLong.
std::optional<MapStore> ReadMapFile(Files& files, Person& person, const std::string& path);
std::optional<MapStore> ReadMapFile(std::unique_ptr<InFile> file, int openError, Person& person,
                                    const std::string& path, const std::string& keepAs);
// The bytes of n whole map cells as a map file holds them, MapCell::kSize each.
using MapCellBytes = std::function<void(const uint8_t* bytes, size_t n)>;
// A map file read without keeping its cells: the checks and messages of ReadMapFile (but for
// an allocation it never makes), every cell handed to take in order, block by block as it is
// read, a partly present last cell completed with zeros. The store comes back with its
// header, its missing and extra bytes and no cells.
std::optional<MapStore> ReadMapBlocks(std::unique_ptr<InFile> file, int openError, Person& person,
                                      const std::string& path, const std::string& keepAs, const MapCellBytes& take);
// A project tile file (".qnt"), with the same messages and rules.
std::optional<TileStore> ReadTileFile(Files& files, Person& person, const std::string& path);
std::optional<TileStore> ReadTileFile(std::unique_ptr<InFile> file, int openError, Person& person,
                                      const std::string& path, const std::string& keepAs);
// An objects file (".qno"). On any failure the message is shown and the store comes back in
// its reset state (count 0, no block). A file that is there but can't be read comes back
// marked unreadable when keepAs names where it will be kept, and its message then gets the
// line "The next save keeps it as %s".
ObjectsRead ReadObjectsFile(Files& files, Person& person, const std::string& path);
ObjectsRead ReadObjectsFile(std::unique_ptr<InFile> file, int openError, Person& person, const std::string& path,
                            const std::string& keepAs);
// A groups file (".qng"), likewise.
GroupStore ReadGroupsFile(Files& files, Person& person, const std::string& path);
GroupStore ReadGroupsFile(std::unique_ptr<InFile> file, int openError, Person& person, const std::string& path,
                          const std::string& keepAs);

// The message for a file that could not be opened for reading: invalid (a format with one
// "%s", the path) when the name is there but is no regular file, else "File %s not found".
std::string NotOpenedText(const std::string& path, int openError, const char* invalid = "%s\nInvalid File");

// The warning "%s\nThe file holds N bytes more than its header announces; they will be kept
// in %s when the project is next saved." (caption "Warning", warning icon).
void WarnLong(Person& person, const std::string& path, uint64_t extra, const std::string& keepAs);

// Reads up to n bytes in chunks; the count read, or nothing when a read failed.
std::optional<uint64_t> ReadBlock(InFile& file, uint8_t* data, uint64_t n);

// True when a header announces more than 16 times the data its file holds: no file of ours
// is cut that much, and a few kilobytes must not make the program allocate (and later draw)
// gigabytes. A shorter shortfall loads with the rest empty, and says so with WarnShort.
bool AnnouncesTooMuch(uint64_t announced, uint64_t fileSize, uint64_t headerSize);
// The warning "%s\nThe file ends N bytes early; the missing part is empty." (caption
// "Warning", warning icon).
void WarnShort(Person& person, const std::string& path, uint64_t missing);

// Reads the n bytes a header announced into data: how many the file lacked (they stay as they
// were, after WarnShort), or nothing after "Can't read file %s" when a read failed.
std::optional<uint64_t> ReadAnnounced(InFile& file, Person& person, const std::string& path, uint8_t* data, uint64_t n);

// Size of count items of itemSize bytes, or nothing when it does not fit in 64 bits.
std::optional<uint64_t> BlockBytes(uint64_t count, uint64_t itemSize);

}  // namespace qnm
