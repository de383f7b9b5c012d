/*
 * Turns the entries of a multi-file save into one checked block of bytes and back. Encoding
 * applies the limits and name rules before it writes each entry, then appends a check over
 * everything written. Parsing compares that check before it reads any entry, then moves one
 * position through the body, which must end exactly where the check begins. Either direction gives
 * a whole result or nothing, never part of the entries.
 */
#include "platform/save_journal.h"

#include <cstring>

#include "platform/bytes.h"

namespace qnm {
namespace {

constexpr uint8_t kMagic[4] = {'Q', 'N', 'J', 0};
constexpr uint8_t kVersion = 2;
constexpr size_t kCheckSize = 4;

// FNV-1a: enough to tell a journal cut or overwritten part-way from a whole one.
uint32_t Check(const uint8_t* data, size_t size) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    return h;
}

// Lengths count bytes, not characters. A NUL is refused because a C-style file call would take the
// path as ending there.
bool Fits(const std::string& path, bool mayBeEmpty) {
    return (mayBeEmpty || !path.empty()) && path.size() <= kMaxJournalPath && path.find('\0') == std::string::npos;
}

// A name in the journal's folder, not a path.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

void PutPath(std::vector<uint8_t>& out, const std::string& path) {
    uint8_t len[2];
    // The cast loses nothing as long as the path has passed Fits, since 4096 is well within 16
    // bits; callers must check first.
    PutLE16(len, uint16_t(path.size()));
    out.insert(out.end(), len, len + 2);
    out.insert(out.end(), path.begin(), path.end());
}

// Reads one length-prefixed path at pos; nothing when it runs past end, is too long, holds a
// NUL, or is empty where it may not be.
std::optional<std::string> TakePath(const uint8_t* data, size_t end, size_t& pos, bool mayBeEmpty = false) {
    // The bytes left are found by subtraction, which can't overflow but needs pos <= end on entry.
    // Each read moves pos only over bytes already known to be there, which keeps that true for the
    // next one.
    if (end - pos < 2) return std::nullopt;
    const size_t len = GetLE16(data + pos);
    pos += 2;
    if (len > kMaxJournalPath || end - pos < len) return std::nullopt;
    std::string path(reinterpret_cast<const char*>(data + pos), len);
    pos += len;
    if (!Fits(path, mayBeEmpty)) return std::nullopt;
    return path;
}

// An earlier version's entries: a count byte, then pairs of paths.
std::optional<Journal> ParseFirstVersion(const uint8_t* data, size_t body) {
    // Byte 5 is inside the body, because ParseJournal has already required 6 bytes before the
    // check.
    const size_t count = data[5];
    if (count == 0) return std::nullopt;
    Journal journal;
    journal.version = 1;
    size_t pos = 6;
    for (size_t i = 0; i < count; ++i) {
        auto temp = TakePath(data, body, pos);
        if (!temp) return std::nullopt;
        auto target = TakePath(data, body, pos);
        if (!target) return std::nullopt;
        // This layout has no keep path or length, so they become "" and 0. Its targets are not
        // required to be plain names.
        journal.entries.push_back({std::move(*temp), std::move(*target), {}, 0});
    }
    // Bytes left over after the last counted entry make the whole journal invalid.
    if (pos != body) return std::nullopt;
    return journal;
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeJournal(const std::vector<JournalEntry>& entries) {
    // The entry limit is also the largest number the 16-bit count can hold.
    if (entries.empty() || entries.size() > kMaxJournalEntries) return std::nullopt;
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    uint8_t count[2];
    PutLE16(count, uint16_t(entries.size()));
    out.insert(out.end(), count, count + 2);
    for (const JournalEntry& e : entries) {
        if (!Fits(e.temp, false) || !IsPlainName(e.target) || !Fits(e.target, false) || !Fits(e.keep, true))
            return std::nullopt;
        PutPath(out, e.temp);
        PutPath(out, e.target);
        PutPath(out, e.keep);
        uint8_t size[8];
        // The low half goes first: a size of 0x100000002 is stored as 2 and then 1.
        PutLE32(size, uint32_t(e.size));
        PutLE32(size + 4, uint32_t(e.size >> 32));
        out.insert(out.end(), size, size + 8);
        // Stops the buffer growing far past the limit; the test after the loop is still needed
        // because the check adds 4 bytes.
        if (out.size() > kMaxJournalBytes) return std::nullopt;
    }
    uint8_t check[kCheckSize];
    PutLE32(check, Check(out.data(), out.size()));
    out.insert(out.end(), check, check + kCheckSize);
    if (out.size() > kMaxJournalBytes) return std::nullopt;
    return out;
}

std::optional<Journal> ParseJournal(const uint8_t* data, size_t size) {
    // The smallest size is for the first version's header: 4 magic bytes, the version, a one-byte
    // count and the check.
    if (!data || size < 6 + kCheckSize || size > kMaxJournalBytes) return std::nullopt;
    if (std::memcmp(data, kMagic, 4) != 0) return std::nullopt;
    const size_t body = size - kCheckSize;
    if (GetLE32(data + body) != Check(data, body)) return std::nullopt;
    if (data[4] == 1) return ParseFirstVersion(data, body);
    // The two-byte count makes this header 7 bytes, one more than the size test above guarantees.
    if (data[4] != kVersion || body < 7) return std::nullopt;
    const size_t count = GetLE16(data + 5);
    if (count == 0) return std::nullopt;
    Journal journal;
    size_t pos = 7;
    for (size_t i = 0; i < count; ++i) {
        auto temp = TakePath(data, body, pos);
        if (!temp) return std::nullopt;
        auto target = TakePath(data, body, pos);
        if (!target || !IsPlainName(*target)) return std::nullopt;
        auto keep = TakePath(data, body, pos, true);
        if (!keep || body - pos < 8) return std::nullopt;
        // The upper half is widened before the shift, since shifting a 32-bit value by 32 is
        // undefined.
        const uint64_t length = GetLE32(data + pos) | uint64_t(GetLE32(data + pos + 4)) << 32;
        pos += 8;
        journal.entries.push_back({std::move(*temp), std::move(*target), std::move(*keep), length});
    }
    if (pos != body) return std::nullopt;
    return journal;
}

}  // namespace qnm
