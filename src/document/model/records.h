#pragma once
// The byte records of the project files. Every record has in memory the fields it has on disk;
// Read/Write move them field by field in little-endian order.

#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include "platform/bytes.h"

namespace qnm {

// Three letters and a NUL, a zero byte, and the version byte 3.
struct Magic {
    std::array<char, 4> text{};
    uint8_t zero = 0;
    uint8_t version = 0;

    static Magic Make(const char* letters);
    // The NUL-terminated text at offset 0 equals the letters (so byte 3 must be NUL).
    bool Matches(const char* letters) const;
};

struct MapHeader {
    Magic magic;
    uint16_t reserved0 = 0;
    uint32_t width = 0;   // cells
    uint32_t height = 0;  // cells
    uint32_t reserved1 = 0;

    static constexpr size_t kSize = 20;
    void Read(const uint8_t* p);
    void Write(uint8_t* p) const;
};
static_assert(sizeof(MapHeader) == MapHeader::kSize);

struct MapCell {
    uint16_t fieldB = 0;    // tile index on Field B, 0 = empty
    uint16_t fieldA = 0;    // tile index on Field A, 0 = empty
    uint16_t sprite = 0;    // object index, 0 = none
    uint16_t prop = 0;      // attribute bits: low byte Field B, high byte Field A
    uint32_t flags = 0;     // a number for the game (the Flags tab), exported as it is
    uint32_t specials = 0;  // likewise (the Specials tab)

    static constexpr size_t kSize = 16;
    // Inline: a map of 16 million cells is decoded by this, and the compiler then turns the
    // field-by-field reads into plain loads.
    void Read(const uint8_t* p) {
        fieldB = GetLE16(p);
        fieldA = GetLE16(p + 2);
        sprite = GetLE16(p + 4);
        prop = GetLE16(p + 6);
        flags = GetLE32(p + 8);
        specials = GetLE32(p + 12);
    }
    void Write(uint8_t* p) const;
    friend bool operator==(const MapCell&, const MapCell&) = default;
};
static_assert(sizeof(MapCell) == MapCell::kSize);
std::ostream& operator<<(std::ostream& os, const MapCell& c);

struct TileSetHeader {
    Magic magic;
    uint16_t count = 0;
    uint16_t width = 0;   // pixels
    uint16_t height = 0;  // pixels
    std::array<uint8_t, 768> palette{};  // 256 x (red, green, blue)

    static constexpr size_t kSize = 780;
    void Read(const uint8_t* p);
    void Write(uint8_t* p) const;
    // Palette entry i as 0xFFRRGGBB.
    uint32_t Colour(int i) const {
        return 0xFF000000u | (uint32_t(palette[size_t(3 * i)]) << 16) | (uint32_t(palette[size_t(3 * i + 1)]) << 8) |
               uint32_t(palette[size_t(3 * i + 2)]);
    }
    uint64_t DataSize() const { return uint64_t(count) * width * height; }
};
static_assert(sizeof(TileSetHeader) == TileSetHeader::kSize);

// ObjectHeader and GroupHeader share one layout.
struct CountHeader {
    Magic magic;
    uint16_t count = 0;
    std::array<uint8_t, 8> reserved{};

    static constexpr size_t kSize = 16;
    void Read(const uint8_t* p);
    void Write(uint8_t* p) const;
};
static_assert(sizeof(CountHeader) == CountHeader::kSize);
using ObjectHeader = CountHeader;
using GroupHeader = CountHeader;

struct GroupRecord {
    uint16_t width = 0;   // cells
    uint16_t height = 0;  // cells
    uint32_t reserved = 0;

    static constexpr size_t kSize = 8;
    void Read(const uint8_t* p);
    void Write(uint8_t* p) const;
    friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
};
static_assert(sizeof(GroupRecord) == GroupRecord::kSize);

struct GroupCell {
    uint16_t tile = 0;  // 0 = empty
    uint16_t attr = 0;  // attribute bits (flips, priority)
    uint32_t reserved = 0;

    static constexpr size_t kSize = 8;
    void Read(const uint8_t* p);
    void Write(uint8_t* p) const;
    friend bool operator==(const GroupCell&, const GroupCell&) = default;
};
static_assert(sizeof(GroupCell) == GroupCell::kSize);
std::ostream& operator<<(std::ostream& os, const GroupCell& c);

// Korvel's tile file header: a TileSetHeader without its first six bytes.
struct KorvelTileHeader {
    uint16_t count = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::array<uint8_t, 768> palette{};

    static constexpr size_t kSize = 774;
    void Read(const uint8_t* p);
    uint64_t DataSize() const { return uint64_t(count) * width * height; }
};
static_assert(sizeof(KorvelTileHeader) == KorvelTileHeader::kSize);

struct KorvelMapHeader {
    uint32_t headerSize = 0;  // must be 308
    std::array<char, 4> magic{};  // "MAP" and a NUL
    uint32_t unknown0 = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<uint8_t, 255> unknown1{};
    std::array<char, 33> tileName{};  // NUL-terminated as Korvel wrote it

    static constexpr size_t kSize = 308;
    static constexpr size_t kCellSize = 20;
    void Read(const uint8_t* p);
    bool Valid() const;
    std::string TileName() const;
};

// Attribute bits in each byte of prop and in GroupCell::attr: the two mirrors, and the
// console's priority (a high-priority cell of either plane shows over a low-priority one).
constexpr uint8_t kFlipH = 1;
constexpr uint8_t kFlipV = 2;
constexpr uint8_t kPriority = 4;

// Tile layers of a map cell.
enum class Layer { FieldB, FieldA };

}  // namespace qnm
