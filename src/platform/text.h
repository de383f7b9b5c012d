#pragma once
// printf-style formatting of message texts and titles (what wsprintfA did into the shared buffer).

#include <string>

namespace qnm {

std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when the last three characters of s equal ext, ignoring ASCII case.
bool EndsWithNoCase(const std::string& s, const std::string& ext);

// The decimal number at the start of text, as a number field reads it:
// leading blanks skipped, anything that is not a number reads as 0, values past 32 bits saturate.
unsigned ParseUnsigned(const std::string& text, bool* ok = nullptr);

}  // namespace qnm
