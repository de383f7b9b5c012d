// export-game: everything a game loads for the map, with its include file, in one command.

#include <iostream>
#include <memory>

#include "cli_context.h"
#include "export/game_export.h"
#include "export/gas_include.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "settings/settings.h"

namespace qnm {
namespace {

// --tile-base: a plain decimal number from 1 to 2047.
unsigned ParseTileBase(const std::string& text) {
    // Text that isn't a number becomes 0, which the range check refuses, so "abc" and "0" end in
    // the same message.
    const unsigned base = StrictUnsigned(text).value_or(0);
    if (base < 1 || base >= kNameTableTiles) throw UsageError{"--tile-base is a number from 1 to 2047"};
    return base;
}

// Exports one map or several with the same options. All options are parsed before any project is
// loaded, then the number of stems picks the path: one goes through Write without a name, more go
// through WriteShared, each with its own name.
int ExportGame(CliContext& ctx) {
    if (ctx.args.positional.empty()) throw UsageError{"expected a project STEM"};
    std::vector<std::string> stems;
    for (const std::string& p : ctx.args.positional) stems.push_back(StemOf(p));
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
    // Deduplication is on unless --no-vram-dedupe turns it off; --vram-dedupe only spells out the
    // default, which is why just the negative flag is read here.
    options.vramDedupe = !ctx.args.Flag("no-vram-dedupe");
    if (auto c = ctx.args.Option("collision")) {
        CollisionOptions collision;
        collision.source = ParseChoice<CollisionSource>(
            *c, {{"flags", CollisionSource::Flags}, {"specials", CollisionSource::Specials}},
            "--collision is flags or specials");
        if (auto bits = ctx.args.Option("collision-bits"))
            collision.bits = ParseChoice<int>(*bits, {{"8", 8}, {"16", 16}, {"32", 32}}, "--collision-bits is 8, 16 or 32");
        // Stored only once source and bits are both settled. Without --collision the option stays
        // unset, and --collision-bits alone is refused below instead of being ignored.
        options.collision = collision;
    } else if (ctx.args.Option("collision-bits")) {
        throw UsageError{"--collision-bits needs --collision"};
    }
    options.objects = ctx.args.Flag("objects");
    if (auto b = ctx.args.Option("blocks"))
        options.blocks = ParseChoice<int>(*b, {{"2", 2}, {"4", 4}}, "--blocks is 2 or 4");
    options.blockFlips = ctx.args.Flag("block-flips");
    // Flips qualify the block tables, so they are refused without a block size. The check has to
    // follow the parsing of --blocks.
    if (options.blockFlips && !options.blocks) throw UsageError{"--block-flips needs --blocks"};
    if (stems.size() == 1) {
        CliProject p(ctx);
        if (!p.Load(stems[0])) return 1;
        if (!GameExport(p.project, ctx.person, ctx.files).Write(out, format, options, {})) return 1;
        return Status(ctx);
    }
    // Several maps: each one's tables are named after its stem's file name.
    std::vector<std::string> names;
    // Names are settled for all the maps before the first one is loaded, so a clash costs no
    // loading. "maps/cave" gives "cave"; a stem without a slash is used whole.
    for (size_t i = 0; i < stems.size(); ++i) {
        const size_t slash = stems[i].rfind('/');
        names.push_back(slash == std::string::npos ? stems[i] : stems[i].substr(slash + 1));
        // Compares with the earlier names only, which covers each pair once. The comparison is on
        // IdentifierPart's result because the tables are named by it, and two different file names
        // may come out equal. The same stem given twice is refused here too.
        for (size_t j = 0; j < i; ++j)
            if (IdentifierPart(names[j]) == IdentifierPart(names[i])) {
                ShowWarning(ctx.person, Fmt("Maps %s and %s both take the name %s", stems[j].c_str(),
                                            stems[i].c_str(), IdentifierPart(names[i]).c_str()));
                return 1;
            }
    }
    // maps holds pointers into these projects. Each project has its own heap allocation, so its
    // address stays the same while the vector grows, and the vector must outlive the WriteShared
    // call.
    std::vector<std::unique_ptr<CliProject>> projects;
    std::vector<GameMapInput> maps;
    for (size_t i = 0; i < stems.size(); ++i) {
        projects.push_back(std::make_unique<CliProject>(ctx));
        if (!projects.back()->Load(stems[i])) return 1;
        maps.push_back({&projects.back()->project, names[i]});
    }
    // Filled by WriteShared and printed only after it succeeds, so a failed export puts no budget
    // lines on standard output.
    std::vector<std::string> budget;
    if (!GameExport(ctx.person, ctx.files).WriteShared(maps, out, format, options, &budget)) return 1;
    for (const std::string& line : budget) std::cout << line << "\n";
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> GameCommands() {
    return {
        {"export-game", ExportGame},
    };
}

}  // namespace qnm
