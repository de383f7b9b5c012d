#pragma once
// File > Export Binary: the chosen layers as big-endian .bin files plus one include file that
// declares the map size and the layers, in the dialect the configuration names (XGCC or SGCC
// assembler, C, Drelnix BASIC). The GNU as and GCC dialects hand over to GameExport, which
// adds the game data.

#include <array>
#include <string>

#include "document/model/project.h"
#include "export/game_export.h"
#include "export/layer_writers.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/person.h"
#include "platform/port.h"
#include "settings/configuration.h"

namespace qnm {

// The names an export derives from the chosen path.
struct ExportNames {
    std::string base;   // the chosen path without its extension and the dot before it
    std::string label;  // the file-name part of base: every symbol of the include file
};
// A name without a dot (or whose only dot starts it) has no extension and is kept whole.
ExportNames DeriveExportNames(const std::string& chosen);
// False when the label would carry a line break, a carriage return, a double quote, a
// backslash or "*/" into the include file, where it would end a line, a string or a comment.
bool LabelFitsSource(const std::string& label);
// The reason an export whose label does not fit the source gives.
constexpr const char* kLabelRefused =
    "The name can't hold a line break, a double quote, a backslash or */: it goes into the source as it is";

// The dialect the configuration names; a code that names none (the INI file is clamped on
// reading, so none should arrive) exports as XGCC.
int ExportFormat(const Configuration& configuration);

// File > Export Binary without a window, with chosen as the chosen path: the layers ticked in
// layers (in the order of MdLayer) as big-endian .bin files named after chosen without its
// extension, and the include file in the configuration's dialect with its "global" option:
// all of them or none, each complete in a temporary before any replaces its file. Does
// nothing without a project. A layer file that cannot be written gives "Can't create file
// %s", the include file "Can't create working file" with its path on a second line, each
// followed by the system's reason; a label the source can't carry is refused the same way.
// The GNU as and GCC dialects write through GameExport with its default options. True when
// every file was written; written (where given) then holds their paths, the include file first.
// game holds the options of the GNU as and GCC dialects' game data.
bool WriteIncludeExport(const Project& project, const Configuration& configuration, Person& person, Files& files,
                        const std::string& chosen, const std::array<int, kMdLayerCount>& layers,
                        const GameOptions& game = {}, std::vector<std::string>* written = nullptr);

// "Wrote 5 files: level.s, level_tiles.bin, ..." for the paths an export wrote (file names
// only, in their order); "" for none.
std::string WroteFilesText(const std::vector<std::string>& paths);

// Whether the format writes the game data, and so takes GameOptions.
constexpr bool WritesGameData(int format) { return format == kFormatGas || format == kFormatGcc; }

class IncludeExport {
public:
    // All outlive the export; the project and the configuration are only read.
    IncludeExport(const Project& project, const Configuration& configuration, Port& port, Files& files);

    // Layers to export, in the order Field B, Field A, Sprites, Properties, Flags, Specials;
    // each 0 or 1, all 0 at start, changed only by the dialog's OK (or by a caller that
    // chooses the layers itself, as the console tool does).
    std::array<int, kMdLayerCount> chosenLayers{};
    // The game data's options for the GNU as and GCC dialects, as the dialog left them (the
    // defaults of quenmark-cli export-game at first).
    GameOptions gameOptions;
    // The files the last export wrote, the include file first; empty after one that failed
    // or was cancelled.
    std::vector<std::string> written;

    // The command: the options dialog, then ExportMap after OK.
    void Export();
    // Ticks the boxes from chosenLayers; Properties is ticked whatever its entry says.
    void SetExportOption(Dialog& dialog) const;
    // Stores every box, disabled ones too, into chosenLayers, and the game data's fields into
    // gameOptions.
    void GetExportOption(const Dialog& dialog);
    // The configuration's dialect (ExportFormat).
    int Format() const;
    // Asks for a file name in the configuration's dialect and writes there what
    // chosenLayers ticks (WriteIncludeExport). Does nothing without a project. True when
    // every file was written.
    bool ExportMap();

private:
    const Project& project_;
    const Configuration& configuration_;
    Port& port_;
    Files& files_;
};

}  // namespace qnm
