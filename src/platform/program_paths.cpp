/*
 * Finds the program's folder, settings file and manual, and creates the folder a file will go in.
 * The file system queries take an error_code, so a failed lookup ends as an empty string, a
 * fallback or false rather than as an exception from the query.
 */
#include "platform/program_paths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QNM_DATA_INSTALL_DIR
#error "QNM_DATA_INSTALL_DIR names the installed data folder"
#endif

namespace qnm {

std::string ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || !exe.has_parent_path()) return {};
    std::string dir = exe.parent_path().string();
    // "/opt/x/prog" gives "/opt/x/", while a program in the root already has "/" as its parent and
    // gets no second slash.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string DefaultIniPath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (xdgConfigHome && xdgConfigHome[0] == '/') return std::string(xdgConfigHome) + "/quenmark/quenmark.ini";
    if (home && home[0] == '/') return std::string(home) + "/.config/quenmark/quenmark.ini";
    return {};
}

std::string DefaultIniPath() {
    return DefaultIniPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string ManualPath() {
    const std::string beside = ExecutableDir() + "manual/index.md";
    std::error_code ec;
    // Without the folder test, an unknown folder would leave "manual/index.md" to be looked up in
    // the working directory.
    if (!ExecutableDir().empty() && std::filesystem::is_regular_file(beside, ec)) return beside;
    return std::string(QNM_DATA_INSTALL_DIR) + "/manual/index.md";
}

bool MakeParentFolders(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // The folder itself is checked because create_directories also returns false when it already
    // existed.
    return std::filesystem::is_directory(parent, ec);
}

}  // namespace qnm
