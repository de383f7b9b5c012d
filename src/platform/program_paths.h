#pragma once
// Where the program finds itself and keeps its settings on this system.

#include <string>

namespace qnm {

// The folder of the running executable with a trailing '/', from /proc/self/exe; "" when it
// cannot be found.
std::string ExecutableDir();

// The settings file: $XDG_CONFIG_HOME/quenmark/quenmark.ini, or ~/.config/quenmark/quenmark.ini
// when the variable is unset, empty or not an absolute path; "" when there is no home either.
// The environment is passed in so tests never look at the real one.
std::string DefaultIniPath(const char* xdgConfigHome, const char* home);
// The same from the process environment.
std::string DefaultIniPath();

// The first page of the user manual: manual/index.md beside the executable (a build), else in
// the installed data folder (share/quenmark/manual); the installed one when neither exists.
std::string ManualPath();

// Creates the folder that holds path, with its parents; true when it exists afterwards.
bool MakeParentFolders(const std::string& path);

}  // namespace qnm
