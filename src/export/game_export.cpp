/*
 * Builds the whole export in memory as a list of path and bytes pairs, then hands it to one
 * output-set writer. Write and WriteShared both end in WriteMaps, the first with one unnamed map
 * and the chosen plain layers, the second with its maps and no plain layers. WriteMaps checks the
 * folder, makes the data, collects the binary files and derives the include text from the same
 * data. The order of the list matters, because the include files are found again by their
 * position.
 */
#include "export/game_export.h"

#include <memory>
#include <utility>
#include <vector>

#include "export/gas_include.h"
#include "export/include_export.h"
#include "platform/messages.h"
#include "platform/output_set.h"
#include "platform/text.h"
#include "settings/configuration.h"

namespace qnm {
namespace {

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

bool GameExport::Write(const std::string& chosen, int format, const GameOptions& options,
                       const std::array<int, kMdLayerCount>& layers, std::vector<std::string>* written) {
    // The constructor meant for shared exports leaves project_ null, so Write on such an object
    // returns false here, without a message.
    if (!project_ || !project_->IsOpen()) return false;
    return WriteMaps({{project_, ""}}, false, chosen, format, options, layers, nullptr, written);
}

bool GameExport::WriteShared(const std::vector<GameMapInput>& maps, const std::string& chosen, int format,
                             const GameOptions& options, std::vector<std::string>* budget) {
    // Compares each pair once, with the earlier map named first. The identifier parts are compared
    // because they go into file names and symbols: "a-b" and "a_b" both become "a_b", and their
    // tables would land on the same paths.
    for (size_t i = 0; i < maps.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (IdentifierPart(maps[i].name) == IdentifierPart(maps[j].name)) {
                ShowWarning(person_, Fmt("Maps %s and %s both take the name %s", maps[j].name.c_str(),
                                         maps[i].name.c_str(), IdentifierPart(maps[i].name).c_str()));
                return false;
            }
    // A single map gets no name in its files, so its tables are called as Write would call them.
    return WriteMaps(maps, maps.size() > 1, chosen, format, options, {}, budget);
}

bool GameExport::WriteMaps(const std::vector<GameMapInput>& maps, bool named, const std::string& chosen, int format,
                           const GameOptions& options, const std::array<int, kMdLayerCount>& layers,
                           std::vector<std::string>* budget, std::vector<std::string>* written) {
    // Said before the data is made: a mistyped folder is the likelier fault of a long export.
    const size_t slash = chosen.rfind('/');
    // "level" has no folder part and "/level" lies in the root, so neither is checked;
    // "out/lv/level" has "out/lv" checked.
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = chosen.substr(0, slash);
        if (!files_.Exists(folder)) {
            ShowError(person_, Fmt("The folder %s doesn't exist", folder.c_str()));
            return false;
        }
    }
    std::string refusal;
    const std::optional<GameData> data = MakeSharedGameData(maps, options, &refusal);
    if (!data) {
        ShowWarning(person_, refusal);
        return false;
    }
    const ExportNames names = DeriveExportNames(chosen);
    const std::string& base = names.base;
    for (const std::string& notice : data->notices) ShowNotice(person_, notice);

    OutputFiles set = {{base + "_tiles.bin", data->tiles}, {base + "_pal.bin", data->palette}};
    if (options.blocks) set.push_back({base + "_blocks.bin", data->blocks});
    // Filled in the order of maps, because DescribeGameData pairs entry i with data->maps[i].
    std::vector<GameMapShape> shapes;
    for (size_t i = 0; i < maps.size(); ++i) {
        const GameMapData& map = data->maps[i];
        const MapGrid& grid = maps[i].project->mapData;
        shapes.push_back({named ? IdentifierPart(maps[i].name) : "", grid.Width(), grid.Height()});
        // With base "out/level" and a map "2nd-act" the tables begin with "out/level_2nd_act".
        const std::string mapBase = named ? base + "_" + shapes.back().name : base;
        if (options.blocks) {
            set.push_back({mapBase + "_blockmapB.bin", map.blockmapB});
            set.push_back({mapBase + "_blockmapA.bin", map.blockmapA});
        } else {
            set.push_back({mapBase + "_planeB.bin", map.planeB});
            set.push_back({mapBase + "_planeA.bin", map.planeA});
        }
        if (options.collision) set.push_back({mapBase + "_collision.bin", map.collision});
        if (options.objects) set.push_back({mapBase + "_objects.bin", map.objects});
    }
    std::vector<MdLayer> plain;
    // Plain layer files carry no map name, so they are written for a lone map only; with more maps
    // the loop condition fails at once.
    for (int i = 0; i < kMdLayerCount && maps.size() == 1; ++i) {
        if (!layers[size_t(i)]) continue;
        const MdLayer layer = MdLayer(i);
        plain.push_back(layer);
        set.push_back({base + LayerSuffix(layer), EncodeLayer(maps[0].project->mapData, layer)});
    }
    const GameIncludeFacts facts = DescribeGameData(names.label, *data, options, shapes, plain);
    // Entries from this index on are include files, so the count must be taken after the last
    // binary and before the first include.
    const size_t includes = set.size();
    if (format == kFormatGcc) {
        // The header and the data file refer to each other by label, the file name alone, since
        // both lie in the same folder.
        set.push_back({base + ".h", Text(GccHeader(facts, names.label + "_data.s"))});
        set.push_back({base + "_data.s", Text(GccData(facts, names.label + ".h"))});
    } else {
        set.push_back({base + ".s", Text(GasInclude(facts))});
    }
    size_t failed = 0;
    // All the files or none, a kill included: the next export to the same name finishes
    // what a killed one began.
    if (!WriteOutputSet(files_, person_, chosen, set, &failed)) {
        ShowError(person_, WithReason(Fmt("Can't create file %s", set[failed].first.c_str()), files_.LastError()));
        return false;
    }
    // Reached only once the files are written; the lines are appended, so what *budget already
    // holds stays.
    if (budget) {
        budget->push_back(Fmt("VRAM tiles: %zu of %u, shared by %zu maps", data->vramTiles, kGameVramSlots,
                              maps.size()));
        const std::array<int, 4>& c = data->coloursUsed;
        budget->push_back(Fmt("Colours per palette line: %d, %d, %d, %d (of 15)", c[0], c[1], c[2], c[3]));
        budget->push_back(Fmt("Game data: %llu bytes", static_cast<unsigned long long>(data->Bytes())));
    }
    // An earlier return leaves the caller's list untouched, so its content means something only
    // after true.
    if (written) {
        // The include files first: they are what a build names.
        written->clear();
        for (size_t i = includes; i < set.size(); ++i) written->push_back(set[i].first);
        for (size_t i = 0; i < includes; ++i) written->push_back(set[i].first);
    }
    return true;
}

}  // namespace qnm
