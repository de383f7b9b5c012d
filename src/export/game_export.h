#pragma once
// Writes a game's data for the map: _tiles.bin, _pal.bin, _planeB.bin and _planeA.bin beside
// the chosen layer files, and the include file of the "GNU as (m68k)" or "C (GCC)" dialect.
// The set is written all or nothing: every file is complete in a temporary beside its target
// before the first one takes its place, so a failure leaves the old files as they were.

#include <array>
#include <string>
#include <vector>

#include "document/model/project.h"
#include "export/game_data.h"
#include "export/md_encoding.h"
#include "platform/files.h"
#include "platform/person.h"

namespace qnm {

class GameExport {
public:
    // All outlive the export; the project is only read.
    GameExport(const Project& project, Person& person, Files& files)
        : project_(&project), person_(person), files_(files) {}
    // For WriteShared alone.
    GameExport(Person& person, Files& files) : person_(person), files_(files) {}

    // Exports with chosen as the chosen path: its base (the path without extension) takes the
    // suffixes, the include is base + ".s" (kFormatGas) or base + ".h" and base + "_data.s"
    // (kFormatGcc). layers picks the plain layer files to write and declare as well, in the
    // order of MdLayer. A refusal of the data (see MakeGameData) is shown as a warning; a file
    // that cannot be written as "Can't create file %s" followed by the system's reason. True
    // when every file was written; written (where given) then holds their paths, the include
    // file first.
    bool Write(const std::string& chosen, int format, const GameOptions& options,
               const std::array<int, kMdLayerCount>& layers, std::vector<std::string>* written = nullptr);

    // Several maps against one VRAM layout (see MakeSharedGameData): one _tiles.bin,
    // _pal.bin and (with blocks) _blocks.bin for all, and each map's tables named with
    // "_" + IdentifierPart(its name) after the base, as its symbols are. Two maps whose names
    // give the same part are refused ("Maps a/lv and b/lv both take the name lv"). *budget
    // gets the shared budget's lines: "VRAM tiles: 40 of 1535, shared by 3 maps", the colours
    // per palette line and the bytes.
    bool WriteShared(const std::vector<GameMapInput>& maps, const std::string& chosen, int format,
                     const GameOptions& options, std::vector<std::string>* budget);

private:
    // maps' data as one set; named says whether each map's tables carry its name.
    bool WriteMaps(const std::vector<GameMapInput>& maps, bool named, const std::string& chosen, int format,
                   const GameOptions& options, const std::array<int, kMdLayerCount>& layers,
                   std::vector<std::string>* budget, std::vector<std::string>* written = nullptr);

    const Project* project_ = nullptr;
    Person& person_;
    Files& files_;
};

}  // namespace qnm
