// export and rom: File > Export Binary and File > Export Test Rom without the dialogs.

#include <sstream>

#include "cli_context.h"
#include "export/include_export.h"
#include "export/test_rom.h"
#include "settings/settings.h"

namespace qnm {
namespace {

// Implements export and rom, which load a saved project and write it out as an include file or a
// test ROM. Both settle their command-line arguments before loading, so a misuse that throws
// UsageError ends the command with no project read; main turns that into exit status 2, while a
// failed load or write returns 1. For export, the two parsers turn option text into a format code
// and a set of ticked layers, and the stored configuration fills in what the options leave open.
uint8_t ParseFormat(const std::string& text) {
    return ParseChoice<uint8_t>(text,
                                {{"xgcc", kFormatXgcc},
                                 {"sgcc", kFormatSgcc},
                                 {"c", kFormatC},
                                 {"drelnix", kFormatDrelnix},
                                 {"gas", kFormatGas},
                                 {"gcc", kFormatGcc}},
                                "--format is one of xgcc, sgcc, c, drelnix, gas, gcc");
}

// The layers of LIST ticked; Properties always, as the dialog forces it.
std::array<int, kMdLayerCount> ParseLayers(const std::string& list) {
    const struct {
        const char* name;
        MdLayer layer;
    } names[] = {{"fieldB", MdLayer::FieldB},
                 {"fieldA", MdLayer::FieldA},
                 {"sprites", MdLayer::Sprites},
                 {"flags", MdLayer::Flags},
                 {"specials", MdLayer::Specials}};
    // The braces zero every entry, so a layer that LIST doesn't name stays unticked.
    std::array<int, kMdLayerCount> options{};
    options[size_t(MdLayer::Properties)] = 1;
    std::stringstream in(list);
    std::string item;
    // An empty LIST yields no item and leaves only Properties ticked. "flags,,sprites" yields an
    // empty item in the middle, which matches no name and is refused.
    while (std::getline(in, item, ',')) {
        bool known = false;
        for (const auto& n : names)
            if (item == n.name) {
                options[size_t(n.layer)] = 1;
                known = true;
            }
        if (!known) throw UsageError{"--layers lists fieldB, fieldA, sprites, flags, specials; not '" + item + "'"};
    }
    return options;
}

int Export(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    if (ctx.args.Flag("global") && ctx.args.Flag("no-global"))
        throw UsageError{"--global and --no-global exclude each other"};
    const auto format = ctx.args.Option("format");
    // The 0 is never used as a format: code is read only when --format was given. Parsing this
    // early refuses a bad name before the project is loaded.
    const uint8_t code = format ? ParseFormat(*format) : 0;
    const auto layers = ParseLayers(ctx.args.Option("layers").value_or(""));
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    // What the command line leaves open, the configured settings decide, as in the editor.
    Configuration config = ReadConfiguration(ctx.files, ctx.iniFile);
    if (format) config.format = code;
    // With neither flag the configured option stands; both together were refused above, so the
    // order of these two lines doesn't matter.
    if (ctx.args.Flag("global")) config.option = 1;
    if (ctx.args.Flag("no-global")) config.option = 0;
    if (!WriteIncludeExport(p.project, config, ctx.person, ctx.files, out, layers)) return 1;
    return Status(ctx);
}

int Rom(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    const std::string out = RequireOption(ctx.args, "out");
    const std::optional<std::string> templatePath = ctx.args.Option("template");
    CliProject p(ctx);
    if (!p.Load(stem)) return 1;
    TellOnlyFieldsTested(ctx.person);
    // The search for a template runs only when --template is absent; a given path is passed on as
    // it is.
    const std::string rom = templatePath ? *templatePath : FindTemplateRom(ctx.files);
    if (!WriteTestRom(p.project, ctx.person, ctx.files, out, rom)) return 1;
    return Status(ctx);
}

}  // namespace

std::vector<CliCommand> ExportCommands() {
    return {
        {"export", Export},
        {"rom", Rom},
    };
}

}  // namespace qnm
