// The command line's commands other than edit build no interactive Editor: they include nothing
// from src/shell, neither directly nor through cli's own headers. The edit command's files are
// those whose name starts with "edit_"; they alone may include shell/.

#include "cli_includes.h"

#include <gtest/gtest.h>

namespace qnm::arch {
namespace {

// Turns each chain into its one-line text, so a test compares a whole result, its order included,
// in a single check.
std::vector<std::string> Described(const std::vector<ShellChain>& chains) {
    std::vector<std::string> lines;
    for (const auto& chain : chains) lines.push_back(Describe(chain));
    return lines;
}

// Only the last part of the path counts, and it must begin with exactly "edit_": "editor_stub.cpp"
// fails at its fifth character, and "edit_/x.cpp" fails because there only the folder bears the
// prefix.
TEST(CliShellIncludes, TheEditCommandsFilesAreThoseNamedEdit) {
    const struct {
        std::string path;
        bool edit;
    } cases[] = {
        {"edit_commands.cpp", true},         {"edit_session.h", true}, {"sub/edit_x.cpp", true},
        {"editor_stub.cpp", false},          {"edit.cpp", false},      {"main.cpp", false},
        {"sprite_edit_commands.cpp", false}, {"edit_/x.cpp", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsEditCommandFile(c.path), c.edit) << c.path;
}

TEST(CliShellIncludes, FollowsCliHeadersAndReportsTheWholeChain) {
    const std::vector<SourceFile> files = {
        {"main.cpp", {"#include <iostream>", "", "#include \"context.h\"", "#include \"platform/text.h\""}},
        {"context.h", {"#pragma once", "#include \"port.h\"", "#include \"shell/editor.h\""}},
        {"port.h", {"#include \"context.h\"", "#include \"shell/input_codes.h\""}},  // a cycle among headers
        {"clean.cpp", {"#include \"clean.h\"", "#include \"export/game_data.h\""}},
        {"clean.h", {"#include \"shell_words.h\"", "// #include \"shell/editor.h\""}},
        {"shell_words.h", {"#include <string>"}},
    };
    EXPECT_EQ(Described(ShellChains(files)),
              (std::vector<std::string>{
                  "cli/main.cpp:3 -> cli/context.h:3 -> shell/editor.h",
                  "cli/main.cpp:3 -> cli/context.h:2 -> cli/port.h:2 -> shell/input_codes.h",
                  "cli/context.h:3 -> shell/editor.h",
                  "cli/context.h:2 -> cli/port.h:2 -> shell/input_codes.h",
                  "cli/port.h:2 -> shell/input_codes.h",
                  "cli/port.h:1 -> cli/context.h:3 -> shell/editor.h",
              }));
}

// Files named edit_ are skipped as starts but still followed when another file includes them, so
// view.cpp is reported and edit_editor.h itself is not. The path "../src/shell/editor.h" comes out
// as "shell/editor.h", the same name a direct include would give.
TEST(CliShellIncludes, OnlyTheEditCommandsOwnFilesMayIncludeTheShell) {
    const std::vector<SourceFile> files = {
        {"edit_commands.cpp", {"#include \"edit_commands.h\"", "#include \"shell/script_runner.h\""}},
        {"edit_commands.h", {"#include <string>"}},
        {"edit_editor.h", {"#include \"../src/shell/editor.h\""}},
        {"main.cpp", {"#include \"edit_commands.h\""}},  // may call the edit command through a clean header
        {"view.cpp", {"#include \"edit_editor.h\""}},    // but not reach the Editor through one
    };
    const auto chains = ShellChains(files);
    EXPECT_EQ(Described(chains), std::vector<std::string>{"cli/view.cpp:1 -> cli/edit_editor.h:1 -> shell/editor.h"});
    // Stops the test here when the count differs, since the next line would otherwise index an
    // empty vector.
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].file, "view.cpp");
}

TEST(CliShellIncludes, NoneOutsideTheEditCommand) {
    // Applies the rule to the real sources. Without the check that files were found, a wrong root
    // folder would give no chains and the test would pass having looked at nothing.
    const auto files = ReadSourcesUnder(SourceRoot() / "cli", {".h", ".hpp", ".cpp"});
    ASSERT_FALSE(files.empty()) << "no sources under " << (SourceRoot() / "cli") << ": is QNM_SOURCE_DIR right?";
    std::string report;
    // Gathers all chains before the check, so one run shows every include to change.
    for (const auto& chain : ShellChains(files)) report += "  " + Describe(chain) + "\n";
    EXPECT_TRUE(report.empty())
        << "cli sources other than the edit command's (files named edit_*) reach src/shell, the interactive "
           "Editor. Give those commands what they need from the headless project functions of src/document, "
           "src/export and src/settings, keep cli's shared headers (and any edit_*.h they include) free of "
           "shell/, or move the code into an edit_ file:\n"
        << report;
}

}  // namespace
}  // namespace qnm::arch
