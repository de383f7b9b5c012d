#pragma once
// The pages made from the command table at build time: the manual page quenmark-cli(1).

#include <string>
#include <string_view>

namespace qnm {

// Text for a roff line: backslashes and minus signs escaped, so "--out" prints as typed.
std::string RoffEscape(std::string_view text);
// One form of a command line ("new STEM --tiles FILE") as a roff .BI request: the command,
// options and literal values in bold, the names standing for what the person fills in
// (STEM, FILE.png, WxH, 0-9) in italics, brackets and bars in roman.
std::string RoffSynopsis(std::string_view form);
// The COMMANDS section's entries: every command's forms, what it does, and its arguments and
// options, each with its description.
std::string RoffCommands();
// The manual page: page with "@COMMANDS@" replaced by RoffCommands() and every
// "@PROJECT_VERSION@" by version.
std::string RoffPage(std::string page, std::string_view version);

}  // namespace qnm
