// quenmark-cli: the editor's commands that need no mouse, on the same code as the window.

#include <iostream>

#include "cli_context.h"
#include "command_table.h"
#include "edit/edit_command.h"
#include "platform/program_paths.h"
#include "platform/version.h"

using namespace qnm;

namespace {

// Runs the command-line program: it finds the command named by the first argument, sorts the rest
// into flags, options and positionals, and calls the command with them. A command is described
// twice, by a CliCommandInfo that holds its usage and options and by a CliCommand that holds its
// function, and the two are matched by name. The result of that function is the exit status, while
// misuse gives 2 and prints the usage.
std::vector<CliCommand> AllCommands() {
    std::vector<CliCommand> all;
    for (auto&& group :
         {DocumentCommands(), ExportCommands(), GameCommands(), TiledCommands(), ViewCommands(), SpriteCommands(),
          EditCommands()})
        for (auto&& c : group) all.push_back(c);
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintCliUsage(std::cerr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintCliUsage(std::cout);
        return 0;
    }
    if (name == "--version") {
        std::cout << "quenmark-cli " << kProgramVersion << "\n";
        return 0;
    }
    const CliCommandInfo* info = FindCliCommand(name);
    const CliCommand* command = nullptr;
    // command points into this vector, so it must stay alive and unchanged until the command has
    // run.
    const auto commands = AllCommands();
    for (const auto& c : commands)
        if (c.name == name) command = &c;
    // Both halves are needed: info checks the options and supplies the usage line, command
    // supplies the function.
    if (!info || !command) {
        std::cerr << "quenmark-cli: unknown command '" << name << "'\n";
        PrintCliUsage(std::cerr);
        return 2;
    }
    CliArgs args;
    auto usageError = [&](const std::string& message) {
        std::cerr << "quenmark-cli: " << message << "\nusage: quenmark-cli " << info->usage << "\n";
        return 2;
    };
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // "--out" gives the key "out". A bare "--" or a single-dash word such as "-x" fails this
        // test and becomes a positional argument.
        if (a.rfind("--", 0) == 0 && a.size() > 2) {
            std::string key = a.substr(2);
            // An option the command doesn't know is refused before anything runs: a misspelt
            // one would otherwise be ignored, and the build would go on with the default.
            const CliOptionInfo* option = FindCliOption(*info, key);
            if (!option) return usageError("unknown option --" + key);
            if (option->IsFlag()) {
                args.flags[key] = true;
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like, so "--out --grid" makes
                // "--grid" the value of out. A repeated option keeps its last value.
                args.options[key] = argv[++i];
            } else {
                return usageError("--" + key + " needs a value");
            }
        } else {
            args.positional.push_back(a);
        }
    }
    ConsolePerson person(std::cerr, args.Flag("yes"));
    DiskFiles files;
    CliContext ctx{args, person, files, DefaultIniPath()};
    try {
        return command->run(ctx);
    } catch (const UsageError& e) {
        std::cerr << "quenmark-cli: " << e.message << "\nusage: quenmark-cli " << info->usage << "\n";
        return 2;
    }
}
