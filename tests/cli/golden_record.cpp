/*
 * Turns what a run did into line-based text and reports how two such texts differ. DescribeRun
 * writes one header line for the status, each stream and each folder entry, with any content
 * beneath it. CompareRecords has SplitRecord cut both texts at those headers, pairs the parts by
 * key and passes each pair that differs to LineDiff. Writer and splitter share one rule: content
 * lines start with '|' or '\', header lines with neither.
 */
#include "golden_record.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace qnm::test {
namespace {

// Above these sizes a file is kept as its size and hash: a text file stays readable longer
// than a hex dump does.
constexpr size_t kTextBytesShown = 16 * 1024;
constexpr size_t kOtherBytesShown = 4 * 1024;
constexpr size_t kHexRow = 16;

// Printable ASCII, newline and tab only: one carriage return or UTF-8 byte sends the whole content
// to the hex dump, where it can be seen.
bool IsText(const Bytes& bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](uint8_t c) { return c == '\n' || c == '\t' || (c >= 32 && c < 127); });
}

// The bar keeps output that itself reads "exit 0" from being taken for a header. An empty line
// gets a bare "|", so the record has no trailing space.
void AppendLine(std::string& out, const std::string& line) {
    out += line.empty() ? "|\n" : "| " + line + "\n";
}

void AppendTextLines(std::string& out, const Bytes& bytes) {
    std::string line;
    for (uint8_t c : bytes) {
        if (c == '\n') {
            AppendLine(out, line);
            line.clear();
        } else {
            line += char(c);
        }
    }
    // Something is left here only when the bytes don't end in '\n': "a\nb" gives "| a", "| b" and
    // the marker, while "a\nb\n" gives just the two lines.
    if (!line.empty()) {
        AppendLine(out, line);
        out += "\\ no newline at end\n";
    }
}

// Sixteen bytes a row behind their offset; a full row that repeats the one above is folded
// into one "*" line, as hexdump does, and the last row is always shown so the end is plain.
void AppendHexDump(std::string& out, const Bytes& bytes) {
    bool folding = false;
    for (size_t at = 0; at < bytes.size(); at += kHexRow) {
        const size_t n = std::min(kHexRow, bytes.size() - at);
        const bool last = at + n == bytes.size();
        // Of 64 zero bytes, row 0 is written, row 16 becomes "*", row 32 adds nothing and row 48
        // is written as the last. The test at > 0 comes first because the comparison reads the row
        // before.
        if (at > 0 && n == kHexRow && !last &&
            std::equal(bytes.begin() + ptrdiff_t(at), bytes.begin() + ptrdiff_t(at + n),
                       bytes.begin() + ptrdiff_t(at - kHexRow))) {
            if (!folding) out += "| *\n";
            folding = true;
            continue;
        }
        folding = false;
        char cell[24];
        std::snprintf(cell, sizeof cell, "%08zx ", at);
        std::string row = cell;
        for (size_t i = 0; i < n; ++i) {
            std::snprintf(cell, sizeof cell, " %02x", bytes[at + i]);
            row += cell;
        }
        AppendLine(out, row);
    }
}

// header, then the bytes as text lines, a hex dump or (hashed, files only) size and hash.
void AppendBytes(std::string& out, const std::string& header, const Bytes& bytes, bool hashLarge) {
    if (bytes.empty()) {
        out += header + " empty\n";
        return;
    }
    const std::string size = std::to_string(bytes.size()) + " bytes";
    const bool text = IsText(bytes);
    // The limits are inclusive: a text file of exactly 16384 bytes is still written out.
    if (hashLarge && bytes.size() > (text ? kTextBytesShown : kOtherBytesShown)) {
        char hash[40];
        std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a64(bytes)));
        out += header + " " + size + " fnv1a64 " + hash + "\n";
        return;
    }
    out += header + (text ? " text " : " hex ") + size + "\n";
    if (text)
        AppendTextLines(out, bytes);
    else
        AppendHexDump(out, bytes);
}

