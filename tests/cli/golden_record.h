#pragma once
// What one run of quenmark-cli did, written as text that reads well in a diff: its exit status,
// its two streams and every entry of its working folder afterwards. The golden files keep this
// text; a later build's run is written the same way and compared with it part by part.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"

namespace qnm::test {

// A folder's entries by path relative to it ('/' between parts), sorted; a folder is an entry
// without bytes.
using FolderState = std::map<std::string, std::optional<Bytes>>;

// Everything under folder, files with their bytes.
FolderState ReadFolder(const std::string& folder);

// 64-bit FNV-1a of bytes: what stands for a large file's content.
uint64_t Fnv1a64(const Bytes& bytes);

struct RunRecord {
    // The exit status; for a run ended by a signal, 128 + the signal, as a shell shows it.
    int status = -1;
    bool signalled = false;
    std::string out;
    std::string err;
    FolderState before;  // the working folder as the run found it
    FolderState after;
};

// The text of record: "exit N", "stdout ...", "stderr ...", then "file PATH ..." or "dir PATH"
// for each entry of the folder afterwards. A file whose bytes are those it had before the run
// is "unchanged"; a text file up to 16 KiB and any other up to 4 KiB are written out (text as
// lines behind "| ", other bytes as a hex dump); a larger one is its size and Fnv1a64.
std::string DescribeRun(const RunRecord& record);

// One part of such a text: its header line's key ("exit", "stdout", "file sample.qnm") and
// all its lines, the header included.
struct RecordPart {
    std::string key;
    std::string text;
};
std::vector<RecordPart> SplitRecord(const std::string& text);

// What differs between an expected and an actual record, part by part, each with a line diff
// ("-" expected, "+" actual); "" when they are the same.
std::string CompareRecords(const std::string& expected, const std::string& actual);

}  // namespace qnm::test
