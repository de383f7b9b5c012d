// The unsaved-work guard through the Editor: which operations make the project modified or
// clean, which ask "Close current map and lose changes ?" first, and the "*" of the title.

#include <algorithm>
#include <cctype>

#include "document/dialogs/new_map_dialog.h"
#include "document/io/korvel_import.h"
#include "document/operations/map_resize.h"
#include "project_compare.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

// In the window the question offers to save first: Save, Don't Save (Yes), Cancel (No).
const Message kQuestion{"Close current map and lose changes ?", "Warning", Icon::Question,
                        Buttons::SaveDontSaveCancel};

class UnsavedWorkTest : public ShellTest {
public:
    // The cases below are plain functions of the fixture.
    using ShellTest::AddGroup;
    using ShellTest::dir;
    using ShellTest::editor;
    using ShellTest::files;
    using ShellTest::input;
    using ShellTest::MapTab;
    using ShellTest::port;

    // A 10 x 8 project saved as "proj": open and clean.
    void SavedProject() {
        NewProject(10, 8, 6);
        port.fileAnswers.push_back(dir / "proj.qnm");
        editor.Command(kCmdSaveAs);
        ASSERT_FALSE(editor.project.modified.IsModified());
        port.Clear();
    }
    Point MapCell(int x, int y) const {
        return {RectOf(Part::MapView).left + x * 8 + 3, RectOf(Part::MapView).top + y * 8 + 3};
    }
    // Paints tile 4 into map cell (x, y) of Field B with the mouse.
    void PaintCell(int x, int y) {
        editor.SelectPaneTab(PaneTab::Tiles);
        editor.SelectMapTab(1);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(4);
        input.Press(MapCell(x, y));
    }
    bool Modified() const { return editor.project.modified.IsModified(); }
    // The project at "other": a 3 x 2 map over 2 tiles, written through a second editor.
    void WriteOtherProject() {
        FakePort otherPort;
        DiskFiles disk;
        Editor other(otherPort, disk);
        other.Start();
        WriteFile(dir / "other.qnt", QntFile(2));
        ASSERT_TRUE(other.newMap.CreateMap(3, 2, dir / "other.qnt"));
        otherPort.fileAnswers.push_back(dir / "other.qnm");
        ASSERT_TRUE(other.projectFiles.SaveAs());
    }
};

TEST_F(UnsavedWorkTest, EveryDoorOfChangeMakesTheProjectModifiedAndSaveMakesItClean) {
    const struct {
        const char* what;
        void (*act)(UnsavedWorkTest&);
    } doors[] = {
        {"map cell", [](UnsavedWorkTest& t) { t.PaintCell(2, 3); }},
        {"new group", [](UnsavedWorkTest& t) { t.AddGroup(2, 2); }},
        {"group cell",
         [](UnsavedWorkTest& t) {
             t.AddGroup(2, 2);
             t.editor.Command(kCmdSave);
             ASSERT_FALSE(t.Modified());
             // Still on "Group Edit": a click sets a cell of the group.
             t.editor.SelectPaneTab(PaneTab::Tiles);
             t.editor.SetMode(EditMode::Edit);
             t.editor.SelectItem(3);
             ASSERT_EQ(t.MapTab(), int(MapTab::GroupEdit));
             t.input.Press(t.MapCell(1, 1));
             ASSERT_EQ(t.editor.project.groupSubData[3].tile, 3);
         }},
        {"new object",
         [](UnsavedWorkTest& t) {
             WriteFile(t.dir / "o.bmp", Bmp4File(16, 16, [](int x, int) { return x; }));
             t.editor.SelectPaneTab(PaneTab::Sprites);
             t.port.fileAnswers.push_back(t.dir / "o.bmp");
             t.editor.Command(kCmdAddSprite);
             ASSERT_EQ(t.editor.project.objects.Count(), 4u);
         }},
        {"deleted object",
         [](UnsavedWorkTest& t) {
             t.editor.SelectPaneTab(PaneTab::Sprites);
             t.editor.SelectItem(2);
             t.editor.Command(kCmdDeleteSprite);
             ASSERT_EQ(t.editor.project.objects.Count(), 2u);
         }},
        {"resize",
         [](UnsavedWorkTest& t) {
             t.port.dialogScripts.push_back({DialogStep::Text(kResizeNewWidth, "12"), DialogStep::Click(kDialogOk)});
             t.editor.Command(kCmdResizeMap);
             ASSERT_EQ(t.editor.project.mapHeader().width, 12u);
         }},
    };
    for (const auto& door : doors) {
        SCOPED_TRACE(door.what);
        SavedProject();
        EXPECT_EQ(editor.Title(), "QNM - proj");
        door.act(*this);
        EXPECT_TRUE(Modified());
        EXPECT_EQ(editor.Title(), "QNM - proj *");
        editor.Command(kCmdSave);
        EXPECT_FALSE(Modified());
        EXPECT_EQ(editor.Title(), "QNM - proj");
        EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    }
}