// A final '\n' ends a line and starts no new one, so "a" and "a\n" both give one line and "" gives
// none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// A line diff of two texts by their longest common subsequence, each change with two lines of
// context and "..." where unchanged lines were left out. Texts too long for the table are
// shown whole, one after the other.
std::string LineDiff(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    const size_t n = a.size(), m = b.size();
    // 4000 lines against 4000 just fit; the table then takes about 64 MB.
    if (n * m > 16'000'000) return "expected:\n" + expected + "actual:\n" + actual;
    // common[i][j] is the length of the longest common subsequence of a from line i on and b from
    // line j on. The extra row and column stay 0 for an exhausted side, and filling from the end
    // has the larger indices ready first.
    std::vector<std::vector<uint32_t>> common(n + 1, std::vector<uint32_t>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    std::vector<std::pair<char, std::string>> ops;
    size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            ops.emplace_back(' ', a[i++]);
            // On a tie the expected line goes first, so a replaced line reads "- old" and then "+
            // new". Testing j == m first keeps the lookup at j + 1 inside the table.
            ++j;
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            ops.emplace_back('-', a[i++]);
        } else {
            ops.emplace_back('+', b[j++]);
        }
    }
    constexpr size_t kContext = 2;
    std::vector<bool> shown(ops.size(), false);
    // Overlapping contexts merge: changes at 3 and 7 show 1 to 9 without a break, while changes at
    // 3 and 9 leave out only 6. The lower bound is tested before subtracting because size_t would
    // wrap below zero.
    for (size_t k = 0; k < ops.size(); ++k)
        if (ops[k].first != ' ')
            for (size_t c = k >= kContext ? k - kContext : 0; c <= std::min(ops.size() - 1, k + kContext); ++c)
                shown[c] = true;
    std::string out;
    bool gap = false;
    for (size_t k = 0; k < ops.size(); ++k) {
        if (!shown[k]) {
            gap = true;
            continue;
        }
        if (gap) out += "  ...\n";
        gap = false;
        out += std::string(1, ops[k].first) + " " + ops[k].second + "\n";
    }
    if (gap) out += "  ...\n";
    return out;
}

// The key of a header line: its first word, and for a folder entry also the path.
std::string KeyOf(const std::string& header) {
    const size_t space = header.find(' ');
    const std::string first = header.substr(0, space);
    if ((first == "file" || first == "dir") && space != std::string::npos) {
        const size_t end = header.find(' ', space + 1);
        return header.substr(0, end);
    }
    return first;
}

}  // namespace

FolderState ReadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    FolderState state;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) {
        // Directory iteration has no fixed order; the sorted map is what makes two runs' records
        // line up.
        const std::string path = fs::relative(e.path(), folder).generic_string();
        if (e.is_directory())
            state[path] = std::nullopt;
        else
            state[path] = ReadFile(e.path().string());
    }
    return state;
}

uint64_t Fnv1a64(const Bytes& bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (uint8_t c : bytes) {
        // The xor comes before the multiplication, which wraps modulo 2^64. A different result
        // here would no longer match the hashes in stored records.
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string DescribeRun(const RunRecord& record) {
    // Takes the shell's 128 off again: status 139 with signalled set is written "signal 11".
    std::string out =
        (record.signalled ? "signal " + std::to_string(record.status - 128) : "exit " + std::to_string(record.status)) +
        "\n";
    // Streams are never hashed, however long, so a diff can show their text.
    AppendBytes(out, "stdout", Bytes(record.out.begin(), record.out.end()), false);
    AppendBytes(out, "stderr", Bytes(record.err.begin(), record.err.end()), false);
    // Only the folder afterwards is walked: a file the run removed gets no line, and shows up in a
    // comparison as a part the run lacks.
    for (const auto& [path, bytes] : record.after) {
        if (!bytes) {
            out += "dir " + path + "\n";
            continue;
        }
        const auto was = record.before.find(path);
        // The optionals are compared, so a path that was a folder before never equals a file's
        // bytes, not even those of an empty file.
        if (was != record.before.end() && was->second == bytes)
            out += "file " + path + " unchanged\n";
        else
            AppendBytes(out, "file " + path, *bytes, true);
    }
    return out;
}

std::vector<RecordPart> SplitRecord(const std::string& text) {
    std::vector<RecordPart> parts;
    for (const std::string& line : Lines(text)) {
        const bool content = !line.empty() && (line[0] == '|' || line[0] == '\\');
        // A content line with no header above it opens a part of its own, as back() needs one to
        // exist.
        if (!content || parts.empty()) parts.push_back({KeyOf(line), ""});
        parts.back().text += line + "\n";
    }
    return parts;
}

// Parts are matched by key, not by position, so a different order alone is no difference.
std::string CompareRecords(const std::string& expected, const std::string& actual) {
    const std::vector<RecordPart> want = SplitRecord(expected), got = SplitRecord(actual);
    auto find = [](const std::vector<RecordPart>& parts, const std::string& key) -> const RecordPart* {
        for (const RecordPart& p : parts)
            if (p.key == key) return &p;
        return nullptr;
    };
    std::string report;
    // In the record's own order: the expected parts first, then those only the run has.
    std::vector<std::string> order;
    for (const auto& p : want) order.push_back(p.key);
    for (const auto& p : got)
        if (!find(want, p.key)) order.push_back(p.key);
    // Each key came from one of the two lists, so w and g are never both null. A run that dies
    // where "exit 0" was expected gives two entries, "exit" missing and "signal" unexpected.
    for (const std::string& key : order) {
        const RecordPart* w = find(want, key);
        const RecordPart* g = find(got, key);
        if (w && g && w->text == g->text) continue;
        if (!g)
            report += key + ": expected, but the run has none:\n" + w->text;
        else if (!w)
            report += key + ": not expected, but the run has it:\n" + g->text;
        else
            report += key + " differs:\n" + LineDiff(w->text, g->text);
    }
    return report;
}

}  // namespace qnm::test
