#pragma once
// Reading the source tree for the architecture tests: files, their lines and their #include lines.
// Everything here works on plain text, so the checks built on it run on small fixtures as well as
// on the real tree.

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qnm::arch {

// One file of the tree: its path relative to the folder that was scanned ('/' separated) and its
// lines without their ends.
struct SourceFile {
    std::string path;
    std::vector<std::string> lines;
};

// One #include directive: the 1-based line it is on and the name between the quotes or brackets.
struct IncludeLine {
    int line = 0;
    std::string target;
};

// The project's own checkout, as the build was configured from.
std::filesystem::path SourceRoot();

// The lines of a file. Throws std::runtime_error naming the file when it cannot be read, so a
// wrong source root fails the test instead of finding nothing to complain about.
std::vector<std::string> ReadLines(const std::filesystem::path& file);

// Every regular file under root whose name ends in one of the suffixes, read, sorted by path.
std::vector<SourceFile> ReadSourcesUnder(const std::filesystem::path& root,
                                         std::initializer_list<std::string_view> suffixes);

// The folders directly inside root, by name, sorted.
std::vector<std::string> FoldersIn(const std::filesystem::path& root);

// The name an #include line names ("shell/editor.h" for `#include "shell/editor.h"` or
// `#  include <shell/editor.h>`), or nothing when the line is not an #include.
std::optional<std::string> IncludeTarget(std::string_view line);

std::vector<IncludeLine> IncludesOf(const std::vector<std::string>& lines);

// The folder part of a '/' separated path ("" for a bare name).
std::string FolderOf(std::string_view path);

// Problems one to a line, for a failure message.
std::string Listed(const std::vector<std::string>& problems);

// A '/' separated path with "." and "folder/.." steps removed; leading ".." steps stay.
std::string Normalized(std::string_view path);

}  // namespace qnm::arch
