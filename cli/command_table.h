#pragma once
// The one table of quenmark-cli's commands: what --help and a usage error print, which options
// stand alone, and what the manual page and the manual's command-line page say about each
// command. It holds text only (no code to run), so the page generator links it alone.

#include <iosfwd>
#include <string_view>
#include <vector>

namespace qnm {

// A positional argument, as the usage names it.
struct CliArgumentInfo {
    std::string_view name;  // "STEM", "FILE.bmp"
    std::string_view description;
};

// An option "--name VALUE", or a flag "--name" that takes no value.
struct CliOptionInfo {
    std::string_view name;   // without the leading "--"
    std::string_view value;  // the value as the usage names it ("WxH", "none|exact|flips"); "" for a flag
    std::string_view description;
    // False for an option the usage leaves out because it only says what happens anyway.
    bool inUsage = true;

    bool IsFlag() const { return value.empty(); }
};

struct CliCommandInfo {
    std::string_view name;
    std::string_view summary;  // one line
    // The usage as --help and a usage error print it, after "quenmark-cli "; forms of a
    // command that take different options are separated by " | ".
    std::string_view usage;
    // What the command does, as a paragraph of the manual page (plain text, no markup).
    std::string_view details;
    std::vector<CliArgumentInfo> arguments;
    std::vector<CliOptionInfo> options;
};

// Every command, in the order --help lists them.
const std::vector<CliCommandInfo>& CliCommands();
// The command called name, or null.
const CliCommandInfo* FindCliCommand(std::string_view name);
// The option "--name" of command, or null when the command has none of that name (the
// command line is then a usage error naming it).
const CliOptionInfo* FindCliOption(const CliCommandInfo& command, std::string_view name);
// The usage of every command, as --help prints it and a command line without a known
// command gets it.
void PrintCliUsage(std::ostream& os);

}  // namespace qnm
