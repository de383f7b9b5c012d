#include "document/io/store_readers.h"

#include <limits>
#include <new>

#include "document/model/project.h"
#include "platform/alloc.h"
#include "platform/file_set.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {
namespace {

constexpr size_t kChunk = size_t(1) << 20;

std::string CantAllocate(uint64_t bytes) {
    return Fmt("Can't allocate %llu", static_cast<unsigned long long>(bytes));
}

// Reads a header of exactly `size` bytes with the given magic at the start of f (null: the
// file could not be opened). Shows the reader's message and returns null on failure.
std::unique_ptr<InFile> CheckHeader(std::unique_ptr<InFile> f, int openError, Person& person, const std::string& path,
                                    uint8_t* header, size_t size, const char* magic, const std::string& keptLine = {}) {
    if (!f) {
        ShowError(person, NotOpenedText(path, openError));
        return nullptr;
    }
    auto n = f->Read(header, size);
    Magic m;
    if (n && *n >= 6) std::memcpy(m.text.data(), header, 4);
    if (!n || *n < size || !m.Matches(magic)) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()) + keptLine);
        return nullptr;
    }
    return f;
}

// The line a failure of a file that is kept rather than overwritten adds.
std::string KeptLine(const std::string& keepAs) {
    return keepAs.empty() ? std::string() : Fmt("\nThe next save keeps it as %s", keepAs.c_str());
}

// Where a file the first form of a reader opened is kept by the next save.
std::string KeepBeside(Files& files, const std::string& path) { return KeepNameFor(files, files.Resolve(path)); }

}  // namespace

std::string NotOpenedText(const std::string& path, int openError, const char* invalid) {
    return IsNotRegularFile(openError) ? Fmt(invalid, path.c_str()) : Fmt("File %s not found", path.c_str());
}

void WarnLong(Person& person, const std::string& path, uint64_t extra, const std::string& keepAs) {
    person.MessageBox(Fmt("%s\nThe file holds %llu bytes more than its header announces; they will be kept in %s when "
                          "the project is next saved.",
                          path.c_str(), static_cast<unsigned long long>(extra), keepAs.c_str()),
                      "Warning", Icon::Warning);
}

bool AnnouncesTooMuch(uint64_t announced, uint64_t fileSize, uint64_t headerSize) {
    const uint64_t held = fileSize > headerSize ? fileSize - headerSize : 0;
    return held < announced / 16 + (announced % 16 != 0);
}

void WarnShort(Person& person, const std::string& path, uint64_t missing) {
    person.MessageBox(Fmt("%s\nThe file ends %llu bytes early; the missing part is empty.", path.c_str(),
                          static_cast<unsigned long long>(missing)),
                      "Warning", Icon::Warning);
}

std::optional<uint64_t> ReadAnnounced(InFile& file, Person& person, const std::string& path, uint8_t* data,
                                      uint64_t n) {
    const std::optional<uint64_t> got = ReadBlock(file, data, n);
    if (!got) {
        ShowError(person, Fmt("Can't read file %s", path.c_str()));
        return std::nullopt;
    }
    if (*got < n) WarnShort(person, path, n - *got);
    return n - *got;
}

std::optional<uint64_t> BlockBytes(uint64_t count, uint64_t itemSize) {
    if (itemSize != 0 && count > std::numeric_limits<uint64_t>::max() / itemSize) return std::nullopt;
    return count * itemSize;
}

std::optional<uint64_t> ReadBlock(InFile& file, uint8_t* data, uint64_t n) {
    uint64_t done = 0;
    while (done < n) {
        size_t want = size_t(std::min<uint64_t>(kChunk, n - done));
        auto got = file.Read(data + done, want);
        if (!got) return std::nullopt;
        done += *got;
        if (*got < want) break;
    }
    return done;
}

std::optional<MapStore> ReadMapFile(Files& files, Person& person, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    const int error = files.LastError();
    return ReadMapFile(std::move(f), error, person, path, KeepBeside(files, path));
}

namespace {

// The checks every read of a map file makes before it reads a cell: the header, and the bytes
// of cells it announces; nothing after the message.
std::unique_ptr<InFile> CheckMapFile(std::unique_ptr<InFile> file, int openError, Person& person,
                                     const std::string& path, MapHeader& header, uint64_t& bytes) {
    uint8_t hb[MapHeader::kSize] = {};
    auto f = CheckHeader(std::move(file), openError, person, path, hb, sizeof hb, "QNM");
    if (!f) return nullptr;
    header.Read(hb);
    const uint64_t cells = uint64_t(header.width) * header.height;
    const std::optional<uint64_t> size = BlockBytes(cells, MapCell::kSize);
    // A map without cells would lose every cell of the file at the next save; a header that
    // announces far more than the file holds is damaged, however much it asks for.
    if (!size || cells == 0 || AnnouncesTooMuch(*size, f->Size(), MapHeader::kSize)) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()));
        return nullptr;
    }
    if (*size > kMaxBlockBytes) {
        ShowError(person, CantAllocate(*size));
        return nullptr;
    }
    bytes = *size;
    return f;
}

