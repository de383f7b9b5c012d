// Help > Help and the About box's link: both open the bundled manual in the program's own
// manual window; no notice comes first.

#include <algorithm>
#include <filesystem>

#include "memory_files.h"
#include "platform/program_paths.h"
#include "shell/about_box.h"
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

}  // namespace
}  // namespace qnm::test
