#pragma once
// What every quenmark-cli command gets: its parsed arguments and an Editor on the console port.

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console_port.h"
#include "platform/files.h"
#include "shell/editor.h"

namespace qnm {

struct CliArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // "--tiles x" -> options["tiles"] = "x"
    std::map<std::string, bool> flags;           // "--yes" -> flags["yes"]

    bool Flag(const std::string& name) const { return flags.count(name) != 0; }
    std::optional<std::string> Option(const std::string& name) const;
};

struct CliContext {
    CliArgs args;
    ConsolePort& port;
    DiskFiles& files;
    Editor& editor;
};

// Thrown for a command line that does not fit the command's usage (exit status 2).
struct UsageError {
    std::string message;
};

// What runs the command of the table (command_table.h) called name.
struct CliCommand {
    std::string name;
    std::function<int(CliContext&)> run;  // exit status
};

// A project path without extension; a trailing ".qnm" is dropped.
std::string StemOf(const std::string& path);
// A whole decimal number of at most 32 bits, digits only; nothing for anything else.
std::optional<unsigned> StrictUnsigned(const std::string& text);
// The value paired with text among choices (names as typed on the command line); a
// UsageError with message when text names none of them.
template <class T>
T ParseChoice(const std::string& text, std::initializer_list<std::pair<std::string_view, T>> choices,
              const char* message) {
    for (const auto& [name, value] : choices)
        if (text == name) return value;
    throw UsageError{message};
}
// "WxH" as two such numbers and nothing else; throws UsageError when it is not that.
std::pair<unsigned, unsigned> ParseSize(const std::string& text);
// The value of --name, or a UsageError ("missing --name").
std::string RequireOption(const CliArgs& args, const char* name);
// The one positional STEM of a command, or a UsageError.
std::string RequireStem(const CliArgs& args, size_t positionals = 1);
// Loads the project at stem through File > Load; false when it did not open.
bool LoadProject(CliContext& ctx, const std::string& stem);
// Saves the open project as stem through File > Save As; false on failure.
bool SaveProjectAs(CliContext& ctx, const std::string& stem);
// 0 when nothing failed, else 1.
int Status(const CliContext& ctx);

std::vector<CliCommand> DocumentCommands();
// export and rom: the include export and the test ROM.
std::vector<CliCommand> ExportCommands();
// render and tiles-bmp: the map view and the tile sheet as BMP files.
std::vector<CliCommand> ViewCommands();
// add-sprite, delete-sprite and dump-sprites: the object library.
std::vector<CliCommand> SpriteCommands();
// edit: a script of editing lines.
std::vector<CliCommand> EditCommands();
// export-game: tiles, palette, name tables and their include file for a game.
std::vector<CliCommand> GameCommands();

}  // namespace qnm
