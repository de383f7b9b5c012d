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
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        if (ok) *ok = false;
        return 0;
    }
    unsigned long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + unsigned(text[i] - '0');
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    if (ok) *ok = true;
    return unsigned(v);
}

std::optional<uint32_t> ParseValueNumber(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
    if (b == e) return std::nullopt;
    uint64_t v = 0;
    if (e - b > 2 && text[b] == '0' && (text[b + 1] == 'x' || text[b + 1] == 'X')) {
        for (size_t i = b + 2; i < e; ++i) {
            const int d = std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0'
                          : text[i] >= 'a' && text[i] <= 'f'              ? text[i] - 'a' + 10
                          : text[i] >= 'A' && text[i] <= 'F'              ? text[i] - 'A' + 10
                                                                          : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + uint64_t(d);
            if (v > 0xFFFFFFFFull) return std::nullopt;
        }
        return uint32_t(v);
    }
    for (size_t i = b; i < e; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        v = v * 10 + uint64_t(text[i] - '0');
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    return uint32_t(v);
}

}  // namespace qnm
