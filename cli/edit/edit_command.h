#pragma once
// edit: the one command that drives the whole interactive editor (the Editor), on its own
// console Port, so that the other commands need nothing of the shell.

#include <vector>

#include "cli_context.h"

namespace qnm {

// edit: a script of editing lines.
std::vector<CliCommand> EditCommands();

}  // namespace qnm
