/*
 * Turns a folder on disk into sorted files with their lines, and picks the include names out of
 * those lines by text alone, without running a preprocessor. Reading fails with an exception when
 * a file or the scanned folder is not there. The path helpers work on strings and never look at
 * the disk, so they also serve paths that do not exist.
 */
#include "source_tree.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace qnm::arch {

std::filesystem::path SourceRoot() {
    return std::filesystem::path(QNM_SOURCE_DIR);
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on every platform. The loop below drops the '\r'
    // itself, so a file with Windows line ends gives the same lines as one without.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<SourceFile> ReadSourcesUnder(const std::filesystem::path& root,
                                         std::initializer_list<std::string_view> suffixes) {
    if (!std::filesystem::is_directory(root)) throw std::runtime_error("no folder " + root.string());
    std::vector<SourceFile> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const bool wanted =
            std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view s) { return name.ends_with(s); });
        if (!wanted) continue;
        // generic_string writes '/' on Windows too, which FolderOf, Normalized and the expected
        // paths in the tests rely on.
        files.push_back({entry.path().lexically_relative(root).generic_string(), ReadLines(entry.path())});
    }
    // Directory iteration has no set order. Sorting makes the order of reported problems the same
    // on every machine.
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

std::vector<std::string> FoldersIn(const std::filesystem::path& root) {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory()) folders.push_back(entry.path().filename().string());
    std::sort(folders.begin(), folders.end());
    return folders;
}

namespace {

std::string_view SkipBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

std::optional<std::string> IncludeTarget(std::string_view line) {
    line = SkipBlanks(line);
    if (!line.starts_with('#')) return std::nullopt;
    line = SkipBlanks(line.substr(1));
    if (!line.starts_with("include")) return std::nullopt;
    // Skips the 7 letters of "include". A longer word such as include_next is not refused here but
    // at the next character, which is neither a quote nor '<'.
    line = SkipBlanks(line.substr(7));
    if (line.empty()) return std::nullopt;
    const char close = line.front() == '"' ? '"' : line.front() == '<' ? '>' : '\0';
    if (close == '\0') return std::nullopt;
    const size_t end = line.find(close, 1);
    if (end == std::string_view::npos) return std::nullopt;
    // For "a.h" in quotes the closing quote is at 4, so the 3 characters from position 1 are
    // taken. Whatever follows the closing mark is ignored.
    return std::string(line.substr(1, end - 1));
}

std::vector<IncludeLine> IncludesOf(const std::vector<std::string>& lines) {
    std::vector<IncludeLine> includes;
    for (size_t i = 0; i < lines.size(); ++i)
        if (auto target = IncludeTarget(lines[i])) includes.push_back({static_cast<int>(i + 1), std::move(*target)});
    return includes;
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// Goes through the steps like a stack. For document/deep/../../mapview/m.h, document and deep are
// pushed, the two ".." pop them, and mapview/m.h remains. A ".." with nothing left to pop is kept,
// so ../cli stays ../cli. Empty steps are dropped, and a leading '/' goes with them.
std::string Normalized(std::string_view path) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (step == "..") {
            if (!steps.empty() && steps.back() != "..")
                steps.pop_back();
            else
                steps.emplace_back(step);
        } else if (!step.empty() && step != ".") {
            steps.emplace_back(step);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : steps) out += (out.empty() ? "" : "/") + s;
    return out;
}

std::string Listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems) text += "  " + p + "\n";
    return text;
}

}  // namespace qnm::arch
