#pragma once
// The names a person gives the cells' values (flags and specials), section "Values" of the
// settings file, one line each: `N=name,#rrggbb` (or `N=name` for the value's own colour), N in
// decimal or 0x hex. The map shows each value in its colour and the "Values" pane lists the
// names to choose from. A bad line is left out, never an error: the file is the person's own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qnm {

class IniFile;

// The colour a value shows in when no line names one: a fully saturated hue spread by the
// golden ratio (Fibonacci hashing of the value), so 1, 2, 3 and the single bits 1, 2, 4, 8 get
// hues far apart, and the same value always the same one. 0xFFRRGGBB.
uint32_t DerivedValueColour(uint32_t value);

struct NamedValue {
    uint32_t value = 0;
    std::string name;
    std::optional<uint32_t> colour;  // 0xFFRRGGBB; none: DerivedValueColour
    friend bool operator==(const NamedValue&, const NamedValue&) = default;
};

class ValueNames {
public:
    static constexpr const char* kSection = "Values";

    ValueNames() = default;
    // The entries of section "Values" that read as a named value; where two lines name the same
    // value (16 and 0x10), the first one counts.
    explicit ValueNames(const IniFile& ini);

    // One line of the section: key N (ParseCellValue) and text "name" or "name,#rrggbb" (the
    // colour after the last comma, six hex digits). The name, blanks around it taken off, may
    // hold commas itself but not be empty. Nothing for any other line.
    static std::optional<NamedValue> ParseLine(const std::string& key, const std::string& text);

    // The named values, by value.
    const std::vector<NamedValue>& Entries() const { return entries_; }
    bool Empty() const { return entries_.empty(); }
    // The entry of value, or null.
    const NamedValue* Find(uint32_t value) const;
    // The colour the map shows value in: its line's colour, else DerivedValueColour.
    uint32_t ColourOf(uint32_t value) const;

    friend bool operator==(const ValueNames&, const ValueNames&) = default;

private:
    std::vector<NamedValue> entries_;
};

}  // namespace qnm
