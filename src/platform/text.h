#pragma once
// printf-style formatting of message texts and titles (what wsprintfA did into the shared buffer).

#include <cstdint>
#include <optional>
#include <string>

namespace qnm {

std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when the last three characters of s equal ext, ignoring ASCII case.
bool EndsWithNoCase(const std::string& s, const std::string& ext);

// The decimal number at the start of text, as a number field reads it:
// leading blanks skipped, anything that is not a number reads as 0, values past 32 bits saturate.
unsigned ParseUnsigned(const std::string& text, bool* ok = nullptr);

// A cell value as it is typed (the Values pane's field, an edit script's value line): the
// whole text is a decimal number or, after "0x" or "0X", a hexadecimal one, from 0 to
// 4294967295. Nothing for anything else; outOfRange, when given, then says whether it was
// digits for a larger number.
std::optional<uint32_t> ParseCellValue(const std::string& text, bool* outOfRange = nullptr);

}  // namespace qnm
