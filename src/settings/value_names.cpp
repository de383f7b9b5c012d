/*
 * Turns the lines of one INI section into a list of named values and answers lookups by value. The
 * constructor parses each line, drops those that fail, then sorts and removes repeats; Find
 * depends on that order for its binary search. A value without a colour of its own gets one
 * computed from the value alone, so it is the same in each run.
 */
#include "settings/value_names.h"

#include <algorithm>

#include "platform/text.h"
#include "settings/ini_file.h"

namespace qnm {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// "#rrggbb" as 0xFFRRGGBB.
std::optional<uint32_t> ParseColour(const std::string& text) {
    // The length is exact, so "#f80" is refused; "#ff8000" gives 0xFFFF8000.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    uint32_t rgb = 0;
    for (size_t i = 1; i < 7; ++i) {
        const int d = HexDigit(text[i]);
        if (d < 0) return std::nullopt;
        rgb = rgb << 4 | uint32_t(d);
    }
    return 0xFF000000u | rgb;
}

}  // namespace

// Gives a fully saturated colour: in each sector one channel is 255, one is 0 and the third ramps
// with f. The product wraps at 32 bits on purpose, which spreads neighbouring values around the
// wheel. Value 0 is pure red. Value 1 has hue 0x9E3779, which falls in sector 3 with f = 181, so
// green is 74 and blue 255: 0xFF004AFF.
uint32_t DerivedValueColour(uint32_t value) {
    // The top 24 bits of value x 2^32 / phi: the hue, a turn of the colour wheel in 2^24 steps.
    const uint32_t hue = uint32_t(value * 0x9E3779B9u) >> 8;
    const uint64_t six = uint64_t(hue) * 6;
    // hue is below 2^24, so the sector is 0 to 5 and the default case below is sector 5.
    const int sector = int(six >> 24);
    const uint32_t f = uint32_t((six >> 16) & 0xFF);  // how far into the sector, 0 to 255
    uint32_t r = 0, g = 0, b = 0;
    switch (sector) {
        case 0: r = 255, g = f; break;
        case 1: r = 255 - f, g = 255; break;
        case 2: g = 255, b = f; break;
        case 3: g = 255 - f, b = 255; break;
        case 4: r = f, b = 255; break;
        default: r = 255, b = 255 - f; break;
    }
    return 0xFF000000u | r << 16 | g << 8 | b;
}

std::optional<NamedValue> ValueNames::ParseLine(const std::string& key, const std::string& text) {
    const std::optional<uint32_t> value = ParseCellValue(Trim(key));
    if (!value) return std::nullopt;
    NamedValue entry;
    entry.value = *value;
    std::string name = text;
    // Searching from the end lets a name hold commas: "Door, left, #ff0000" is named "Door, left".
    const size_t comma = text.rfind(',');
    if (comma != std::string::npos) {
        const std::string tail = Trim(text.substr(comma + 1));
        // A colour after the last comma, or the comma is part of the name.
        if (!tail.empty() && tail[0] == '#') {
            entry.colour = ParseColour(tail);
            // A tail that starts with '#' but is no valid colour rejects the whole line.
            if (!entry.colour) return std::nullopt;
            name = text.substr(0, comma);
        }
    }
    entry.name = Trim(name);
    if (entry.name.empty()) return std::nullopt;
    return entry;
}

ValueNames::ValueNames(const IniFile& ini) {
    for (const auto& [key, text] : ini.Entries(kSection))
        if (std::optional<NamedValue> entry = ParseLine(key, text)) entries_.push_back(std::move(*entry));
    // By value, the first line of each value kept (sorted once: a long hand-made file stays
    // quick to read).
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const NamedValue& a, const NamedValue& b) { return a.value < b.value; });
    // unique compares neighbours only, so it relies on the sort above.
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [](const NamedValue& a, const NamedValue& b) { return a.value == b.value; }),
                   entries_.end());
}

const NamedValue* ValueNames::Find(uint32_t value) const {
    const auto at = std::lower_bound(entries_.begin(), entries_.end(), value,
                                     [](const NamedValue& e, uint32_t v) { return e.value < v; });
    // lower_bound may stop at a larger value, hence the equality test. The pointer leads into
    // entries_ and is good only while that list lives unchanged.
    return at != entries_.end() && at->value == value ? &*at : nullptr;
}

uint32_t ValueNames::ColourOf(uint32_t value) const {
    const NamedValue* entry = Find(value);
    return entry && entry->colour ? *entry->colour : DerivedValueColour(value);
}

}  // namespace qnm
