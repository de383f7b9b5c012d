#pragma once
// The journal of a save of several files: which temporary replaces which file, and where the
// file it replaces is kept first when it must not be lost. It is stored only once every
// temporary is complete, so a journal that reads back whole means "these renames are all that
// is left to do". Damaged or cut journals read as nothing.
//
// Every name in it is relative to the journal's own folder (with its symbolic links resolved),
// so a load recognises it however the project's path is spelled: relative or absolute, through
// "..", through a link to the folder.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qnm {

struct JournalEntry {
    // The complete temporary, relative to the journal's folder (beside the file the target
    // names once its links are followed, so it may lie in another folder: "../store/x~ab12cd").
    std::string temp;
    // The file it replaces: a name in the journal's folder.
    std::string target;
    // Where the file at the target goes before it is replaced, relative to the journal's
    // folder; "" when it is simply replaced.
    std::string keep;
    // The temporary's length in bytes: a file of any other length is not the one written.
    uint64_t size = 0;
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

struct Journal {
    // 2 for the journals written now. 1 for those of earlier versions of the program, which
    // named the files as the saving command spelled them: they are read only to know which
    // temporaries they name, never acted on.
    int version = 2;
    std::vector<JournalEntry> entries;
};

// The largest journal written or read, in bytes, and the most entries and path bytes it holds.
constexpr size_t kMaxJournalBytes = size_t(4) << 20;
constexpr size_t kMaxJournalEntries = 65535;
constexpr size_t kMaxJournalPath = 4096;

// The bytes of a journal: "QNJ", a NUL, version 2, the entry count (u16 little-endian), each
// entry as three length-prefixed paths (u16 little-endian; the keep path may be empty) and the
// temporary's length (u64 little-endian), then a 32-bit check of everything before it.
// Nothing when the entries do not fit the limits above.
std::optional<std::vector<uint8_t>> EncodeJournal(const std::vector<JournalEntry>& entries);
// The journal in bytes, or nothing when they are not one whole journal (cut short, damaged,
// too long, an empty or NUL-holding path, a target that is not a plain name).
std::optional<Journal> ParseJournal(const uint8_t* data, size_t size);

}  // namespace qnm
