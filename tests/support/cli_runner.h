#pragma once
// Runs the built quenmark-cli in a child process and collects what it printed.

#include <string>
#include <vector>

namespace qnm::test {

struct CliResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program at QNM_CLI (or `program`) with args, with XDG_CONFIG_HOME pointed at
// configHome so no test reads or writes a real configuration. Its standard input holds input.
CliResult RunCli(const std::vector<std::string>& args, const std::string& configHome,
                 const std::string& program = "", const std::string& input = "");

}  // namespace qnm::test
