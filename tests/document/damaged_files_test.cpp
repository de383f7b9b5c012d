// Damaged, short and long project files: an unreadable objects or groups file, or a map or
// tile file holding more than its header announces, is kept under its own name by the next
// save (behind a link too, and as a step of the save's journal), a file shorter than its
// header says loads with a warning and leaves the project to be saved, and a header that
// announces far more than its file holds is refused.

#include <gtest/gtest.h>

#include <filesystem>

#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

using DamagedFilesTest = DocumentTest;

const Bytes kBrokenObjects = {'Q', 'N', 'O', 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'B', 'M', 99};
const Bytes kBrokenGroups = {'Q', 'N', 'G', 0, 0, 3, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

TEST_F(DamagedFilesTest, UnreadableObjectsAndGroupsFilesAreKeptByTheNextSave) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    Write("p.qno", kBrokenObjects);
    Write("p.qng", kBrokenGroups);
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.Texts(),
              (std::vector<std::string>{
                  dir / "p.qno" + "\nInvalid File\nThe next save keeps it as " + (dir / "p.qno.damaged"),
                  dir / "p.qng" + "\nInvalid File\nThe next save keeps it as " + (dir / "p.qng.damaged")}));
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(editor.Title(), "QNM - p *");
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Read("p.qno.damaged"), kBrokenObjects);
    EXPECT_EQ(Read("p.qng.damaged"), kBrokenGroups);
    EXPECT_EQ(Read("p.qno").size(), 16u);
    EXPECT_EQ(Read("p.qng").size(), 16u);
    // Saved again, the stores are read whole: nothing more is moved aside.
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_TRUE(port.messages.empty());
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"p.qng", "p.qng.damaged", "p.qnm", "p.qno", "p.qno.damaged",
                                                    "p.qnt", "tiles.qnt"}));
}

TEST_F(DamagedFilesTest, ADamagedFileIsMovedAsideAsAStepOfTheSaveThatTheNextLoadFinishes) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    Write("p.qno", kBrokenObjects);
    ASSERT_TRUE(Load(dir / "p"));
    MapEdits(project(), editor.history).PutTile(1, 0, Layer::FieldB, 2, 0);
    const Project saved = project();
    // The move aside fails (or the save is killed there): the journal already names it.
    files.failRenameAt = files.renames + 1;
    port.Clear();
    EXPECT_FALSE(editor.projectFiles.Save());
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"Can't create objects file " + (dir / "p.qno") +
                                                      "\nThe disk is full"}));
    EXPECT_EQ(Read("p.qno"), kBrokenObjects);
    EXPECT_TRUE(FileExists(dir / "p.qnj"));
    // The next load moves the damaged file aside and finishes the renames: nothing is lost
    // and the project is whole.
    const Project loaded = LoadFresh(dir / "p");
    EXPECT_EQ(loaded.Cell(1, 0).fieldB, 2);
    EXPECT_EQ(loaded.objects.Count(), saved.objects.Count());
    EXPECT_EQ(Read("p.qno.damaged"), kBrokenObjects);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"p.qng", "p.qnm", "p.qno", "p.qno.damaged", "p.qnt", "tiles.qnt"}));
}

