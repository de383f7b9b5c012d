#pragma once
// The journal of a save of several files: which temporary replaces which file. It is stored
// only once every temporary is complete, so a journal that reads back whole means "these
// renames are all that is left to do". Damaged or cut journals read as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qnm {

struct JournalEntry {
    std::string temp;    // a complete temporary file
    std::string target;  // the file it replaces, in the same folder
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The largest journal written or read, in bytes, and the most entries and path bytes it holds.
constexpr size_t kMaxJournalBytes = 64 * 1024;
constexpr size_t kMaxJournalEntries = 16;
constexpr size_t kMaxJournalPath = 4096;

// The bytes of a journal: "QNJ", a NUL, version 1, the entry count, each entry as two
// length-prefixed paths (u16 little-endian), then a 32-bit check of everything before it.
// Nothing when the entries do not fit the limits above.
std::optional<std::vector<uint8_t>> EncodeJournal(const std::vector<JournalEntry>& entries);
// The entries of a journal, or nothing when the bytes are not one whole journal (cut short,
// damaged, too long, an empty path).
std::optional<std::vector<JournalEntry>> ParseJournal(const uint8_t* data, size_t size);

}  // namespace qnm
