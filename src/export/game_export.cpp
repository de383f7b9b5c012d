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
    // Said before the data is made: a mistyped folder is the likelier fault of a long export.
    const size_t slash = chosen.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = chosen.substr(0, slash);
        if (!files_.Exists(folder)) {
            ShowError(person_, Fmt("The folder %s doesn't exist", folder.c_str()));
            return false;
        }
    }
    std::string refusal;
    const std::optional<GameData> data = MakeGameData(project_, options, &refusal);
    if (!data) {
        ShowWarning(person_, refusal);
        return false;
    }
    const ExportNames names = DeriveExportNames(chosen);
    const std::string& base = names.base;
    const GameMapData& map = data->maps.front();

    for (const std::string& notice : data->notices) ShowNotice(person_, notice);
    OutputFiles set = {{base + "_tiles.bin", data->tiles}, {base + "_pal.bin", data->palette}};
    if (options.blocks) {
        set.push_back({base + "_blocks.bin", data->blocks});
        set.push_back({base + "_blockmapB.bin", map.blockmapB});
        set.push_back({base + "_blockmapA.bin", map.blockmapA});
    } else {
        set.push_back({base + "_planeB.bin", map.planeB});
        set.push_back({base + "_planeA.bin", map.planeA});
    }
    if (options.collision) set.push_back({base + "_collision.bin", map.collision});
    if (options.objects) set.push_back({base + "_objects.bin", map.objects});
    std::vector<MdLayer> plain;
    for (int i = 0; i < kMdLayerCount; ++i) {
        if (!layers[size_t(i)]) continue;
        const MdLayer layer = MdLayer(i);
        plain.push_back(layer);
        set.push_back({base + LayerSuffix(layer), EncodeLayer(project_.mapData, layer)});
    }
    const GameIncludeFacts facts = DescribeGameData(
        names.label, *data, options, {{"", project_.mapData.Width(), project_.mapData.Height()}}, plain);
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
