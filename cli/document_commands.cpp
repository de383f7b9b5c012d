// new, import-korvel, resize and info: the File and Tools commands that need no mouse.

#include <iostream>

#include "cli_context.h"
#include "document/map_resize.h"
#include "document/new_map_dialog.h"
#include "platform/ids.h"
#include "settings/map_info.h"

namespace qnm {
namespace {

std::string Required(const CliArgs& args, const char* name) {
    auto v = args.Option(name);
    if (!v) throw UsageError{std::string("missing --") + name};
    return *v;
}

int New(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string tiles = Required(ctx.args, "tiles");
    auto [w, h] = ParseSize(Required(ctx.args, "size"));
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
    ctx.port.AnswerFile(Required(ctx.args, "map"));
    ctx.port.AnswerFile(Required(ctx.args, "tiles"));
    if (!ctx.editor.korvel.ImportKorvelMap()) return 1;
    if (!SaveProjectAs(ctx, stem)) return 1;
    return Status(ctx);
}

int Resize(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    auto [w, h] = ParseSize(Required(ctx.args, "size"));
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
              << p.groupHeader.count << "\n";
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> DocumentCommands() {
    return {
        {"new", "new STEM --tiles FILE --size WxH", New},
        {"import-korvel", "import-korvel STEM --map FILE.map --tiles FILE.tle", ImportKorvel},
        {"resize", "resize STEM --size WxH [--yes]", Resize},
        {"info", "info STEM", Info},
    };
}

}  // namespace qnm
