// export-tmx and import-tmx: File > Export Tiled Map and File > Import Tiled Map.

#include "cli_context.h"
#include "tiled/tiled_export.h"
#include "tiled/tiled_import.h"

namespace qnm {
namespace {

// Carries a project to a Tiled map and back. Export loads the project stored under STEM and writes
// the map to --out, whereas import reads the map from --tmx into a fresh CliProject and saves that
// under STEM. Both parse their options before touching a project, and a failed step returns 1
// without running the later ones.
int ExportTmx(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    TiledExportOptions options;
    options.encoding = ParseChoice<LayerEncoding>(ctx.args.Option("encoding").value_or("csv"),
                                                  {{"csv", LayerEncoding::Csv},
                                                   {"base64", LayerEncoding::Base64},
                                                   {"zlib", LayerEncoding::Zlib},
                                                   {"gzip", LayerEncoding::Gzip}},
                                                  "--encoding is one of csv, base64, zlib, gzip");
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    if (!ExportTiledMap(p.project, ctx.person, ctx.files, out, options)) return 1;
    return Status(ctx);
}

int ImportTmx(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string tmx = RequireOption(ctx.args, "tmx");
    TiledImportOptions options;
    if (const std::optional<std::string> layers = ctx.args.Option("layers")) {
        // Splits at the first comma: "Ground,Walls" gives Field B "Ground" and Field A "Walls".
        // "Ground" alone names just Field B, and ",Walls" just Field A.
        const size_t comma = layers->find(',');
        if (comma == std::string::npos) {
            options.layers.fieldB = *layers;
        } else {
            options.layers.fieldB = layers->substr(0, comma);
            options.layers.fieldA = layers->substr(comma + 1);
        }
        // One empty name is accepted, but "," or an empty value names no layer at all and is
        // refused.
        if (options.layers.fieldB.empty() && options.layers.fieldA.empty())
            throw UsageError{"--layers names the layers of Field B and Field A: NAME_B,NAME_A"};
        options.layers.given = true;
    }
    options.dedupe = ParseDedupe(ctx.args, DedupeMode::None);
    options.lines = ParseLines(ctx.args);
    options.repack = ctx.args.Flag("repack");
    CliProject p(ctx);
    if (!ImportTiledProject(p.project, ctx.person, ctx.files, tmx, options)) return 1;
    p.TilesChanged();
    // SaveAs takes the stem explicitly because no Load has run on this project. It comes after the
    // import, so a failed import saves nothing under STEM.
    if (!p.SaveAs(stem)) return 1;
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> TiledCommands() { return {{"export-tmx", ExportTmx}, {"import-tmx", ImportTmx}}; }

}  // namespace qnm
