/*
 * Formats message text and reads typed numbers. The two parsers differ on purpose of use:
 * ParseUnsigned takes the leading digits and clamps, while ParseCellValue accepts the whole text
 * or nothing.
 */
#include "platform/text.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace qnm {

std::string Fmt(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures. It works on a copy because vsnprintf uses up the argument
    // list, which the second pass needs. A formatting error or an empty result gives "".
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), size_t(n));
    }
    va_end(args);
    return out;
}

bool EndsWithNoCase(const std::string& s, const std::string& ext) {
    if (s.size() < ext.size()) return false;
    // Compares as many characters as ext has, so an empty ext matches any text. The unsigned casts
    // matter because tolower is undefined for negative char values.
    for (size_t i = 0; i < ext.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(s[s.size() - ext.size() + i]);
        unsigned char b = static_cast<unsigned char>(ext[i]);
        if (std::tolower(a) != std::tolower(b)) return false;
    }
    return true;
}

unsigned ParseUnsigned(const std::string& text, bool* ok) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    // A minus sign fails here, so "-5" gives 0 with ok false, while " +12ab" gives 12 with ok
    // true.
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (ok) *ok = false;
        return 0;
    }
    unsigned long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + unsigned(text[i] - '0');
        // Clamping at every digit keeps the next multiplication far inside 64 bits.
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    if (ok) *ok = true;
    return unsigned(v);
}

std::optional<uint32_t> ParseCellValue(const std::string& text, bool* outOfRange) {
    if (outOfRange) *outOfRange = false;
    // A bare "0x" is too short to count as hexadecimal and is then refused at the 'x'.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t first = hex ? 2 : 0;
    if (text.size() <= first) return std::nullopt;
    uint64_t v = 0;
    bool tooLarge = false;
    for (size_t i = first; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        v = v * (hex ? 16 : 10) + uint64_t(digit);
        // Kept below 2^33 so it can't wrap, however many digits follow.
        if (v > 0xFFFFFFFFull) {
            // The loop goes on so that a later bad character still wins: "4294967296" sets
            // outOfRange, "4294967296z" doesn't.
            tooLarge = true;
            v = 0x100000000ull;
        }
    }
    if (tooLarge) {
        if (outOfRange) *outOfRange = true;
        return std::nullopt;
    }
    return uint32_t(v);
}

}  // namespace qnm
