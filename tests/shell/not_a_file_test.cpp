// A FIFO (or a folder) where the program expects a file: every reader refuses it at once as a
// file it can't read ("Invalid File", or that reader's own word for it), never as a missing
// file, and never waits for a writer that never comes.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "document/dialogs/new_map_dialog.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

class NotAFileTest : public ShellTest {
protected:
    // Should a reader block, the alarm ends the test program instead of hanging the run.
    void SetUp() override { ::alarm(30); }
    void TearDown() override { ::alarm(0); }
    std::string Fifo(const std::string& name) {
        const std::string path = dir / name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
    // The reader's message for a file that is there but is no file it can read.
    static Message Invalid(const std::string& path, const std::string& word = "Invalid File") {
        return {path + "\n" + word, "Error", Icon::Error};
    }
};

TEST_F(NotAFileTest, AFifoInPlaceOfAProjectFileIsRefused) {
    NewProject(3, 2);
    port.fileAnswers.push_back(dir / "p.qnm");
    editor.Command(kCmdSaveAs);
    // The map file itself, then the objects file of a project that otherwise loads.
    std::filesystem::remove(dir / "p.qnm");
    const std::string map = Fifo("p.qnm");
    port.Clear();
    port.fileAnswers.push_back(map);
    editor.Command(kCmdLoad);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(map)}));
    std::filesystem::remove(map);
    port.fileAnswers.push_back(dir / "p.qnm");
    editor.Command(kCmdSaveAs);
    std::filesystem::remove(dir / "p.qno");
    const std::string objects = Fifo("p.qno");
    port.Clear();
    port.fileAnswers.push_back(dir / "p.qnm");
    editor.Command(kCmdLoad);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(objects)}));
    EXPECT_TRUE(editor.project.IsOpen());
    // Nor is the FIFO written over: the save says why.
    port.Clear();
    editor.Command(kCmdSave);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Can't create objects file " + objects + "\nInvalid argument"}));
}

TEST_F(NotAFileTest, AFifoInPlaceOfATileFileOrAKorvelMapIsRefused) {
    const std::string tiles = Fifo("t.qnt");
    port.fileAnswers.push_back(tiles);
    port.dialogScripts.push_back({DialogStep::Click(kNewMapChoose), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNew);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(tiles, "Invalid QNT file")}));
    EXPECT_FALSE(editor.project.IsOpen());
    port.Clear();
    const std::string map = Fifo("k.map");
    port.fileAnswers.push_back(map);
    editor.Command(kCmdImportKorvel);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(map)}));
    port.Clear();
    WriteFile(dir / "k2.map", KorvelMapFile(2, 2, "k.tle"));
    const std::string tle = Fifo("k.tle");
    port.fileAnswers = {dir / "k2.map", tle};
    editor.Command(kCmdImportKorvel);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(tle, "Invalid Tile file")}));
}

TEST_F(NotAFileTest, AFifoInPlaceOfABitmapIsRefused) {
    NewProject(3, 2);
    editor.SelectPaneTab(PaneTab::Sprites);
    const std::string bmp = Fifo("s.bmp");
    port.fileAnswers.push_back(bmp);
    editor.Command(kCmdAddSprite);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(bmp)}));
    // A folder is no bitmap either.
    std::filesystem::create_directory(dir / "folder.bmp");
    port.Clear();
    port.fileAnswers.push_back(dir / "folder.bmp");
    editor.Command(kCmdAddSprite);
    EXPECT_EQ(port.messages, (std::vector<Message>{Invalid(dir / "folder.bmp")}));
    EXPECT_EQ(editor.project.objects.Count(), 3u);
}

TEST_F(NotAFileTest, AFifoInPlaceOfTheSettingsFileGivesTheDefaultsAndIsLeftAlone) {
    const std::string ini = Fifo("q.ini");
    FakePort p;
    DiskFiles disk;
    Editor withFifo(p, disk, ini);
    withFifo.Start();
    EXPECT_EQ(withFifo.settings.configuration.color, Configuration{}.color);
    withFifo.Shutdown();
    struct stat st {};
    ASSERT_EQ(::lstat(ini.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(p.messages.empty());
}

}  // namespace
}  // namespace qnm::test
