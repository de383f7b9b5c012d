#include "export/game_export.h"

#include <memory>
#include <utility>
#include <vector>

#include "export/gas_include.h"
#include "export/include_export.h"
#include "platform/file_set.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "settings/configuration.h"

namespace qnm {
namespace {

using Outputs = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

std::vector<uint8_t> Text(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Writes every file to a temporary first and puts them in place only when all are complete;
// the index of the file that failed in *failed (the reason in Files::LastError).
bool WriteAll(Files& files, const Outputs& outputs, size_t* failed) {
    std::vector<std::string> targets;
    for (const auto& [path, bytes] : outputs) targets.push_back(path);
    FileSet set(files, "", targets);
    files.NoteError(0);
    for (size_t i = 0; i < outputs.size(); ++i) {
        OutFile* out = set.Create(i);
        if (!out || !out->Write(outputs[i].second.data(), outputs[i].second.size()) || !out->Finish()) {
            *failed = i;
            return false;
        }
    }
    if (set.Commit()) return true;
    *failed = set.FailedTarget() < 0 ? 0 : size_t(set.FailedTarget());
    return false;
}

}  // namespace

bool GameExport::Write(const std::string& chosen, int format, const GameOptions& options,
                       const std::array<int, kMdLayerCount>& layers) {
    if (!project_.IsOpen()) return false;
    std::string refusal;
    const std::optional<GameData> data = MakeGameData(project_, options, &refusal);
    if (!data) {
        ShowWarning(person_, refusal);
        return false;
    }
    const ExportNames names = DeriveExportNames(chosen);
    const std::string& base = names.base;
    GameIncludeFacts facts;
    facts.fileName = names.label;
    facts.width = project_.mapData.Width();
    facts.height = project_.mapData.Height();
    facts.options = options;
    facts.vramTiles = data->vramTiles;
    facts.paletteLines = data->paletteLines;
    facts.tilesBytes = data->tiles.size();
    facts.paletteBytes = data->palette.size();
    facts.planeBytes = data->planeB.size();
    facts.cells = project_.mapData.size();

    Outputs set = {{base + "_tiles.bin", data->tiles},
                   {base + "_pal.bin", data->palette},
                   {base + "_planeB.bin", data->planeB},
                   {base + "_planeA.bin", data->planeA}};
    for (int i = 0; i < kMdLayerCount; ++i) {
        if (!layers[size_t(i)]) continue;
        const MdLayer layer = MdLayer(i);
        facts.layers.push_back(layer);
        set.push_back({base + LayerSuffix(layer), EncodeLayer(project_.mapData, layer)});
    }
    if (format == kFormatGcc) {
        set.push_back({base + ".h", Text(GccHeader(facts, names.label + "_data.s"))});
        set.push_back({base + "_data.s", Text(GccData(facts, names.label + ".h"))});
    } else {
        set.push_back({base + ".s", Text(GasInclude(facts))});
    }
    size_t failed = 0;
    if (!WriteAll(files_, set, &failed)) {
        ShowError(person_, WithReason(Fmt("Can't create file %s", set[failed].first.c_str()), files_.LastError()));
        return false;
    }
    return true;
}

}  // namespace qnm
