// export-game: everything a game loads for the map, with its include file, in one command.

#include "cli_context.h"
#include "export/game_export.h"
#include "settings/settings.h"

namespace qnm {
namespace {

// --tile-base: a plain decimal number from 1 to 2047.
unsigned ParseTileBase(const std::string& text) {
    const unsigned base = StrictUnsigned(text).value_or(0);
    if (base < 1 || base >= kNameTableTiles) throw UsageError{"--tile-base is a number from 1 to 2047"};
    return base;
}

int ExportGame(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    if (ctx.args.Flag("vram-dedupe") && ctx.args.Flag("no-vram-dedupe"))
        throw UsageError{"--vram-dedupe and --no-vram-dedupe exclude each other"};
    // The configured dialect when it is one of the two, else GNU as.
    int format = ReadConfiguration(ctx.files, ctx.iniFile).format == kFormatGcc ? kFormatGcc : kFormatGas;
    if (auto f = ctx.args.Option("format"))
        format = ParseChoice<int>(*f, {{"gas", kFormatGas}, {"gcc", kFormatGcc}}, "--format is gas or gcc");
    GameOptions options;
    if (auto b = ctx.args.Option("tile-base")) options.tileBase = ParseTileBase(*b);
    if (auto o = ctx.args.Option("order"))
        options.order = ParseChoice<PlaneOrder>(*o, {{"rows", PlaneOrder::Rows}, {"columns", PlaneOrder::Columns}},
                                                "--order is rows or columns");
    options.vramDedupe = !ctx.args.Flag("no-vram-dedupe");
    if (auto c = ctx.args.Option("collision")) {
        CollisionOptions collision;
        collision.source = ParseChoice<CollisionSource>(
            *c, {{"flags", CollisionSource::Flags}, {"specials", CollisionSource::Specials}},
            "--collision is flags or specials");
        if (auto bits = ctx.args.Option("collision-bits"))
            collision.bits = ParseChoice<int>(*bits, {{"8", 8}, {"16", 16}, {"32", 32}}, "--collision-bits is 8, 16 or 32");
        options.collision = collision;
    } else if (ctx.args.Option("collision-bits")) {
        throw UsageError{"--collision-bits needs --collision"};
    }
    options.objects = ctx.args.Flag("objects");
    if (auto b = ctx.args.Option("blocks"))
        options.blocks = ParseChoice<int>(*b, {{"2", 2}, {"4", 4}}, "--blocks is 2 or 4");
    options.blockFlips = ctx.args.Flag("block-flips");
    if (options.blockFlips && !options.blocks) throw UsageError{"--block-flips needs --blocks"};
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    if (!GameExport(p.project, ctx.person, ctx.files).Write(out, format, options, {})) return 1;
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> GameCommands() {
    return {
        {"export-game", ExportGame},
    };
}

}  // namespace qnm
