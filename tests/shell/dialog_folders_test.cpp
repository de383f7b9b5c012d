// Where file dialogs start: the open project's folder, else the folder last chosen.

#include "shell_fixture.h"

namespace qnm::test {
namespace {

class DialogFoldersTest : public ShellTest {};

TEST_F(DialogFoldersTest, LastChosenFolderUntilTheProjectHasAFile) {
    DialogFolders& folders = editor.dialogFolders;
    EXPECT_EQ(folders.Start(editor.project), "");
    folders.Chosen("/home/ann/art/forest.tle");
    EXPECT_EQ(folders.Start(editor.project), "/home/ann/art");
    // A name without a folder says nothing about where to go.
    folders.Chosen("forest.tle");
    EXPECT_EQ(folders.Start(editor.project), "/home/ann/art");
    folders.Chosen("/top.qnm");
    EXPECT_EQ(folders.Start(editor.project), "/");
    // A new map has no file yet: still the last folder.
    NewProject(4, 3);
    EXPECT_EQ(editor.project.mapName, "noname");
    EXPECT_EQ(folders.Start(editor.project), "/");
}

TEST_F(DialogFoldersTest, AnOpenProjectsFolderWins) {
    NewProject(4, 3);
    editor.project.mapName = dir / "levels/one";
    editor.dialogFolders.Chosen("/elsewhere/x.bmp");
    EXPECT_EQ(editor.dialogFolders.Start(editor.project), dir / "levels");
    EXPECT_EQ(editor.dialogFolders.Last(), "/elsewhere");
}

}  // namespace
}  // namespace qnm::test
