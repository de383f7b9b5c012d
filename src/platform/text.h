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

// A cell's 32-bit value as a person types it: decimal (0 to 4294967295) or "0x" / "0X" and one
// to eight hex digits, blanks around it allowed. No sign, nothing after the digits, and nothing
// past 32 bits: such text is no value.
std::optional<uint32_t> ParseValueNumber(const std::string& text);

}  // namespace qnm
