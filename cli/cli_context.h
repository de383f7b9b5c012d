#pragma once
// What every quenmark-cli command gets: its parsed arguments, the person at the console and the
// file layer; and the project a command opens, with what the window keeps beside it.

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console_person.h"
#include "document/history/history.h"
#include "document/io/project_disk.h"
#include "document/model/project.h"
#include "document/operations/image_import.h"
#include "document/operations/tile_dedupe.h"
#include "mapview/tile_images.h"
#include "platform/files.h"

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
    ConsolePerson& person;
    DiskFiles& files;
    // The editor's settings file: the tool reads it but never writes it (only the editor
    // saves it, when its window closes).
    std::string iniFile;
};

// The project a command works on, with its history, its files on disk and its tile images.
class CliProject {
public:
    // ctx outlives this.
    explicit CliProject(CliContext& ctx);
    ~CliProject();
    CliProject(const CliProject&) = delete;
    CliProject& operator=(const CliProject&) = delete;

    // Loads the project at stem as File > Load does once the map file is chosen; false when it
    // did not open.
    bool Load(const std::string& stem);
    // Load, the map's cells handed to take as they are read and not kept (the project's map
    // has no cells; its size comes in size).
    bool LoadCounting(const std::string& stem, const MapCellBytes& take, MapHeader& size);
    // Saves the project as stem, as File > Save As does once the name is chosen; false on
    // failure.
    bool SaveAs(const std::string& stem);
    // Saves the project under its own name; false on failure.
    bool Save();
    // The tile set was replaced or changed: its images are made again. The window makes them
    // for every project it opens and says so when it can't, so a tile set the editor can't show
    // fails here too, and render and tiles-bmp draw with them.
    void TilesChanged();

    Project project;
    History history;
    ProjectDisk disk;
    TileImages tiles;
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
// A whole decimal number of at most 32 bits, digits only and no leading zero; nothing for
// anything else.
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
// The duplicate choice of the image commands (--dedupe), fallback when it is not given.
DedupeMode ParseDedupe(const CliArgs& args, DedupeMode fallback);
// The palette lines of --lines: numbers 0 to 3 and ranges such as "1-3", comma-separated, each
// line once, in the order given; 0, 1, 2, 3 when it is not given. Throws UsageError otherwise.
std::vector<int> ParseLines(const CliArgs& args);
// The line choice of the image commands: --lines (ParseLines) and --repack.
LineChoice ParseLineChoice(const CliArgs& args);
// "WxH" (a lower-case x) as two such numbers and nothing else; throws UsageError when it is
// not that.
std::pair<unsigned, unsigned> ParseSize(const std::string& text);
// The value of --name, or a UsageError ("missing --name").
std::string RequireOption(const CliArgs& args, const char* name);
// The one positional STEM of a command, or a UsageError.
std::string RequireStem(const CliArgs& args, size_t positionals = 1);
// The stem and title a file dialog answered with stem's map file gives: what File > Load and
// File > Save As make of it.
ChosenName MapFileName(const std::string& stem);
// 0 when nothing failed, else 1.
int Status(const CliContext& ctx);

// new, import-korvel, add-tiles, resize and info.
std::vector<CliCommand> DocumentCommands();
// export and rom: the include export and the test ROM.
std::vector<CliCommand> ExportCommands();
// render and tiles-bmp: the map and the tile sheet as BMP or PNG files.
std::vector<CliCommand> ViewCommands();
// add-sprite, delete-sprite and dump-sprites: the object library.
std::vector<CliCommand> SpriteCommands();
// export-game: tiles, palette, name tables and their include file for a game.
std::vector<CliCommand> GameCommands();
// export-tmx and import-tmx: Tiled maps out and in.
std::vector<CliCommand> TiledCommands();

}  // namespace qnm