TEST_F(DamagedFilesTest, ADamagedFileBehindALinkIsKeptAndTheLinkLeadsToTheNewOne) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    std::filesystem::create_directory(dir / "store");
    WriteFile(dir / "store/objects.qno", kBrokenObjects);
    std::filesystem::remove(dir / "p.qno");
    std::filesystem::create_symlink("store/objects.qno", dir / "p.qno");
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{dir / "p.qno" + "\nInvalid File\nThe next save keeps it as " +
                                                      (dir / "store/objects.qno.damaged")}));
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "p.qno"));
    EXPECT_EQ(Read("store/objects.qno.damaged"), kBrokenObjects);
    EXPECT_EQ(Read("p.qno").size(), 16u);
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DamagedFilesTest, AMapFileLongerThanItsHeaderSaysWarnsAndIsKeptByTheNextSave) {
    NewProject(40, 28);
    ASSERT_TRUE(SaveAs(dir / "p"));
    // The width field set from 40 to 20: the file holds twice the cells its header announces.
    Bytes map = Read("p.qnm");
    ASSERT_EQ(map.size(), 17940u);
    PutLE32(&map[8], 20);
    Write("p.qnm", map);
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.messages,
              (std::vector<Message>{{dir / "p.qnm" +
                                         "\nThe file holds 8960 bytes more than its header announces; they will be "
                                         "kept in " + (dir / "p.qnm.damaged") + " when the project is next saved.",
                                     "Warning", Icon::Warning}}));
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(project().mapData.Width(), 20u);
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Read("p.qnm.damaged"), map);
    EXPECT_EQ(Read("p.qnm").size(), 8980u);
    // A tile file the same way.
    Bytes tiles = Read("p.qnt");
    tiles.insert(tiles.end(), {1, 2, 3});
    Write("p.qnt", tiles);
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{dir / "p.qnt" +
                                                      "\nThe file holds 3 bytes more than its header announces; they "
                                                      "will be kept in " + (dir / "p.qnt.damaged") +
                                                      " when the project is next saved."}));
    ASSERT_TRUE(editor.projectFiles.Save());
    EXPECT_EQ(Read("p.qnt.damaged"), tiles);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"p.qng", "p.qnm", "p.qnm.damaged", "p.qno", "p.qnt",
                                                    "p.qnt.damaged", "tiles.qnt"}));
}

TEST_F(DamagedFilesTest, AShortTileFileWarnsAndLeavesTheProjectToBeSaved) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    Bytes tiles = Read("p.qnt");
    tiles.resize(tiles.size() - 100);
    Write("p.qnt", tiles);
    port.Clear();
    ASSERT_TRUE(Load(dir / "p"));
    EXPECT_EQ(port.messages, (std::vector<Message>{{dir / "p.qnt" +
                                                        "\nThe file ends 100 bytes early; the missing part is empty.",
                                                    "Warning", Icon::Warning}}));
    EXPECT_TRUE(project().modified.IsModified());
    for (size_t i = project().tileData.size() - 100; i < project().tileData.size(); ++i)
        ASSERT_EQ(project().tileData[i], 0) << i;
    // A cut inside the header is no tile file at all.
    tiles.resize(700);
    Write("p.qnt", tiles);
    port.Clear();
    port.answers = {Answer::Yes};
    EXPECT_FALSE(Load(dir / "p"));
    EXPECT_EQ(port.Texts().back(), dir / "p.qnt" + "\nInvalid File");
}

TEST_F(DamagedFilesTest, AHeaderAnnouncingMoreThanSixteenTimesItsDataIsRefused) {
    NewProject(3, 2);
    ASSERT_TRUE(SaveAs(dir / "p"));
    const Project open = project();
    // 4 tiles of 8 x 8 are 256 bytes: 16 bytes may announce them, 15 may not.
    Bytes tiles = QntFile(4);
    for (size_t held : {size_t(16), size_t(15)}) {
        SCOPED_TRACE(held);
        tiles.resize(780 + held);
        Write("q.qnt", tiles);
        Write("q.qnm", Read("p.qnm"));
        port.Clear();
        const bool loaded = Load(dir / "q");
        EXPECT_EQ(loaded, held == 16);
        EXPECT_EQ(port.messages.front().text,
                  held == 16 ? dir / "q.qnt" + "\nThe file ends 240 bytes early; the missing part is empty."
                             : dir / "q.qnt" + "\nInvalid File");
    }
    // The map file by the same rule: 2 x 2 cells are 64 bytes, 3 do not announce them.
    Bytes map = Read("p.qnm");
    PutLE32(&map[8], 2);
    PutLE32(&map[12], 2);
    map.resize(20 + 3);
    Write("r.qnm", map);
    Write("r.qnt", Read("p.qnt"));
    port.Clear();
    port.answers = {Answer::Yes};
    EXPECT_FALSE(Load(dir / "r"));
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{dir / "r.qnm" + "\nInvalid File"}));
}

}  // namespace
}  // namespace qnm::test
