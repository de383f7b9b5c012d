// Opening a project from File > Recent projects and by a drop on the window, both through
// Load with its question about unsaved work; Tools > Export Group Bitmap.

#include <algorithm>

#include "export/group_picture.h"
#include "platform/bytes.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

const std::string kQuestion = "Close current map and lose changes ?";

class OpenAndExportTest : public ShellTest {
protected:
    // A saved project of w x h cells at dir/name.qnm; the map path.
    std::string SavedProject(const std::string& name, unsigned w, unsigned h) {
        FakePort otherPort;
        DiskFiles disk;
        Editor other(otherPort, disk);
        other.Start();
        WriteFile(dir / (name + ".qnt"), QntFile(3));
        EXPECT_TRUE(other.newMap.CreateMap(w, h, dir / (name + ".qnt")));
        otherPort.fileAnswers.push_back(dir / (name + ".qnm"));
        EXPECT_TRUE(other.projectFiles.SaveAs());
        return dir / (name + ".qnm");
    }
    // Paints a tile on the map with the mouse: the project has unsaved work.
    void Modify() {
        editor.SelectMapTab(1);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(1);
        const Rect view = RectOf(Part::MapView);
        input.Click({view.left + 2, view.top + 2});
        ASSERT_TRUE(editor.project.modified.IsModified());
    }
};

TEST_F(OpenAndExportTest, LoadsAndSavesHeadTheRecentProjectsAndTheirItemsOpenThem) {
    const std::string a = SavedProject("a", 4, 3), b = SavedProject("b", 5, 2);
    port.fileAnswers.push_back(a);
    editor.Command(kCmdLoad);
    port.fileAnswers.push_back(b);
    editor.Command(kCmdLoad);
    EXPECT_EQ(editor.settings.recent.Entries(), (std::vector<std::string>{b, a}));
    EXPECT_EQ(editor.CommandText(kCmdRecentFirst), "&1 " + b);
    EXPECT_EQ(editor.CommandText(kCmdRecentFirst + 1), "&2 " + a);
    EXPECT_FALSE(editor.CommandShown(kCmdRecentFirst + 2));
    // Save As under a new name puts that one first.
    port.fileAnswers.push_back(dir / "c.qnm");
    editor.Command(kCmdSaveAs);
    EXPECT_EQ(editor.settings.recent.Entries().front(), dir / "c.qnm");
    // The second item is b again: it opens without any dialog.
    const size_t requests = port.fileRequests.size();
    editor.Command(kCmdRecentFirst + 1);
    EXPECT_EQ(editor.project.mapHeader().width, 5u);
    EXPECT_EQ(port.fileRequests.size(), requests);
    EXPECT_EQ(editor.Title(), "QNM - b");
    EXPECT_EQ(editor.settings.recent.Entries().front(), b);
    // An item without an entry does nothing.
    editor.Command(kCmdRecentLast);
    EXPECT_EQ(editor.Title(), "QNM - b");
}

TEST_F(OpenAndExportTest, ARecentProjectOrADropAsksBeforeLosingUnsavedWork) {
    const std::string a = SavedProject("a", 4, 3), b = SavedProject("b", 5, 2);
    ASSERT_TRUE(editor.OpenProjectFile(a));
    editor.settings.recent.Add(b);
    Modify();
    port.Clear();
    editor.Command(kCmdRecentFirst);  // answered No
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{kQuestion}));
    EXPECT_EQ(editor.project.mapHeader().width, 4u);
    EXPECT_TRUE(editor.OpenDropped({dir / "notes.txt", b}));  // answered No again
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{kQuestion, kQuestion}));
    EXPECT_EQ(editor.project.mapHeader().width, 4u);
    port.answers.push_back(Answer::Yes);
    EXPECT_TRUE(editor.OpenDropped({b}));
    EXPECT_EQ(editor.project.mapHeader().width, 5u);
    EXPECT_EQ(editor.settings.recent.Entries().front(), b);
}

