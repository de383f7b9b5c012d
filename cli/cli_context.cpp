#include "cli_context.h"

#include "platform/text.h"

namespace qnm {

std::optional<std::string> CliArgs::Option(const std::string& name) const {
    auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

std::string StemOf(const std::string& path) {
    if (EndsWithNoCase(path, ".qnm")) return path.substr(0, path.size() - 4);
    return path;
}

std::pair<unsigned, unsigned> ParseSize(const std::string& text) {
    const size_t x = text.find_first_of("xX");
    bool okW = false, okH = false;
    if (x != std::string::npos) {
        unsigned w = ParseUnsigned(text.substr(0, x), &okW);
        unsigned h = ParseUnsigned(text.substr(x + 1), &okH);
        if (okW && okH) return {w, h};
    }
    throw UsageError{"a size is written WxH, for example 64x32"};
}

std::string RequireStem(const CliArgs& args, size_t positionals) {
    if (args.positional.size() != positionals) throw UsageError{"expected a project STEM"};
    return StemOf(args.positional[0]);
}

bool LoadProject(CliContext& ctx, const std::string& stem) {
    ctx.port.AnswerFile(stem + ".qnm");
    return ctx.editor.projectFiles.Load();
}

bool SaveProjectAs(CliContext& ctx, const std::string& stem) {
    ctx.port.AnswerFile(stem + ".qnm");
    return ctx.editor.projectFiles.SaveAs();
}

int Status(const CliContext& ctx) { return ctx.port.Failed() ? 1 : 0; }

}  // namespace qnm