TEST_F(UnsavedWorkTest, WritingWhatACellHoldsAndAResizeToTheSameSizeChangeNothing) {
    SavedProject();
    editor.SelectPaneTab(PaneTab::Tiles);
    editor.SelectMapTab(1);
    editor.SetMode(EditMode::Delete);  // erasing an empty cell
    input.Press(MapCell(1, 1));
    EXPECT_FALSE(Modified());
    port.dialogScripts.push_back({DialogStep::Click(kDialogOk)});
    editor.Command(kCmdResizeMap);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(editor.Title(), "QNM - proj");
}

TEST_F(UnsavedWorkTest, OpeningOperationsLeaveTheStateOfTheTable) {
    WriteOtherProject();
    // A new map is clean.
    WriteFile(dir / "n.qnt", QntFile(5));
    port.fileAnswers.push_back(dir / "n.qnt");
    port.dialogScripts.push_back({DialogStep::Click(kNewMapChoose), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNew);
    ASSERT_TRUE(editor.project.IsOpen());
    EXPECT_FALSE(Modified());
    EXPECT_EQ(editor.Title(), "QNM - <noname>");
    // A load is clean.
    port.fileAnswers.push_back(dir / "other.qnm");
    editor.Command(kCmdLoad);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(editor.Title(), "QNM - other");
    // A Korvel import has no file yet: modified, titled after its name.
    WriteFile(dir / "k.map", KorvelMapFile(4, 3, "k.tle"));
    WriteFile(dir / "k.tle", TleFile(3));
    port.fileAnswers = {dir / "k.map", dir / "k.tle"};
    editor.Command(kCmdImportKorvel);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(editor.project.mapName, "noname");
    EXPECT_EQ(editor.Title(), "QNM - noname *");
    EXPECT_TRUE(port.messages.empty());
    // Save As makes it clean.
    port.fileAnswers.push_back(dir / "imported.qnm");
    editor.Command(kCmdSaveAs);
    EXPECT_FALSE(Modified());
    EXPECT_EQ(editor.Title(), "QNM - imported");
}

// Each entry point that replaces or closes the project, run on a modified project.
struct Entry {
    const char* what;
    // Prepares the port's answers (files, dialogs) and runs the command.
    void (*run)(UnsavedWorkTest&);
    // True when the operation went through (the project was replaced, or Exit was granted).
    bool (*done)(UnsavedWorkTest&);
};

const Entry kEntries[] = {
    {"Load",
     [](UnsavedWorkTest& t) {
         t.port.fileAnswers.push_back(t.dir / "other.qnm");
         t.editor.Command(kCmdLoad);
     },
     [](UnsavedWorkTest& t) { return t.editor.project.mapHeader().width == 3; }},
    {"New",
     [](UnsavedWorkTest& t) {
         WriteFile(t.dir / "n.qnt", QntFile(5));
         t.port.fileAnswers.push_back(t.dir / "n.qnt");
         t.port.dialogScripts.push_back({DialogStep::Text(kNewMapWidth, "7"), DialogStep::Text(kNewMapHeight, "2"),
                                         DialogStep::Click(kNewMapChoose), DialogStep::Click(kDialogOk)});
         t.editor.Command(kCmdNew);
     },
     [](UnsavedWorkTest& t) { return t.editor.project.mapHeader().width == 7; }},
    {"Import",
     [](UnsavedWorkTest& t) {
         WriteFile(t.dir / "k.map", KorvelMapFile(5, 3, "k.tle"));
         WriteFile(t.dir / "k.tle", TleFile(3));
         t.port.fileAnswers = {t.dir / "k.map", t.dir / "k.tle"};
         t.editor.Command(kCmdImportKorvel);
     },
     [](UnsavedWorkTest& t) { return t.editor.project.mapHeader().width == 5; }},
    {"Exit", [](UnsavedWorkTest& t) { t.editor.Command(kCmdExit); },
     [](UnsavedWorkTest& t) { return t.editor.ExitRequested(); }},
    {"Exit key",
     [](UnsavedWorkTest& t) { ASSERT_TRUE(t.editor.CommandByKey(kCmdExit)); },
     [](UnsavedWorkTest& t) { return t.editor.ExitRequested(); }},
    {"closing the window", [](UnsavedWorkTest& t) { t.editor.RequestClose(); },
     [](UnsavedWorkTest& t) { return t.editor.ExitRequested(); }},
};

// A fresh editor per case, so an Exit granted in one case does not carry into the next.
class EntryPointTest : public UnsavedWorkTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(EntryPointTest, CleanProjectGoesStraightThrough) {
    WriteOtherProject();
    SavedProject();
    GetParam().run(*this);
    EXPECT_TRUE(GetParam().done(*this));
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
}

TEST_P(EntryPointTest, ModifiedProjectAsksAndNoKeepsTheStoresNameAndTitle) {
    WriteOtherProject();
    SavedProject();
    PaintCell(2, 3);
    const Project before = editor.project;
    const std::string title = editor.Title();
    port.answers = {Answer::No};
    GetParam().run(*this);
    EXPECT_EQ(port.messages, (std::vector<Message>{kQuestion}));
    EXPECT_FALSE(GetParam().done(*this));
    EXPECT_EQ(CompareStores(before, editor.project), "");
    EXPECT_EQ(editor.project.mapName, before.mapName);
    EXPECT_EQ(editor.Title(), title);
    EXPECT_TRUE(Modified());
}

TEST_P(EntryPointTest, ModifiedProjectAsksAndYesGoesThrough) {
    WriteOtherProject();
    SavedProject();
    PaintCell(2, 3);
    port.answers = {Answer::Yes};
    GetParam().run(*this);
    EXPECT_EQ(port.messages, (std::vector<Message>{kQuestion}));
    EXPECT_TRUE(GetParam().done(*this));
}

// Save saves the project to its files, then the operation goes on.
TEST_P(EntryPointTest, ModifiedProjectAsksAndSaveSavesThenGoesThrough) {
    WriteOtherProject();
    SavedProject();
    PaintCell(2, 3);
    const Bytes saved = ReadFile(dir / "proj.qnm");
    port.answers = {Answer::Save};
    GetParam().run(*this);
    EXPECT_EQ(port.messages, (std::vector<Message>{kQuestion}));
    EXPECT_TRUE(GetParam().done(*this));
    const Bytes now = ReadFile(dir / "proj.qnm");
    ASSERT_EQ(now.size(), saved.size());
    EXPECT_EQ(now[20 + (2 + 3 * 10) * 16], 4);  // the painted cell
}

// A save that fails keeps everything as it was: the operation stops, the work stays.
TEST_P(EntryPointTest, ModifiedProjectWhoseSaveFailsStops) {
    WriteOtherProject();
    SavedProject();
    PaintCell(2, 3);
    const Project before = editor.project;
    port.answers = {Answer::Save};
    files.failWriteAt = files.writes + 1;
    GetParam().run(*this);
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[0], kQuestion);
    EXPECT_EQ(port.messages[1].caption, "Error");
    EXPECT_FALSE(GetParam().done(*this));
    EXPECT_EQ(CompareStores(before, editor.project), "");
    EXPECT_EQ(editor.project.mapName, before.mapName);
    EXPECT_TRUE(Modified());
}

