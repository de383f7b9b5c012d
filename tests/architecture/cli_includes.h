#pragma once
// Which of the command line's sources reach the interactive Editor (src/shell) through their
// includes. Only the edit command builds an Editor; the other commands run on the headless
// project functions.

#include <functional>
#include <string>
#include <vector>

#include "source_tree.h"

namespace qnm::arch {

// The edit command's own files: those whose name starts with "edit_" (edit_commands.cpp and any
// edit_*.h or edit_*.cpp beside it).
bool IsEditCommandFile(const std::string& path);

// One way a file reaches shell/: "cli/main.cpp:5 -> cli/cli_context.h:15 -> shell/editor.h".
struct ShellChain {
    std::string file;                // the cli source it starts from, relative to cli/
    std::vector<std::string> steps;  // each include on the way as "cli/<file>:<line>", then the shell header
};

// For every file of cli (paths relative to cli/) that is not one of the edit command's, each
// shell/ header it reaches, directly or through cli's own headers (those named without a folder
// or relative to cli/), by the shortest chain. Includes of the edit command's headers are followed
// too: a header the other commands may include must stay free of shell/ itself.
std::vector<ShellChain> ShellChains(const std::vector<SourceFile>& cliFiles);

std::string Describe(const ShellChain& chain);

}  // namespace qnm::arch
