/*
 * Turns the text of a parsed command line into checked values, and opens and saves the project a
 * command works on. The parse and require helpers throw UsageError at the first thing that does
 * not fit, while a failed load or save comes back as false and Status makes the exit code from
 * what the person recorded. Project paths go through StemOf, which drops the extension, and
 * MapFileName, which puts it back, so loading and saving split a name the same way.
 */
#include "cli_context.h"

#include <algorithm>

#include "platform/text.h"

namespace qnm {

std::optional<std::string> CliArgs::Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

CliProject::CliProject(CliContext& ctx)
    : history(project), disk(project, ctx.person, ctx.files), tiles(project, ctx.person) {
    project.modified.Follow(&history);
}

// history is declared after project and so destroyed before it; letting go here keeps
// project.modified from following a history that is gone.
CliProject::~CliProject() {
    project.modified.Follow(nullptr);
}

// The images are made from the tile set just read, so they wait for a load that succeeded. The
// result tells of the load only, not of the images.
bool CliProject::Load(const std::string& stem) {
    const ChosenName name = MapFileName(stem);
    if (!disk.Load(name.stem, name.title)) return false;
    TilesChanged();
    return true;
}

bool CliProject::LoadCounting(const std::string& stem, const MapCellBytes& take, MapHeader& size) {
    const ChosenName name = MapFileName(stem);
    if (!disk.LoadCounting(name.stem, name.title, take, size)) return false;
    TilesChanged();
    return true;
}

bool CliProject::SaveAs(const std::string& stem) {
    const ChosenName name = MapFileName(stem);
    return disk.SaveAs(name.stem, name.title);
}

bool CliProject::Save() {
    return disk.Save();
}

void CliProject::TilesChanged() {
    tiles.Rebuild();
}

std::string StemOf(const std::string& path) {
    if (EndsWithNoCase(path, ".qnm")) return path.substr(0, path.size() - 4);
    return path;
}

std::optional<unsigned> StrictUnsigned(const std::string& text) {
    // "065" is refused like "6 5": a number with leading zeros is more likely a slip than meant.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos ||
        (text.size() > 1 && text[0] == '0'))
        return std::nullopt;
    // At most 10 digits get this far, so stoull cannot overflow; the next check stops what 10
    // digits can still exceed: 4294967295 passes, 4294967296 does not.
    const unsigned long long v = std::stoull(text);
    if (v > 0xFFFFFFFFull) return std::nullopt;
    return unsigned(v);
}

DedupeMode ParseDedupe(const CliArgs& args, DedupeMode fallback) {
    const std::string name = args.Option("dedupe").value_or(fallback == DedupeMode::Flips ? "flips" : "none");
    return ParseChoice<DedupeMode>(
        name, {{"none", DedupeMode::None}, {"exact", DedupeMode::Exact}, {"flips", DedupeMode::Flips}},
        "--dedupe is one of none, exact, flips");
}

std::vector<int> ParseLines(const CliArgs& args) {
    const std::optional<std::string> text = args.Option("lines");
    if (!text) return {0, 1, 2, 3};
    const UsageError bad{"--lines lists palette lines 0 to 3, each once, as numbers and ranges: 0,2 or 1-3"};
    std::vector<int> lines;
    size_t start = 0;
    // With <= an empty last part is still looked at, so "0," and an empty list are refused. After
    // the last part start is size + 1, which ends the loop.
    while (start <= text->size()) {
        size_t end = text->find(',', start);
        if (end == std::string::npos) end = text->size();
        const std::string part = text->substr(start, end - start);
        const size_t dash = part.find('-');
        const std::string first = part.substr(0, dash);
        const std::string last = dash == std::string::npos ? first : part.substr(dash + 1);
        if (first.size() != 1 || last.size() != 1 || first[0] < '0' || first[0] > '3' || last[0] < '0' ||
            last[0] > '3' || last[0] < first[0])
            throw bad;
        // A range adds its lines one by one, so an overlap counts as a repeat: "1-3,2" throws at
        // the 2.
        for (int l = first[0] - '0'; l <= last[0] - '0'; ++l) {
            if (std::find(lines.begin(), lines.end(), l) != lines.end()) throw bad;
            lines.push_back(l);
        }
        start = end + 1;
    }
    return lines;
}

LineChoice ParseLineChoice(const CliArgs& args) {
    return LineChoice{ParseLines(args), args.Flag("repack")};
}

// Splits at the first x, so "64x32x8" fails on "32x8". Zero passes ("0x5" gives 0 and 5): limits
// are up to the caller.
std::pair<unsigned, unsigned> ParseSize(const std::string& text) {
    const size_t x = text.find('x');
    if (x != std::string::npos) {
        const auto w = StrictUnsigned(text.substr(0, x));
        const auto h = StrictUnsigned(text.substr(x + 1));
        if (w && h) return {*w, *h};
    }
    throw UsageError{"a size is written WxH, for example 64x32"};
}

std::string RequireOption(const CliArgs& args, const char* name) {
    const std::optional<std::string> v = args.Option(name);
    if (!v) throw UsageError{std::string("missing --") + name};
    return *v;
}

std::string RequireStem(const CliArgs& args, size_t positionals) {
    if (args.positional.size() != positionals) throw UsageError{"expected a project STEM"};
    return StemOf(args.positional[0]);
}

ChosenName MapFileName(const std::string& stem) {
    return SplitChosenPath(stem + ".qnm", "qnm");
}

int Status(const CliContext& ctx) {
    return ctx.person.Failed() ? 1 : 0;
}

}  // namespace qnm