INSTANTIATE_TEST_SUITE_P(Entries, EntryPointTest, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST_F(UnsavedWorkTest, RefusedOrFailedOperationsAskNothingAndKeepTheState) {
    WriteOtherProject();
    SavedProject();
    PaintCell(2, 3);
    // A map file that is not one: its message, no question.
    WriteFile(dir / "bad.qnm", Bytes(40, 1));
    port.fileAnswers.push_back(dir / "bad.qnm");
    editor.Command(kCmdLoad);
    EXPECT_EQ(port.messages, (std::vector<Message>{{dir / "bad.qnm" + "\nInvalid File", "Error", Icon::Error}}));
    // A refused tile file in New: its message, no question; the dialog stays open.
    port.Clear();
    WriteFile(dir / "tall.tle", TleFile(2, 8, 16));
    port.fileAnswers.push_back(dir / "tall.tle");
    port.dialogScripts.push_back({DialogStep::Click(kNewMapChoose), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNew);
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Tiles must be 8x8", "Error", Icon::Error}}));
    // A refused Korvel tile file: no question.
    port.Clear();
    WriteFile(dir / "k.map", KorvelMapFile(5, 3, "k.tle"));
    port.fileAnswers = {dir / "k.map", dir / "tall.tle"};
    editor.Command(kCmdImportKorvel);
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Tiles must be 8x8", "Error", Icon::Error}}));
    // A failed save keeps the project modified.
    port.Clear();
    files.failCreateAt = files.creates + 1;
    editor.Command(kCmdSave);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(editor.Title(), "QNM - proj *");
    EXPECT_EQ(editor.project.mapHeader().width, 10u);
}

// A project without files saves through Save As; a cancelled Save As keeps it, a chosen name
// saves it there and the operation goes on.
TEST_F(UnsavedWorkTest, SaveOfAProjectWithoutFilesAsksForAName) {
    WriteOtherProject();
    NewProject(10, 8, 6);
    PaintCell(2, 3);
    port.Clear();
    port.answers = {Answer::Save};
    port.fileAnswers = {dir / "other.qnm", std::nullopt};
    editor.Command(kCmdLoad);
    ASSERT_EQ(port.fileRequests.size(), 2u);
    EXPECT_EQ(port.fileRequests[1].title, "Save as...");
    EXPECT_EQ(port.fileRequests[1].initialPath, "map.qnm");
    EXPECT_EQ(editor.project.mapHeader().width, 10u);
    EXPECT_TRUE(Modified());

    port.Clear();
    port.answers = {Answer::Save};
    port.fileAnswers = {dir / "other.qnm", dir / "first.qnm"};
    editor.Command(kCmdLoad);
    EXPECT_EQ(editor.project.mapHeader().width, 3u);
    EXPECT_EQ(ReadFile(dir / "first.qnm")[20 + (2 + 3 * 10) * 16], 4);
    EXPECT_FALSE(Modified());
}

// Loading the very project that is open, with its changes saved first, opens what was saved.
TEST_F(UnsavedWorkTest, ReloadingTheOpenProjectAfterSavingOpensTheSavedWork) {
    SavedProject();
    PaintCell(2, 3);
    port.answers = {Answer::Save};
    port.fileAnswers = {dir / "proj.qnm"};
    editor.Command(kCmdLoad);
    EXPECT_EQ(port.messages, (std::vector<Message>{kQuestion}));
    EXPECT_EQ(editor.project.Cell(2, 3).fieldB, 4);
    EXPECT_FALSE(Modified());
}

TEST_F(UnsavedWorkTest, SaveAsThatFailsKeepsTheNameAndTheTitle) {
    SavedProject();
    PaintCell(2, 3);
    files.failWriteAt = files.writes + 1;
    port.fileAnswers.push_back(dir / "elsewhere.qnm");
    editor.Command(kCmdSaveAs);
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Can't write header\nThe disk is full", "Error", Icon::Error}}));
    EXPECT_EQ(editor.project.mapName, dir / "proj");
    EXPECT_EQ(editor.Title(), "QNM - proj *");
    EXPECT_TRUE(Modified());
    // Save goes on writing where the project came from.
    port.Clear();
    editor.Command(kCmdSave);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(ReadFile(dir / "proj.qnm")[20 + (2 + 3 * 10) * 16], 4);
    EXPECT_FALSE(FileExists(dir / "elsewhere.qnm"));
}

}  // namespace
}  // namespace qnm::test
