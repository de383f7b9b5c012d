// The commands other than edit are built on the project's own functions: nothing they include,
// directly or through the tool's own headers, comes from the interactive shell.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qnm::test {
namespace {

namespace fs = std::filesystem;

const fs::path kCli = fs::path(QNM_SOURCE_DIR) / "cli";

// The names in the file's #include "..." lines.
std::vector<std::string> QuotedIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("#include \"");
        if (at == std::string::npos || line.find_first_not_of(" \t") != at) continue;
        const size_t start = at + 10, end = line.find('"', start);
        if (end != std::string::npos) names.push_back(line.substr(start, end - start));
    }
    return names;
}

// Every shell header file reaches, with the chain of includes that leads there.
void ShellIncludes(const fs::path& file, const std::string& chain, std::set<fs::path>& seen,
                   std::vector<std::string>& found) {
    if (!seen.insert(file).second) return;
    for (const std::string& name : QuotedIncludes(file)) {
        const std::string link = chain + " -> " + name;
        if (name.rfind("shell/", 0) == 0) found.push_back(link);
        // The tool's own headers are looked up in cli/, the rest lies below it.
        if (fs::exists(kCli / name)) ShellIncludes(kCli / name, link, seen, found);
    }
}

TEST(CliSources, OnlyTheEditCommandIncludesTheShell) {
    std::vector<std::string> found;
    int sources = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(kCli)) {
        const fs::path& p = e.path();
        if (p.extension() != ".cpp" && p.extension() != ".h") continue;
        if (fs::relative(p, kCli).begin()->string() == "edit") continue;
        std::set<fs::path> seen;
        ShellIncludes(p, fs::relative(p, kCli).string(), seen, found);
        ++sources;
    }
    EXPECT_GT(sources, 0) << kCli;
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
    // The check follows the tool's headers: the edit command's own files do reach the shell.
    std::set<fs::path> seen;
    std::vector<std::string> edit;
    ShellIncludes(kCli / "edit/edit_command.cpp", "edit/edit_command.cpp", seen, edit);
    EXPECT_FALSE(edit.empty());
}

}  // namespace
}  // namespace qnm::test
