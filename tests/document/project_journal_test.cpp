// The project's four files saved as one through the journal: long names, a load during
// another program's save, a folder that can't be written, a project file that is a link.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "platform/file_set.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

using ProjectJournalTest = DocumentTest;

TEST_F(ProjectJournalTest, AProjectWithA250ByteNameSavesAndLoads) {
    NewProject(3, 2);
    const std::string stem = dir / std::string(250, 'L');
    ASSERT_TRUE(SaveAs(stem)) << port.Texts().front();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(editor.Title(), "QNM - " + std::string(250, 'L'));
    MapEdits(project(), editor.history).PutTile(1, 1, Layer::FieldB, 2, 0);
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(LoadFresh(stem).Cell(1, 1).fieldB, 2);
    EXPECT_EQ(Names(dir).size(), 5u) << "the four files and the tile file, nothing else";
}

TEST_F(ProjectJournalTest, ALoadDuringAnotherSaveReadsItsLastWholeVersionAndLeavesItAlone) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    const Project saved = project();
    // Another program is saving "p": its journal is locked and nothing is stored in it yet.
    DiskFiles elsewhere;
    auto lock = elsewhere.Lock(dir / "p.qnj", true);
    ASSERT_TRUE(lock);
    WriteFile(dir / "p~ab12", {1, 2, 3});  // its first temporary, being written
    editor.projectFiles.journalWaitMs = 50;
    MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, 2, 0);
    port.Clear();
    port.answers = {Answer::Yes};
    ASSERT_TRUE(Load(dir / "p"));
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0].text, "Close current map and lose changes ?");
    EXPECT_EQ(port.messages[1],
              (Message{dir / "p.qnm" + "\nAnother program is saving this project; its last complete version was read.",
                       "Notice", Icon::Information}));
    EXPECT_EQ(CompareStores(project(), saved), "");
    // What was read is not what the files will hold once that save is done.
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(editor.Title(), "QNM - p *");
    EXPECT_TRUE(FileExists(dir / "p~ab12"));
    EXPECT_TRUE(FileExists(dir / "p.qnj"));
    // A save meanwhile waits, then says why it can't.
    port.Clear();
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Can't create map file " + (dir / "p.qnm") +
                                                      "\nAnother program is saving these files"}));
    EXPECT_TRUE(FileExists(dir / "p~ab12"));
}

TEST_F(ProjectJournalTest, AFinishedSaveInAFolderThatCantBeWrittenIsReadFromItsTemporaries) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    const Project oldStores = project();
    MapEdits(project(), editor.history).PutTile(2, 1, Layer::FieldA, 3, 0);
    const Project newStores = project();
    // The save got as far as its journal; then the media went read-only.
    files.failPlaceAt = files.places + 1;
    files.failError = EROFS;
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_EQ(port.Texts().back(), "Can't create map file " + (dir / "p.qnm") + "\nThe disk is read-only");
    ASSERT_TRUE(FileExists(dir / "p.qnj"));
    // Loading there reads the new version without renaming anything.
    files = FailingFiles{};
    files.failRenameAt = 1;
    files.failError = EROFS;
    const std::vector<std::string> before = Names(dir);
    port.Clear();
    port.answers = {Answer::Yes};
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(CompareStores(project(), newStores), "");
    EXPECT_EQ(port.messages.back().caption, "Notice");
    EXPECT_EQ(port.messages.back().text,
              dir / "p.qnm" +
                  "\nThe last save of this project was not finished and its folder can't be written; the version it "
                  "was saving was read.");
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(Names(dir), before);
    // Where the folder can be written again, the next load finishes it.
    files = FailingFiles{};
    EXPECT_EQ(CompareStores(LoadFresh(dir / "p"), newStores), "");
    EXPECT_FALSE(FileExists(dir / "p.qnj"));
}

TEST_F(ProjectJournalTest, ASaveWhereNothingCanBeWrittenSaysWhyAndChangesNothing) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    MapEdits(project(), editor.history).PutTile(2, 1, Layer::FieldA, 3, 0);
    const std::vector<std::string> before = Names(dir);
    files.failLockAt = files.locks + 1;
    files.failError = EROFS;
    port.Clear();
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_EQ(port.Texts(),
              (std::vector<std::string>{"Can't create map file " + (dir / "p.qnm") + "\nThe disk is read-only"}));
    EXPECT_EQ(Names(dir), before);
    EXPECT_TRUE(project().modified.IsModified());
}

TEST_F(ProjectJournalTest, AProjectFileThatIsALinkIsSavedThroughIt) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    std::filesystem::create_directory(dir / "store");
    std::filesystem::rename(dir / "p.qnm", dir / "store/real.qnm");
    std::filesystem::create_symlink("store/real.qnm", dir / "p.qnm");
    ASSERT_EQ(::chmod((dir / "store/real.qnm").c_str(), 0600), 0);
    MapEdits(project(), editor.history).PutTile(2, 1, Layer::FieldB, 3, 0);
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "p.qnm"));
    EXPECT_EQ(LoadFresh(dir / "p").Cell(2, 1).fieldB, 3);
    struct stat st {};
    ASSERT_EQ(::stat((dir / "store/real.qnm").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "store"), {}), 1);
}

}  // namespace
}  // namespace qnm::test