TEST_F(OpenAndExportTest, OnlyProjectMapFilesAreTakenFromADrop) {
    const std::string a = SavedProject("a", 4, 3);
    EXPECT_FALSE(Editor::AcceptsDrop({dir / "a.qnt", dir / "pic.bmp"}));
    EXPECT_TRUE(Editor::AcceptsDrop({dir / "pic.bmp", dir / "A.QNM"}));
    EXPECT_FALSE(editor.OpenDropped({dir / "a.qnt"}));
    EXPECT_FALSE(editor.project.IsOpen());
    EXPECT_TRUE(port.messages.empty());
    // A dropped file that is gone says so, as Load does.
    EXPECT_TRUE(editor.OpenDropped({dir / "gone.qnm"}));
    EXPECT_FALSE(editor.project.IsOpen());
    EXPECT_FALSE(port.messages.empty());
    EXPECT_TRUE(editor.OpenDropped({a}));
    EXPECT_TRUE(editor.project.IsOpen());
}

TEST_F(OpenAndExportTest, ExportGroupBitmapSavesTheCurrentGroupAtZoomOne) {
    NewProject(10, 8, 4);
    AddGroup(3, 2);
    // Tile 2 left-right mirrored in the group's cell (1, 1); the rest empty.
    editor.project.groupSubData[1 * 3 + 1] = GroupCell{2, 1, 0};
    editor.SelectPaneTab(PaneTab::Groups);
    EXPECT_TRUE(editor.CommandEnabled(kCmdExportGroupBitmap));
    port.fileAnswers.push_back(dir / "group.bmp");
    editor.Command(kCmdExportGroupBitmap);
    ASSERT_EQ(port.fileRequests.back().title, "Save as...");
    const Bytes file = ReadFile(dir / "group.bmp");
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(GetLE32(&file[18]), 24u);
    EXPECT_EQ(GetLE32(&file[22]), 16u);
    EXPECT_EQ(file.size(), 54u + 24 * 16 * 4);
    // Rows are stored bottom first, pixels blue, green, red, 0.
    auto pixel = [&](int x, int y) {
        const size_t at = 54 + (size_t(15 - y) * 24 + size_t(x)) * 4;
        return Rgb(file[at + 2], file[at + 1], file[at]);
    };
    const uint32_t background = editor.project.tileHeader.Colour(0);
    EXPECT_EQ(pixel(0, 0), background);
    EXPECT_EQ(pixel(23, 15), background);
    auto tileColour = [](int t, int x, int y) {
        const int i = (t * 16 + y * 8 + x) % 256;
        return Rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
    };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(8 + x, 8 + y), tileColour(2, 7 - x, y)) << x << "," << y;
    // On another tab, or without a group, nothing is asked.
    editor.SelectPaneTab(PaneTab::Tiles);
    const size_t requests = port.fileRequests.size();
    editor.Command(kCmdExportGroupBitmap);
    EXPECT_EQ(port.fileRequests.size(), requests);
}

TEST_F(OpenAndExportTest, TheGroupPictureDrawnInBandsEqualsItDrawnWhole) {
    NewProject(40, 40, 4);
    AddGroup(5, 30);
    for (size_t i = 0; i < editor.project.groupSubData.size(); ++i)
        editor.project.groupSubData[i] = GroupCell{uint16_t(i % 4), uint16_t(i % 3), 0};
    const GroupPicture picture(editor.project, editor.tileImages, 0);
    ASSERT_EQ(picture.Width(), 40);
    ASSERT_EQ(picture.Height(), 240);
    Surface whole(40, 240);
    picture.PaintBand(whole);
    for (int top : {0, 13, 100, 233}) {
        Surface band(40, 7);
        band.SetTop(top);
        picture.PaintBand(band);
        for (int y = top; y < top + 7; ++y)
            for (int x = 0; x < 40; ++x) ASSERT_EQ(band.GetPixel(x, y), whole.GetPixel(x, y)) << top << ":" << y;
    }
}

}  // namespace
}  // namespace qnm::test
