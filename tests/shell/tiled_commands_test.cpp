// File > Export Tiled Map... and File > Import Tiled Map...: their items in the File menu, the
// file dialogs they ask, the export of the open project and the import that replaces it, after
// the question about unsaved work.

#include <algorithm>
#include <filesystem>

#include "shell/command_table.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class TiledCommandsTest : public ShellTest {
protected:
    // A new project of w x h cells over six tiles whose pixels keep to the console's entries
    // (0 to 63), as the PNG import takes them back.
    void NewConsoleProject(unsigned w, unsigned h) {
        Bytes pixels(6 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t((i / 64) * 16 % 64 + i % 7);
        WriteFile(dir / "console.qnt", QntFile(6, 8, 8, &pixels));
        ASSERT_TRUE(editor.newMap.CreateMap(w, h, dir / "console.qnt"));
        port.Clear();
    }
};

TEST_F(TiledCommandsTest, TheFileMenuHoldsBothBesideTheOtherImportsAndExports) {
    std::vector<std::string> file;
    for (const MenuItem& item : MenuBar()[kMenuFile].items) file.push_back(item.text);
    const auto at = [&](const char* text) { return std::find(file.begin(), file.end(), text) - file.begin(); };
    EXPECT_EQ(at("Import Tiled Map..."), at("&Import Korvel Map\tCTRL+I") + 1);
    EXPECT_EQ(at("Export Tiled Map..."), at("&Export Binary\tCTRL+E") + 1);
    // The export waits for a project; the import, like the other imports, never does.
    EXPECT_FALSE(editor.CommandEnabled(kCmdExportTiled));
    EXPECT_TRUE(editor.CommandEnabled(kCmdImportTiled));
    NewProject(4, 3);
    EXPECT_TRUE(editor.CommandEnabled(kCmdExportTiled));
}

TEST_F(TiledCommandsTest, ExportAsksWhereAndImportBringsTheMapBackAfterTheQuestion) {
    NewConsoleProject(5, 4);
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(3);
    const Rect view = RectOf(Part::MapView);
    input.Click({view.left + 9, view.top + 1});  // cell (1, 0) at zoom 1
    ASSERT_EQ(editor.project.mapData.At(1, 0).fieldB, 3);
    port.fileAnswers.push_back(dir / "level.tmx");
    editor.Command(kCmdExportTiled);
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_TRUE(port.fileRequestWasSave[0]);
    EXPECT_TRUE(port.fileRequests[0].overwritePrompt);
    EXPECT_EQ(port.fileRequests[0].filters, (std::vector<std::pair<std::string, std::string>>{{"Tiled map (*.tmx)", "*.tmx"}}));
    for (const char* name : {"level.tmx", "level.tsx", "level_tiles.png"}) EXPECT_TRUE(FileExists(dir / name)) << name;
    EXPECT_TRUE(port.messages.empty()) << port.Texts().front();

    // A new project with unsaved work: No keeps it, Yes brings the exported map back.
    NewProject(2, 2);
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Edit);
    editor.SelectItem(1);
    input.Click({view.left + 1, view.top + 1});
    ASSERT_TRUE(editor.project.modified.IsModified());
    port.fileAnswers.push_back(dir / "level.tmx");
    editor.Command(kCmdImportTiled);
    EXPECT_FALSE(port.fileRequestWasSave.back());
    EXPECT_TRUE(port.fileRequests.back().mustExist);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Close current map and lose changes ?"}));
    EXPECT_EQ(editor.project.mapData.Width(), 2u);
    port.answers.push_back(Answer::Yes);
    port.fileAnswers.push_back(dir / "level.tmx");
    editor.Command(kCmdImportTiled);
    EXPECT_EQ(editor.project.mapData.Width(), 5u);
    EXPECT_EQ(editor.project.mapData.At(1, 0).fieldB, 3);
    EXPECT_EQ(editor.Title(), "QNM - <noname> *");
    // The window follows the new project: its tile images, both tab strips on their first tab.
    EXPECT_EQ(editor.tileImages.ImageCount(), 6u);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(editor.state().paneTab, PaneTab::Tiles);
    // The imported project has no files yet: Save asks where, as Save As does.
    port.fileAnswers.push_back(dir / "imported.qnm");
    editor.Command(kCmdSave);
    EXPECT_TRUE(port.fileRequestWasSave.back());
    EXPECT_TRUE(std::filesystem::exists(dir / "imported.qnm"));
}

TEST_F(TiledCommandsTest, ACancelledDialogDoesNothing) {
    NewProject(3, 3);
    editor.Command(kCmdExportTiled);
    editor.Command(kCmdImportTiled);
    EXPECT_EQ(port.fileRequests.size(), 2u);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(editor.project.mapData.Width(), 3u);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().extension(), ".tmx") << entry.path();
}

}  // namespace
}  // namespace qnm::test
