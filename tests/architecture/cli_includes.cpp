#include "cli_includes.h"

#include <deque>
#include <map>
#include <set>

namespace qnm::arch {

bool IsEditCommandFile(const std::string& path) {
    const size_t slash = path.rfind('/');
    return path.compare(slash == std::string::npos ? 0 : slash + 1, 5, "edit_") == 0;
}

namespace {

// The shell header an include names, if it names one ("shell/editor.h", "../src/shell/editor.h").
std::optional<std::string> ShellHeader(const std::string& includingFile, const std::string& target) {
    if (target.starts_with("shell/")) return target;
    if (target.starts_with("./") || target.starts_with("../")) {
        const std::string path = Normalized("cli/" + FolderOf(includingFile) + "/" + target);
        if (path.starts_with("src/shell/")) return path.substr(4);
    }
    return std::nullopt;
}

}  // namespace

std::vector<ShellChain> ShellChains(const std::vector<SourceFile>& cliFiles) {
    std::map<std::string, const SourceFile*> byPath;
    for (const auto& file : cliFiles) byPath[file.path] = &file;

    std::vector<ShellChain> chains;
    for (const auto& start : cliFiles) {
        if (IsEditCommandFile(start.path)) continue;
        // Breadth first over cli's own headers, so the chain reported for each shell header is a
        // shortest one; the steps that led to each file come along.
        std::map<std::string, std::vector<std::string>> reachedBy = {{start.path, {}}};
        std::set<std::string> shellHeaders;
        std::deque<std::string> queue = {start.path};
        while (!queue.empty()) {
            const std::string path = queue.front();
            queue.pop_front();
            for (const auto& include : IncludesOf(byPath[path]->lines)) {
                std::vector<std::string> steps = reachedBy[path];
                steps.push_back("cli/" + path + ":" + std::to_string(include.line));
                if (auto shell = ShellHeader(path, include.target)) {
                    if (shellHeaders.insert(*shell).second) {
                        steps.push_back(*shell);
                        chains.push_back({start.path, std::move(steps)});
                    }
                    continue;
                }
                // One of cli's own files: named as it lies beside the including file.
                const std::string folder = FolderOf(path);
                const std::string local = Normalized(folder.empty() ? include.target : folder + "/" + include.target);
                if (byPath.count(local) && !reachedBy.count(local)) {
                    reachedBy[local] = std::move(steps);
                    queue.push_back(local);
                }
            }
        }
    }
    return chains;
}

std::string Describe(const ShellChain& chain) {
    std::string text;
    for (const auto& step : chain.steps) text += (text.empty() ? "" : " -> ") + step;
    return text;
}

}  // namespace qnm::arch
