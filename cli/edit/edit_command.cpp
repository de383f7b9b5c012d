// edit: a script of editing lines run through the Editor as the window's input would run them,
// the project saved afterwards unless --dry-run.

#include "edit/edit_command.h"

#include <iostream>
#include <memory>
#include <sstream>

#include "edit/console_port.h"
#include "edit/edit_clipboard.h"
#include "shell/editor.h"
#include "shell/script_runner.h"

namespace qnm {
namespace {

// A script is text typed or generated for one project; anything larger is not one.
constexpr uint64_t kMaxScriptBytes = uint64_t(16) << 20;

// The script's text from --script FILE or standard input; nothing when it can't be read whole.
std::optional<std::string> ReadScript(CliContext& ctx) {
    if (const std::optional<std::string> path = ctx.args.Option("script")) {
        const std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(ctx.files, *path, kMaxScriptBytes);
        if (!bytes) {
            std::cerr << "quenmark-cli: can't read the script " << *path << " (missing, unreadable or over 16 MiB)\n";
            return std::nullopt;
        }
        return std::string(bytes->begin(), bytes->end());
    }
    std::string text;
    char chunk[65536];
    while (std::cin.read(chunk, sizeof chunk) || std::cin.gcount() > 0) {
        text.append(chunk, size_t(std::cin.gcount()));
        if (text.size() > kMaxScriptBytes) {
            std::cerr << "quenmark-cli: the script on standard input is over 16 MiB\n";
            return std::nullopt;
        }
    }
    return text;
}

int Edit(CliContext& ctx) {
    const std::string stem = RequireStem(ctx.args);
    ConsolePort port(std::cerr, ctx.args.Flag("yes"));
    // The script's clipboard is its own unless it is to share the system's.
    std::unique_ptr<SystemClipboardSession> system;
    if (ctx.args.Flag("system-clipboard")) {
        std::string why;
        system = OpenSystemClipboard(why);
        if (!system) {
            std::cerr << "quenmark-cli: " << why << "\n";
            return 1;
        }
        port.UseClipboard(&system->clipboard());
    }
    Editor editor(port, ctx.files, ctx.iniFile);
    editor.Start();
    const std::optional<std::string> text = ReadScript(ctx);
    if (!text) return 1;
    ScriptRunner runner(editor, port, std::cout);
    // Every line is read before anything runs: a line that does not fit runs nothing.
    if (const std::optional<ScriptError> bad = runner.Parse(*text))
        throw UsageError{"line " + std::to_string(bad->line) + ": " + bad->message};
    port.AnswerFile(stem + ".qnm");
    if (!editor.projectFiles.Load() || port.Failed()) return 1;
    if (const std::optional<ScriptError> failed = runner.Run()) {
        std::cerr << "quenmark-cli: line " << failed->line << ": " << failed->message << "; nothing was saved\n";
        return 1;
    }
    if (!ctx.args.Flag("dry-run") && !editor.projectFiles.Save()) return 1;
    return port.Failed() ? 1 : 0;
}

}  // namespace

std::vector<CliCommand> EditCommands() {
    return {
        {"edit", Edit},
    };
}

}  // namespace qnm
