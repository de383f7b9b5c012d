#pragma once
// An INI file in memory, read and changed the way the Windows profile functions treat one:
// sections and keys match without regard to ASCII case, a value that is not a number reads as
// 0, and a write changes only its own line, so comments, other keys and other sections of a
// hand-edited file stay exactly as they were.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qnm {

class IniFile {
public:
    // Largest INI file read; a bigger file is not taken for a settings file.
    static constexpr uint64_t kMaxBytes = uint64_t(1) << 20;

    IniFile() = default;
    // Splits text into lines at line feeds (a carriage return before one is kept with its line).
    explicit IniFile(const std::string& text);

    // The integer value of key in section: leading blanks skipped, an optional sign, then
    // decimal digits up to the first other character (none gives 0); fallback when the key or
    // section is missing. Values past 32 bits saturate.
    int64_t GetInt(const std::string& section, const std::string& key, int64_t fallback) const;
    // The text of key in section with the blanks around it taken off; nothing when the key or
    // the section is missing.
    std::optional<std::string> GetString(const std::string& section, const std::string& key) const;
    // Every key=value line of section, in the file's order, keys and values with the blanks
    // around them taken off (comments and other lines left out); nothing for a missing section.
    std::vector<std::pair<std::string, std::string>> Entries(const std::string& section) const;
    // Sets key=value in section: the key's first line is replaced in place, a new key goes
    // after the section's last entry, a new section at the end of the file.
    void SetString(const std::string& section, const std::string& key, const std::string& value);

    // Takes out every line of key in section; nothing else changes.
    void RemoveKey(const std::string& section, const std::string& key);

    // The whole file, every line ended by a line feed.
    std::string Text() const;

private:
    // Index of the section's header line, or -1.
    int FindSection(const std::string& section) const;
    // Index of key's line inside the section that starts after header, or -1.
    int FindKey(int header, const std::string& key) const;
    // Index of the line after the section's last non-blank line.
    int EndOfSection(int header) const;

    std::vector<std::string> lines_;
};

}  // namespace qnm
