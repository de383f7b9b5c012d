#include "shell/dialog_folders.h"

namespace qnm {
namespace {

// The folder part of a path, without the last slash; "" when the path has none.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

void DialogFolders::Chosen(const std::string& path) {
    const std::string folder = FolderOf(path);
    if (!folder.empty()) last_ = folder;
}

std::string DialogFolders::Start(const Project& project) const {
    // "noname" and "<noname>" carry no folder: the project has no file yet.
    if (project.IsOpen()) {
        const std::string folder = FolderOf(project.mapName);
        if (!folder.empty()) return folder;
    }
    return last_;
}

}  // namespace qnm