// Reads the cells a checked header announced, block by block of at most blockBytes, handing
// each block of whole cells to take as the file holds them; a partly present last cell comes
// completed with zeros. Then the bytes past them are told (WarnLong). Fills s.missing and
// s.extra; false after "Can't read file %s".
bool ReadCells(InFile& f, Person& person, const std::string& path, const std::string& keepAs, uint64_t bytes,
               size_t blockBytes, const MapCellBytes& take, MapStore& s) {
    std::vector<uint8_t> buf(std::min<uint64_t>(bytes, blockBytes - blockBytes % MapCell::kSize));
    const uint64_t total = bytes / MapCell::kSize;
    uint64_t cell = 0;
    while (cell < total) {
        const size_t want = size_t(std::min<uint64_t>(buf.size(), (total - cell) * MapCell::kSize));
        auto got = f.Read(buf.data(), want);
        if (!got) {
            ShowError(person, Fmt("Can't read file %s", path.c_str()));
            return false;
        }
        const size_t whole = *got / MapCell::kSize;
        if (whole > 0) take(buf.data(), whole);
        cell += whole;
        if (*got < want) {
            // A partly present last cell keeps the bytes that are there.
            if (*got % MapCell::kSize) {
                uint8_t part[MapCell::kSize] = {};
                std::memcpy(part, buf.data() + whole * MapCell::kSize, *got % MapCell::kSize);
                take(part, 1);
            }
            s.missing = (total - cell) * MapCell::kSize - *got % MapCell::kSize;
            WarnShort(person, path, s.missing);
            break;
        }
    }
    if (f.Size() > MapHeader::kSize + bytes) {
        s.extra = f.Size() - MapHeader::kSize - bytes;
        WarnLong(person, path, s.extra, keepAs);
    }
    return true;
}

}  // namespace

std::optional<MapStore> ReadMapFile(std::unique_ptr<InFile> file, int openError, Person& person,
                                    const std::string& path, const std::string& keepAs) {
    MapStore s;
    uint64_t bytes = 0;
    auto f = CheckMapFile(std::move(file), openError, person, path, s.header, bytes);
    if (!f) return std::nullopt;
    std::optional<MapGrid> grid = MapGrid::Make(s.header.width, s.header.height);
    if (!grid) {
        ShowError(person, CantAllocate(bytes));
        return std::nullopt;
    }
    s.cells = std::move(*grid);
    // Decoded block by block straight into the grid; whatever the file lacks stays zero.
    MapCell* out = s.cells.data();
    const auto decode = [&](const uint8_t* b, size_t n) {
        for (size_t i = 0; i < n; ++i) out[i].Read(b + i * MapCell::kSize);
        out += n;
    };
    if (!ReadCells(*f, person, path, keepAs, bytes, kChunk, decode, s)) return std::nullopt;
    return s;
}

std::optional<MapStore> ReadMapBlocks(std::unique_ptr<InFile> file, int openError, Person& person,
                                      const std::string& path, const std::string& keepAs, const MapCellBytes& take) {
    MapStore s;
    uint64_t bytes = 0;
    auto f = CheckMapFile(std::move(file), openError, person, path, s.header, bytes);
    if (!f) return std::nullopt;
    // Blocks small enough to stay in the cache while they are looked at.
    if (!ReadCells(*f, person, path, keepAs, bytes, kChunk / 4, take, s)) return std::nullopt;
    return s;
}

std::optional<TileStore> ReadTileFile(Files& files, Person& person, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    const int error = files.LastError();
    return ReadTileFile(std::move(f), error, person, path, KeepBeside(files, path));
}

std::optional<TileStore> ReadTileFile(std::unique_ptr<InFile> file, int openError, Person& person,
                                      const std::string& path, const std::string& keepAs) {
    uint8_t hb[TileSetHeader::kSize] = {};
    auto f = CheckHeader(std::move(file), openError, person, path, hb, sizeof hb, "QNT");
    if (!f) return std::nullopt;
    TileStore s;
    s.header.Read(hb);
    const uint64_t bytes = s.header.DataSize();
    if (AnnouncesTooMuch(bytes, f->Size(), TileSetHeader::kSize)) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()));
        return std::nullopt;
    }
    if (bytes > kMaxBlockBytes) {
        ShowError(person, CantAllocate(bytes));
        return std::nullopt;
    }
    if (!TryResize(s.pixels, size_t(bytes))) {
        ShowError(person, CantAllocate(bytes));
        return std::nullopt;
    }
    const std::optional<uint64_t> missing = ReadAnnounced(*f, person, path, s.pixels.data(), bytes);
    if (!missing) return std::nullopt;
    s.missing = *missing;
    if (f->Size() > TileSetHeader::kSize + bytes) {
        s.extra = f->Size() - TileSetHeader::kSize - bytes;
        WarnLong(person, path, s.extra, keepAs);
    }
    return s;
}

ObjectsRead ReadObjectsFile(Files& files, Person& person, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    const int error = files.LastError();
    return ReadObjectsFile(std::move(f), error, person, path, {});
}

