// The project's four files saved as one through the journal: long names, a load during
// another program's save, a folder that can't be written, a project file that is a link, a
// save over files another program changed, a planted journal, other files beside the project.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "platform/file_set.h"
#include "platform/ids.h"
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

// Another run of the program: loads stem, paints a cell and saves.
void EditElsewhere(const std::string& stem, uint32_t x, uint16_t tile) {
    FakePort p;
    DiskFiles disk;
    Editor other(p, disk);
    other.Start();
    ASSERT_TRUE(other.projectFiles.LoadStem(stem, "x"));
    MapEdits(other.project, other.history).PutTile(x, 0, Layer::FieldB, tile, 0);
    ASSERT_TRUE(other.projectFiles.Save());
}

TEST_F(ProjectJournalTest, ASaveOverFilesAnotherProgramChangedIsRefusedAndTheWindowOffersSaveAs) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    EditElsewhere(dir / "p", 0, 2);
    const std::vector<Bytes> theirs = {Read("p.qnm"), Read("p.qnt"), Read("p.qno"), Read("p.qng")};
    MapEdits(project(), editor.history).PutTile(1, 0, Layer::FieldB, 3, 0);
    port.Clear();
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_EQ(port.messages, (std::vector<Message>{{"The project was changed by another program since it was loaded",
                                                    "Error", Icon::Error}}));
    EXPECT_TRUE(editor.projectFiles.ChangedOnDisk());
    EXPECT_EQ((std::vector<Bytes>{Read("p.qnm"), Read("p.qnt"), Read("p.qno"), Read("p.qng")}), theirs);
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"p.qng", "p.qnm", "p.qno", "p.qnt", "tiles.qnt"}));

    // File > Save in the window says the same, then offers Save As; cancelled, nothing changes.
    port.Clear();
    port.fileAnswers.push_back(std::nullopt);
    editor.Command(kCmdSave);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"The project was changed by another program since it was loaded"}));
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_EQ(port.fileRequests[0].title, "Save as...");
    EXPECT_EQ(Read("p.qnm"), theirs[0]);
    // Saved under another name, both versions are kept, and that name saves as usual.
    port.Clear();
    port.fileAnswers.push_back(dir / "mine.qnm");
    editor.Command(kCmdSave);
    EXPECT_EQ(LoadFresh(dir / "mine").Cell(1, 0).fieldB, 3);
    EXPECT_EQ(LoadFresh(dir / "p").Cell(0, 0).fieldB, 2);
    EXPECT_EQ(editor.Title(), "QNM - mine");
    MapEdits(project(), editor.history).PutTile(2, 0, Layer::FieldB, 1, 0);
    EXPECT_TRUE(editor.projectFiles.Save());
    EXPECT_FALSE(editor.projectFiles.ChangedOnDisk());
}

TEST_F(ProjectJournalTest, OnlyAnotherProgramsChangeIsRefusedNotTheProgramsOwnSaves) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    for (uint16_t tile = 1; tile <= 3; ++tile) {
        MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, tile, 0);
        ASSERT_TRUE(editor.projectFiles.Save()) << port.Texts().back();
    }
    // A save that stored its journal and then failed: what its journal will put in place is
    // this program's own.
    MapEdits(project(), editor.history).PutTile(1, 0, Layer::FieldB, 2, 0);
    files.failPlaceAt = files.places + 2;
    EXPECT_FALSE(editor.projectFiles.Save());
    files = FailingFiles{};
    port.Clear();
    EXPECT_TRUE(editor.projectFiles.Save()) << port.Texts().front();
    // A load of what another program saved makes that the version this one saves over.
    EditElsewhere(dir / "p", 2, 3);
    port.answers = {Answer::Yes};
    ASSERT_TRUE(Load(dir / "p"));
    MapEdits(project(), editor.history).PutTile(2, 1, Layer::FieldB, 1, 0);
    EXPECT_TRUE(editor.projectFiles.Save());
    const Project saved = LoadFresh(dir / "p");
    EXPECT_EQ(saved.Cell(1, 0).fieldB, 2);
    EXPECT_EQ(saved.Cell(2, 0).fieldB, 3);
    EXPECT_EQ(saved.Cell(2, 1).fieldB, 1);
}

TEST_F(ProjectJournalTest, APlantedJournalWithALinkForATemporaryIsIgnoredAndSaid) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    const Project saved = project();
    TempDir outside;
    WriteFile(outside / "victim", {1, 2, 3});
    // A journal that would rename a link to an outside file over p.qnm.
    const std::string link = TempNameFor("p.qnm", "evil");
    std::filesystem::create_symlink(outside / "victim", dir / link);
    std::vector<JournalEntry> entries;
    for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) {
        const std::string name = std::string("p") + ext;
        entries.push_back({name == "p.qnm" ? link : TempNameFor(name, "evil"), name, "", 3});
    }
    WriteFile(dir / "p.qnj", *EncodeJournal(entries));
    port.Clear();
    port.answers = {Answer::Yes};
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.messages.front(), (Message{IgnoredJournalText(dir / "p.qnj"), "Warning", Icon::Warning}));
    EXPECT_EQ(CompareStores(project(), saved), "");
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "p.qnm"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / link));
    EXPECT_EQ(ReadFile(outside / "victim"), (Bytes{1, 2, 3}));
    EXPECT_TRUE(FileExists(dir / "p.qnj"));
    // The next save keeps the journal's bytes aside and saves as always.
    port.Clear();
    MapEdits(project(), editor.history).PutTile(0, 1, Layer::FieldB, 1, 0);
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(port.messages, (std::vector<Message>{{IgnoredJournalText(dir / "p.qnj", dir / "p.qnj.damaged"),
                                                    "Warning", Icon::Warning}}));
    EXPECT_EQ(LoadFresh(dir / "p").Cell(0, 1).fieldB, 1);
    EXPECT_EQ(ReadFile(outside / "victim"), (Bytes{1, 2, 3}));
}

TEST_F(ProjectJournalTest, AUsersOwnFilesAndAnOutputsRunningTemporarySurviveLoadsAndSaves) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "lvl"));
    Write("lvl~todo", {1});
    Write("lvl.qnm~todo", {2});
    // A render of lvl.png running beside the loads and saves: its temporary is being written.
    DiskFiles renderer;
    auto render = renderer.CreateTemp(dir / "lvl.png");
    ASSERT_TRUE(render);
    const uint8_t half[] = {0x89, 'P', 'N', 'G'};
    ASSERT_TRUE(render->Write(half, sizeof half));
    for (int round = 0; round < 3; ++round) {
        MapEdits(project(), editor.history).PutTile(uint32_t(round), 1, Layer::FieldB, 2, 0);
        ASSERT_TRUE(editor.projectFiles.Save());
        LoadFresh(dir / "lvl");
    }
    EXPECT_EQ(Read("lvl~todo"), (Bytes{1}));
    EXPECT_EQ(Read("lvl.qnm~todo"), (Bytes{2}));
    ASSERT_TRUE(CommitFile(renderer, *render)) << ReasonText(renderer.LastError());
    EXPECT_EQ(Read("lvl.png"), Bytes(half, half + sizeof half));
}

}  // namespace
}  // namespace qnm::test
