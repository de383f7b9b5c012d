/*
 * Holds a text as a list of raw lines and parses them afresh on each lookup, so lines it does not
 * understand survive a rewrite. A lookup finds the first header that matches the section, then
 * scans to the next header of any name. SetString and RemoveKey edit the list in place and Text
 * joins it again. Line indexes are good only until the next insertion or removal.
 */
#include "settings/ini_file.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace qnm {
namespace {

// A carriage return counts as blank here, so the one the constructor leaves on a line never
// reaches a name, key or value. The casts are needed because isspace is undefined for negative
// char values.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The section name of a "[name]" line, or false when the line is no section header.
bool SectionName(const std::string& line, std::string* name) {
    const std::string t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    // Text after the bracket is ignored: "[Edit] x" still names section "Edit".
    const size_t close = t.find(']');
    if (close == std::string::npos) return false;
    *name = Trim(t.substr(1, close - 1));
    return true;
}

// Splits a "key=value" line; false for comments, blanks and lines without '='.
bool KeyValue(const std::string& line, std::string* key, std::string* value) {
    const std::string t = Trim(line);
    // A comment mark counts only at the start of a line; in "a=1;2" the value is "1;2".
    if (t.empty() || t[0] == ';' || t[0] == '#') return false;
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const size_t eq = t.find('=');
    if (eq == std::string::npos) return false;
    *key = Trim(t.substr(0, eq));
    *value = Trim(t.substr(eq + 1));
    return true;
}

int64_t ParseInt(const std::string& text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t v = 0;
    // Clamping after each digit keeps v x 10 + 9 far inside 64 bits however long the number is:
    // 5000000000 reads as 4294967295.
    constexpr int64_t limit = int64_t(std::numeric_limits<uint32_t>::max());
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        v = std::min(limit, v * 10 + (text[i] - '0'));
    return negative ? -v : v;
}

}  // namespace

IniFile::IniFile(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        // A last line without a line feed ends at the text's end, while a final line feed adds no
        // empty line: "a\nb" and "a\nb\n" both give two lines.
        if (nl == std::string::npos) nl = text.size();
        lines_.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
}

int IniFile::FindSection(const std::string& section) const {
    std::string name;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (SectionName(lines_[i], &name) && SameNoCase(name, section)) return int(i);
    return -1;
}

int IniFile::FindKey(int header, const std::string& key) const {
    std::string name, k, v;
    for (size_t i = size_t(header) + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], &name)) break;
        if (KeyValue(lines_[i], &k, &v) && SameNoCase(k, key)) return int(i);
    }
    return -1;
}

int IniFile::EndOfSection(int header) const {
    std::string name;
    // Blank lines move the end only when something follows them in the section. With a header at
    // 0, a key at 1, a blank at 2 and the next header at 3 the result is 2, so a new key lands
    // above the blank separator.
    size_t end = size_t(header) + 1;
    for (size_t i = end; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], &name)) break;
        if (!Trim(lines_[i]).empty()) end = i + 1;
    }
    return int(end);
}

int64_t IniFile::GetInt(const std::string& section, const std::string& key, int64_t fallback) const {
    const std::optional<std::string> text = GetString(section, key);
    // The fallback is for a missing key; a key with an empty value, "Zoom=", reads as 0.
    return text ? ParseInt(*text) : fallback;
}

std::optional<std::string> IniFile::GetString(const std::string& section, const std::string& key) const {
    const int header = FindSection(section);
    if (header < 0) return std::nullopt;
    const int line = FindKey(header, key);
    if (line < 0) return std::nullopt;
    std::string k, v;
    // FindKey has already matched this line, so the split cannot fail.
    KeyValue(lines_[size_t(line)], &k, &v);
    return v;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> entries;
    const int header = FindSection(section);
    if (header < 0) return entries;
    std::string name, k, v;
    for (size_t i = size_t(header) + 1; i < lines_.size(); ++i) {
        if (SectionName(lines_[i], &name)) break;
        if (KeyValue(lines_[i], &k, &v)) entries.emplace_back(k, v);
    }
    return entries;
}

void IniFile::RemoveKey(const std::string& section, const std::string& key) {
    const int header = FindSection(section);
    if (header < 0) return;
    // One pass over the section: a hand-edited file may repeat a key many times.
    std::string name, k, v;
    const auto first = lines_.begin() + header + 1;
    // Stopping at the next header spares the same key in other sections.
    const auto end = std::find_if(first, lines_.end(), [&](const std::string& l) { return SectionName(l, &name); });
    lines_.erase(std::remove_if(first, end,
                                [&](const std::string& l) { return KeyValue(l, &k, &v) && SameNoCase(k, key); }),
                 end);
}

void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string entry = key + "=" + value;
    int header = FindSection(section);
    if (header < 0) {
        // A blank line sets the new section off, unless the file is empty or already ends with
        // one.
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.push_back("");
        lines_.push_back("[" + section + "]");
        lines_.push_back(entry);
        return;
    }
    const int line = FindKey(header, key);
    if (line >= 0) {
        // Keep a Windows line ending where the file has one.
        const std::string& old = lines_[size_t(line)];
        // The new text is complete before it is assigned, which matters because old refers to the
        // very line being replaced.
        lines_[size_t(line)] = entry + (!old.empty() && old.back() == '\r' ? "\r" : "");
        return;
    }
    lines_.insert(lines_.begin() + EndOfSection(header), entry);
}

std::string IniFile::Text() const {
    std::string out;
    for (const std::string& l : lines_) out += l + "\n";
    return out;
}

}  // namespace qnm
