// quenmark-cli: the editor's commands that need no mouse, on the same code as the window.

#include <iostream>

#include "cli_context.h"
#include "platform/program_paths.h"
#include "platform/version.h"

using namespace qnm;

namespace {

// Options that stand alone; every other option takes the next argument as its value.
bool IsFlag(const std::string& name) {
    return name == "yes" || name == "grid" || name == "global" || name == "no-global" || name == "console" ||
           name == "dry-run" || name == "vram-dedupe" || name == "no-vram-dedupe";
}

std::vector<CliCommand> AllCommands() {
    std::vector<CliCommand> all;
    for (auto&& group :
         {DocumentCommands(), ExportCommands(), GameCommands(), ViewCommands(), SpriteCommands(), EditCommands()})
        for (auto&& c : group) all.push_back(c);
    return all;
}

void PrintUsage(std::ostream& os, const std::vector<CliCommand>& commands) {
    os << "usage: quenmark-cli COMMAND ...\n       quenmark-cli --version\n";
    for (const auto& c : commands) os << "  quenmark-cli " << c.usage << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const auto commands = AllCommands();
    if (argc < 2) {
        PrintUsage(std::cerr, commands);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(std::cout, commands);
        return 0;
    }
    if (name == "--version") {
        std::cout << "quenmark-cli " << kProgramVersion << "\n";
        return 0;
    }
    const CliCommand* command = nullptr;
    for (const auto& c : commands)
        if (c.name == name) command = &c;
    if (!command) {
        std::cerr << "quenmark-cli: unknown command '" << name << "'\n";
        PrintUsage(std::cerr, commands);
        return 2;
    }
    CliArgs args;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string key = a.substr(2);
            if (IsFlag(key)) {
                args.flags[key] = true;
            } else if (i + 1 < argc) {
                args.options[key] = argv[++i];
            } else {
                std::cerr << "quenmark-cli: --" << key << " needs a value\nusage: quenmark-cli " << command->usage
                          << "\n";
                return 2;
            }
        } else {
            args.positional.push_back(a);
        }
    }
    ConsolePort port(std::cerr, args.Flag("yes"));
    DiskFiles files;
    // The editor's settings decide what a command leaves open (the export dialect); the tool
    // reads them but never writes them: only the editor saves them, when its window closes.
    Editor editor(port, files, DefaultIniPath());
    editor.Start();
    CliContext ctx{args, port, files, editor};
    try {
        return command->run(ctx);
    } catch (const UsageError& e) {
        std::cerr << "quenmark-cli: " << e.message << "\nusage: quenmark-cli " << command->usage << "\n";
        return 2;
    }
}
