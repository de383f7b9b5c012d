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

    OutputFiles set = {{base + "_tiles.bin", data->tiles},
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
    // All the files or none, a kill included: the next export to the same name finishes
    // what a killed one began.
    if (!WriteOutputSet(files_, person_, chosen, set, &failed)) {
        ShowError(person_, WithReason(Fmt("Can't create file %s", set[failed].first.c_str()), files_.LastError()));
        return false;
    }
    return true;
}

}  // namespace qnm
