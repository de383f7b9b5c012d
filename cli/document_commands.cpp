// new, import-korvel, add-tiles, resize and info: the File and Tools commands that need no mouse.

#include <iostream>

#include "cli_context.h"
#include "document/image_dialog.h"
#include "document/map_resize.h"
#include "document/new_map_dialog.h"
#include "export/palette_lines.h"
#include "export/game_data.h"
#include "platform/ids.h"
#include "settings/map_info.h"

namespace qnm {
namespace {

// The duplicate choice of the image dialogs, by its name on the command line.
DialogStep DedupeStep(const CliArgs& args, DedupeMode fallback) {
    const std::string name = args.Option("dedupe").value_or(fallback == DedupeMode::Flips ? "flips" : "none");
    return DialogStep::Choose(kImageDedupe, ParseChoice<int>(name, {{"none", 0}, {"exact", 1}, {"flips", 2}},
                                                             "--dedupe is one of none, exact, flips"));
}

// File > New Map from Image with the image, duplicate choice and layer filled in.
int NewFromImage(CliContext& ctx, const std::string& stem, const std::string& image) {
    if (ctx.args.Option("tiles") || ctx.args.Option("size"))
        throw UsageError{"--image takes the place of --tiles and --size"};
    const int layer = ParseChoice<int>(ctx.args.Option("layer").value_or("fieldB"), {{"fieldB", 0}, {"fieldA", 1}},
                                       "--layer is fieldB or fieldA");
    ctx.port.AnswerFile(image);
    ctx.port.ScriptDialog(kNewMapImageDlg, {DialogStep::Click(kImageChoose), DedupeStep(ctx.args, DedupeMode::Flips),
                                            DialogStep::Choose(kImageLayer, layer),
                                            DialogStep::Click(IDOK)});
    if (!ctx.editor.newMapFromImage.Run()) return 1;
    if (!SaveProjectAs(ctx, stem)) return 1;
    return Status(ctx);
}

int New(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    if (auto image = ctx.args.Option("image")) return NewFromImage(ctx, stem, *image);
    if (ctx.args.Option("dedupe") || ctx.args.Option("layer"))
        throw UsageError{"--dedupe and --layer go with --image"};
    const std::string tiles = RequireOption(ctx.args, "tiles");
    auto [w, h] = ParseSize(RequireOption(ctx.args, "size"));
    ctx.port.AnswerFile(tiles);
    ctx.port.ScriptDialog(2560, {DialogStep::Text(kNewMapWidth, std::to_string(w)),
                                 DialogStep::Text(kNewMapHeight, std::to_string(h)),
                                 DialogStep::Click(kNewMapChoose), DialogStep::Click(IDOK)});
    if (!ctx.editor.newMap.Run()) return 1;
    if (!SaveProjectAs(ctx, stem)) return 1;
    return Status(ctx);
}

int ImportKorvel(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    ctx.port.AnswerFile(RequireOption(ctx.args, "map"));
    ctx.port.AnswerFile(RequireOption(ctx.args, "tiles"));
    if (!ctx.editor.korvel.ImportKorvelMap()) return 1;
    if (!SaveProjectAs(ctx, stem)) return 1;
    return Status(ctx);
}

int AddTilesCommand(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string image = RequireOption(ctx.args, "image");
    const DialogStep dedupe = DedupeStep(ctx.args, DedupeMode::None);
    if (!LoadProject(ctx, stem)) return 1;
    ctx.port.AnswerFile(image);
    ctx.port.ScriptDialog(kAddTilesImageDlg, {DialogStep::Click(kImageChoose), dedupe, DialogStep::Click(IDOK)});
    if (!ctx.editor.addTiles.Run()) return 1;
    if (!ctx.editor.projectFiles.Save()) return 1;
    return Status(ctx);
}

int Resize(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    auto [w, h] = ParseSize(RequireOption(ctx.args, "size"));
    if (!LoadProject(ctx, stem)) return 1;
    ctx.port.ScriptDialog(2816, {DialogStep::Text(kResizeNewWidth, std::to_string(w)),
                                 DialogStep::Text(kResizeNewHeight, std::to_string(h)), DialogStep::Click(IDOK)});
    if (!ctx.editor.mapResize.ResizeMap()) return 1;
    if (!ctx.editor.projectFiles.Save()) return 1;
    return Status(ctx);
}

int Info(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    if (!LoadProject(ctx, stem)) return 1;
    const Project& p = ctx.editor.project;
    std::cout << TileCountText(p) << "\n" << MapSizeText(p) << "\n" << p.objectHeader.count << "\n"
              << p.groupHeader.count << "\n"
              << "Palette lines used: " << PaletteLinesUsed(p) << "\n";
    for (const std::string& line : GameBudgetLines(p)) std::cout << line << "\n";
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> DocumentCommands() {
    return {
        {"new", New},
        {"import-korvel", ImportKorvel},
        {"add-tiles", AddTilesCommand},
        {"resize", Resize},
        {"info", Info},
    };
}

}  // namespace qnm
