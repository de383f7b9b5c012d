// Help > Help and the About box's link: both open the bundled manual in the program's own
// manual window; no notice comes first.

#include <algorithm>
#include <filesystem>

#include "memory_files.h"
#include "platform/program_paths.h"
#include "shell/about_box.h"
#include "shell/command_table.h"
#include "shell/shortcuts_dialog.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class HelpTest : public ShellTest {};

TEST_F(HelpTest, HelpShowsTheBuiltManualBesideTheProgram) {
    // The build copies docs/manual beside the programs, where the test binaries run too.
    ASSERT_EQ(ManualPath(), ExecutableDir() + "manual/index.md");
    ASSERT_TRUE(std::filesystem::is_regular_file(ManualPath()));
    editor.Command(kCmdHelp);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(port.helps, (std::vector<std::string>{ManualPath()}));
}

TEST(HelpWithoutManual, AMissingManualIsReported) {
    // Files held in memory only: the manual is nowhere.
    MemoryFiles files;
    FakePort port;
    Editor editor(port, files);
    editor.Start();
    editor.Command(kCmdHelp);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"The manual was not found at " + ManualPath()}));
    EXPECT_TRUE(port.helps.empty());
}

TEST_F(HelpTest, TheAboutLinkIsTheManualAndFollowingItClosesTheBox) {
    AboutBox about(port, "/usr/share/quenmark/manual/index.md");
    about.Init();
    EXPECT_EQ(about.Control(kAboutSite).label, "/usr/share/quenmark/manual/index.md");
    EXPECT_EQ(about.Input(kAboutSite, FieldInput::Pressed), DialogAction::EndOk);
    EXPECT_EQ(port.helps, (std::vector<std::string>{"/usr/share/quenmark/manual/index.md"}));
    EXPECT_TRUE(port.urls.empty());
    // From the menu the link holds the manual the program finds.
    editor.Command(kCmdAbout);
    ASSERT_FALSE(port.dialogs.empty());
    const auto& controls = port.dialogs.back().controls;
    const auto link = std::find_if(controls.begin(), controls.end(), [](const auto& c) { return c.first == kAboutSite; });
    ASSERT_NE(link, controls.end());
    EXPECT_EQ(link->second.label, ManualPath());
}

TEST_F(HelpTest, F1ShowsTheManualWithOrWithoutAProject) {
    EXPECT_TRUE(editor.CommandByKey(kCmdHelp));
    EXPECT_EQ(port.helps, (std::vector<std::string>{ManualPath()}));
    NewProject(4, 4);  // clears what the port recorded
    EXPECT_TRUE(editor.CommandByKey(kCmdHelp));
    EXPECT_EQ(port.helps, (std::vector<std::string>{ManualPath()}));
    const auto f1 = std::find_if(KeyBindings().begin(), KeyBindings().end(),
                                 [](const KeyBinding& k) { return k.command == kCmdHelp; });
    ASSERT_NE(f1, KeyBindings().end());
    EXPECT_EQ(std::string(f1->key), "F1");
    EXPECT_FALSE(f1->ctrl || f1->shift || f1->keypad);
}

// Every key of the table is in the list, on the line of the item it runs, under its menu.
TEST_F(HelpTest, KeyboardShortcutsListEveryKeyOfTheTable) {
    const std::string text = ShortcutsText();
    auto lineOf = [&](const std::string& key) {
        for (size_t at = text.find("  " + key + " "); at != std::string::npos; at = text.find("  " + key + " ", at + 1))
            if (at == 0 || text[at - 1] == '\n') return text.substr(at, text.find('\n', at) - at);
        return std::string();
    };
    const struct {
        const char* key;
        const char* does;
        const char* under;
    } expected[] = {
        {"Ctrl+N", "New", "File"},          {"Ctrl+O", "Load", "File"},
        {"Ctrl+Shift+S", "Save As...", "File"}, {"Ctrl+Z", "Undo", "Edit"},
        {"Ctrl+Shift+Z", "Redo", "Edit"},   {"V", "Vertical Flip", "Options"},
        {"G", "Show grid", "Options"},      {"F1", "Help", "?"},
        {"Keypad +", "Next item of the tile pane", "Other keys"},
        {"Keypad -", "Previous item of the tile pane", "Other keys"},
        {"Ctrl+click, Ctrl+drag", "Pick the tile under the pointer", "Mouse"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        const std::string line = lineOf(e.key);
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.find(e.does), std::string::npos) << line;
        // The nearest heading above the line is its menu.
        const size_t at = text.find(line);
        const size_t heading = text.rfind("\n\n", at);
        const size_t start = heading == std::string::npos ? 0 : heading + 2;
        EXPECT_EQ(text.substr(start, text.find('\n', start) - start), e.under);
    }
    for (const KeyBinding& k : KeyBindings())
        EXPECT_FALSE(lineOf(KeyText(k.ctrl, k.shift, k.keypad, k.key)).empty()) << k.key;
    // From the menu, the list is what the dialog shows.
    editor.Command(kCmdKeyboardShortcuts);
    ASSERT_EQ(port.dialogs.size(), 1u);
    EXPECT_EQ(port.dialogs[0].caption, "Keyboard Shortcuts");
    const auto& controls = port.dialogs[0].controls;
    const auto list = std::find_if(controls.begin(), controls.end(), [](const auto& c) { return c.first == kShortcutsList; });
    ASSERT_NE(list, controls.end());
    EXPECT_EQ(list->second.text, text);
}

}  // namespace
}  // namespace qnm::test
