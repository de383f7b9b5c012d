/*
 * Converts the project's and Korvel's file records between bytes and structs, each field at a
 * fixed offset. Read and Write get a bare pointer and check no length, so the caller must supply
 * kSize bytes. Read accepts whatever values it finds; judging them is left to Magic::Matches and
 * KorvelMapHeader::Valid, called afterwards.
 */
#include "document/model/records.h"

#include <string>

#include "platform/bytes.h"

namespace qnm {
namespace {

// The version is kept as read, not forced to 3, so WriteMagic puts back the same six bytes.
void ReadMagic(Magic& m, const uint8_t* p) {
    std::memcpy(m.text.data(), p, 4);
    m.zero = p[4];
    m.version = p[5];
}

void WriteMagic(const Magic& m, uint8_t* p) {
    std::memcpy(p, m.text.data(), 4);
    p[4] = m.zero;
    p[5] = m.version;
}

}  // namespace

// Copies exactly three characters and sets the NUL itself, so letters must hold at least three.
Magic Magic::Make(const char* letters) {
    Magic m;
    std::memcpy(m.text.data(), letters, 3);
    m.text[3] = 0;
    m.zero = 0;
    m.version = 3;
    return m;
}

// The zero byte and the version are not compared: a record of another version matches too.
bool Magic::Matches(const char* letters) const {
    return text[0] == letters[0] && text[1] == letters[1] && text[2] == letters[2] && text[3] == 0;
}

void MapHeader::Read(const uint8_t* p) {
    ReadMagic(magic, p);
    reserved0 = GetLE16(p + 6);
    width = GetLE32(p + 8);
    height = GetLE32(p + 12);
    reserved1 = GetLE32(p + 16);
}

void MapHeader::Write(uint8_t* p) const {
    WriteMagic(magic, p);
    PutLE16(p + 6, reserved0);
    PutLE32(p + 8, width);
    PutLE32(p + 12, height);
    PutLE32(p + 16, reserved1);
}

// Field B comes first, at offset 0, and Field A at 2. A fieldB of 0x0102 is stored as the bytes 02
// 01.
void MapCell::Write(uint8_t* p) const {
    PutLE16(p, fieldB);
    PutLE16(p + 2, fieldA);
    PutLE16(p + 4, sprite);
    PutLE16(p + 6, prop);
    PutLE32(p + 8, flags);
    PutLE32(p + 12, specials);
}

// std::hex stays set on the stream, so std::dec at the end is needed or the caller's next integers
// would print in hex.
std::ostream& operator<<(std::ostream& os, const MapCell& c) {
    return os << "MapCell{B=" << c.fieldB << " A=" << c.fieldA << " spr=" << c.sprite << " prop=0x" << std::hex
              << c.prop << " flags=0x" << c.flags << " specials=0x" << c.specials << std::dec << "}";
}

void TileSetHeader::Read(const uint8_t* p) {
    ReadMagic(magic, p);
    count = GetLE16(p + 6);
    width = GetLE16(p + 8);
    height = GetLE16(p + 10);
    // The 768 palette bytes from offset 12 end at 780, which is kSize.
    std::memcpy(palette.data(), p + 12, palette.size());
}

void TileSetHeader::Write(uint8_t* p) const {
    WriteMagic(magic, p);
    PutLE16(p + 6, count);
    PutLE16(p + 8, width);
    PutLE16(p + 10, height);
    std::memcpy(p + 12, palette.data(), palette.size());
}

void CountHeader::Read(const uint8_t* p) {
    ReadMagic(magic, p);
    count = GetLE16(p + 6);
    // Bytes 8 to 15 are carried along uninterpreted, so Write gives back what was read.
    std::memcpy(reserved.data(), p + 8, reserved.size());
}

void CountHeader::Write(uint8_t* p) const {
    WriteMagic(magic, p);
    PutLE16(p + 6, count);
    std::memcpy(p + 8, reserved.data(), reserved.size());
}

void GroupRecord::Read(const uint8_t* p) {
    width = GetLE16(p);
    height = GetLE16(p + 2);
    reserved = GetLE32(p + 4);
}

void GroupRecord::Write(uint8_t* p) const {
    PutLE16(p, width);
    PutLE16(p + 2, height);
    PutLE32(p + 4, reserved);
}

void GroupCell::Read(const uint8_t* p) {
    tile = GetLE16(p);
    attr = GetLE16(p + 2);
    reserved = GetLE32(p + 4);
}

void GroupCell::Write(uint8_t* p) const {
    PutLE16(p, tile);
    PutLE16(p + 2, attr);
    PutLE32(p + 4, reserved);
}

// Leaves out reserved, which operator== does compare, so two unequal cells can print alike.
std::ostream& operator<<(std::ostream& os, const GroupCell& c) {
    return os << "GroupCell{tile=" << c.tile << " attr=" << c.attr << "}";
}

void KorvelTileHeader::Read(const uint8_t* p) {
    count = GetLE16(p);
    width = GetLE16(p + 2);
    height = GetLE16(p + 4);
    std::memcpy(palette.data(), p + 6, palette.size());
}

void KorvelMapHeader::Read(const uint8_t* p) {
    headerSize = GetLE32(p);
    std::memcpy(magic.data(), p + 4, 4);
    unknown0 = GetLE32(p + 8);
    width = GetLE32(p + 12);
    height = GetLE32(p + 16);
    std::memcpy(unknown1.data(), p + 20, unknown1.size());
    // The name starts at 275 (20 + 255) and its 33 bytes end the record at 308.
    std::memcpy(tileName.data(), p + 275, tileName.size());
}

// Width and height are not judged here; a header with zero or huge sizes still passes.
bool KorvelMapHeader::Valid() const {
    return headerSize == kSize && magic[0] == 'M' && magic[1] == 'A' && magic[2] == 'P' && magic[3] == 0;
}

// The search stops at the array's end, so a name filling all 33 bytes without a NUL is returned
// whole and nothing past it is read.
std::string KorvelMapHeader::TileName() const {
    size_t n = 0;
    while (n < tileName.size() && tileName[n] != 0) ++n;
    return std::string(tileName.data(), n);
}

}  // namespace qnm