ObjectsRead ReadObjectsFile(std::unique_ptr<InFile> file, int openError, Person& person, const std::string& path,
                            const std::string& keepAs) {
    const ObjectHeader resetHeader = Project::NewCountHeader("QNO");
    const std::string kept = KeptLine(keepAs);
    // Past the header check the file is there but can't be read: the store comes back empty
    // and marked, so the next save keeps the file instead of overwriting it.
    auto unreadable = [&] { return ObjectsRead{ObjectStore(resetHeader, {}), !keepAs.empty()}; };
    uint8_t hb[CountHeader::kSize] = {};
    if (!file) {
        ShowError(person, NotOpenedText(path, openError));
        return ObjectsRead{ObjectStore(resetHeader, {}), false};
    }
    auto f = CheckHeader(std::move(file), openError, person, path, hb, sizeof hb, "QNO", kept);
    if (!f) return unreadable();
    ObjectHeader header;
    header.Read(hb);
    const uint64_t bytes = f->Size() - CountHeader::kSize;
    if (bytes > kMaxBlockBytes) {
        ShowError(person, CantAllocate(bytes) + kept);
        return unreadable();
    }
    std::vector<uint8_t> data;
    if (!TryResize(data, size_t(bytes))) {
        ShowError(person, CantAllocate(bytes) + kept);
        return unreadable();
    }
    auto got = ReadBlock(*f, data.data(), bytes);
    if (!got) {
        ShowError(person, Fmt("Can't read file %s", path.c_str()) + kept);
        return unreadable();
    }
    data.resize(size_t(*got));
    // The objects must lie inside the block one after another; bytes after the last one
    // belong to no object and are dropped, so new objects append right after it.
    auto end = WalkObjects(data.data(), data.size(), header.count);
    if (!end) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()) + kept);
        return unreadable();
    }
    data.resize(*end);
    try {
        return ObjectsRead{ObjectStore(header, std::move(data)), false};
    } catch (const std::bad_alloc&) {
        ShowError(person, CantAllocate(bytes) + kept);
        return unreadable();
    }
}

GroupStore ReadGroupsFile(Files& files, Person& person, const std::string& path) {
    files.NoteError(0);
    auto f = files.OpenRead(path);
    const int error = files.LastError();
    return ReadGroupsFile(std::move(f), error, person, path, {});
}

GroupStore ReadGroupsFile(std::unique_ptr<InFile> file, int openError, Person& person, const std::string& path,
                          const std::string& keepAs) {
    GroupStore reset{Project::NewCountHeader("QNG"), {}, {}};
    const std::string kept = KeptLine(keepAs);
    GroupStore unreadable = reset;
    unreadable.unreadable = !keepAs.empty();
    uint8_t hb[CountHeader::kSize] = {};
    if (!file) {
        ShowError(person, NotOpenedText(path, openError));
        return reset;
    }
    auto f = CheckHeader(std::move(file), openError, person, path, hb, sizeof hb, "QNG", kept);
    if (!f) return unreadable;
    GroupStore s;
    s.header.Read(hb);
    if (s.header.count == 0) return s;
    const uint64_t recordBytes = uint64_t(s.header.count) * GroupRecord::kSize;
    if (f->Size() < CountHeader::kSize + recordBytes) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()) + kept);
        return unreadable;
    }
    std::vector<uint8_t> rb(static_cast<size_t>(recordBytes));
    auto got = ReadBlock(*f, rb.data(), recordBytes);
    if (!got || *got < recordBytes) {
        ShowError(person, Fmt(got ? "%s\nInvalid File" : "Can't read file %s", path.c_str()) + kept);
        return unreadable;
    }
    s.records.resize(s.header.count);
    uint64_t needed = 0;
    for (size_t i = 0; i < s.records.size(); ++i) {
        s.records[i].Read(rb.data() + i * GroupRecord::kSize);
        needed += uint64_t(s.records[i].width) * s.records[i].height;
    }
    const uint64_t cellBytes = f->Size() - CountHeader::kSize - recordBytes;
    if (cellBytes > kMaxBlockBytes) {
        ShowError(person, CantAllocate(cellBytes) + kept);
        return unreadable;
    }
    if (needed * GroupCell::kSize > cellBytes) {
        ShowError(person, Fmt("%s\nInvalid File", path.c_str()) + kept);
        return unreadable;
    }
    // Only the cells the records describe are kept; anything after them belongs to no group.
    std::vector<uint8_t> cb;
    if (!TryResize(cb, size_t(needed * GroupCell::kSize)) || !TryResize(s.cells, size_t(needed))) {
        ShowError(person, CantAllocate(needed * GroupCell::kSize) + kept);
        return unreadable;
    }
    got = ReadBlock(*f, cb.data(), cb.size());
    if (!got || *got < cb.size()) {
        ShowError(person, Fmt(got ? "%s\nInvalid File" : "Can't read file %s", path.c_str()) + kept);
        return unreadable;
    }
    for (size_t i = 0; i < s.cells.size(); ++i) s.cells[i].Read(cb.data() + i * GroupCell::kSize);
    return s;
}

}  // namespace qnm
