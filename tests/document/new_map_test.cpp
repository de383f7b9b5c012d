/*
 * Plays the New Map dialog through a scripted port and checks the project that comes out of it. A
 * script types the sizes, chooses or types a tile file and presses OK; the command then either
 * builds an empty map with the tiles read and the default objects, or shows a message and stays
 * open. Input is checked before the user is asked about losing changes, and the open project is
 * replaced only after both steps pass. Several tests therefore keep a copy of the project and
 * compare its stores after a refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "document/dialogs/new_map_dialog.h"
#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "platform/bytes.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

class NewMapTest : public DocumentTest {
public:
    // Plays the New Map dialog with the given fields; the tile file dialog answers `tiles`.
    int RunDialog(const std::string& w, const std::string& h, std::optional<std::string> tiles,
                  std::vector<DialogStep> extra = {DialogStep::Click(kDialogOk)}) {
        // The steps play in order, so the sizes and the tile choice must come before whatever
        // extra holds, usually the click on OK. The file answer is queued along with the click on
        // Choose that uses it up.
        std::vector<DialogStep> steps = {DialogStep::Text(kNewMapWidth, w), DialogStep::Text(kNewMapHeight, h)};
        if (tiles) {
            port.fileAnswers.push_back(*tiles);
            steps.push_back(DialogStep::Click(kNewMapChoose));
        }
        steps.insert(steps.end(), extra.begin(), extra.end());
        port.dialogScripts.push_back(steps);
        editor.Command(kCmdNew);
        // The run just recorded is the last one, so this also works when a test opens the dialog
        // several times.
        return port.dialogs.back().result;
    }
};

TEST_F(NewMapTest, DialogStartsWith32By32AndAnEmptyPath) {
    editor.Command(kCmdNew);
    ASSERT_EQ(port.dialogs.size(), 1u);
    const DialogRun& d = port.dialogs[0];
    EXPECT_EQ(d.resourceId, 2560);
    EXPECT_EQ(d.caption, "New Map...");
    std::map<int, std::string> texts;
    for (const auto& [id, c] : d.controls) texts[id] = c.text;
    EXPECT_EQ(texts[kNewMapWidth], "32");
    EXPECT_EQ(texts[kNewMapHeight], "32");
    EXPECT_EQ(texts[kNewMapPath], "");
    EXPECT_FALSE(project().IsOpen());
}

TEST_F(NewMapTest, QntTileFileMakesAnEmptyMapWithTheDefaultObjects) {
    Write("t.qnt", QntFile(5, 16, 4));  // any tile size is accepted from our own files
    EXPECT_EQ(RunDialog("7", "3", dir / "t.qnt"), kDialogOk);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(project().mapHeader().width, 7u);
    EXPECT_EQ(project().mapHeader().height, 3u);
    for (const MapCell& c : project().mapData) EXPECT_EQ(c, MapCell{});
    EXPECT_EQ(project().tileHeader.count, 5u);
    EXPECT_EQ(project().tileHeader.width, 16u);
    const Bytes file = QntFile(5, 16, 4);
    // The tile header takes 780 bytes, and everything after it must arrive unchanged as pixels.
    EXPECT_EQ(project().tileData, Bytes(file.begin() + 780, file.end()));
    EXPECT_EQ(project().objects.Count(), 3u);
    // Three default objects of 246 bytes each.
    EXPECT_EQ(project().objects.Block().size(), 738u);
    EXPECT_EQ(project().groupHeader.count, 0u);
    EXPECT_EQ(project().mapName, "<noname>");
    // No star follows the name: a new map starts unmodified, unlike an imported one.
    EXPECT_EQ(editor.Title(), "QNM - <noname>");
    EXPECT_FALSE(project().hasFiles);
    for (int id : {kCmdSave, kCmdSaveAs, kCmdExportBinary, kCmdTestRom}) EXPECT_TRUE(editor.CommandEnabled(id)) << id;
    EXPECT_TRUE(editor.MenuEnabled(kMenuTools));
    const FileRequest& r = port.fileRequests[0];
    EXPECT_EQ(r.title, "Import a tile...");
    EXPECT_EQ(r.defaultExtension, "tle");
    EXPECT_TRUE(r.mustExist);
    EXPECT_EQ(r.filters, (std::vector<std::pair<std::string, std::string>>{{"Korvel tile(*.tle)", "*.tle"},
                                                                           {"Quenmark tile(*.qnt)", "*.qnt"}}));
}

TEST_F(NewMapTest, KorvelTileFileIsReadByItsLastThreeLetters) {
    // The capital letters show that the ending is matched without regard to case.
    Write("forest.TLE", TleFile(4));
    EXPECT_EQ(RunDialog("2", "2", dir / "forest.TLE"), kDialogOk);
    EXPECT_EQ(project().tileHeader.count, 4u);
    // The tiles are kept under our own header, so magic and version are those of a QNT file
    // although a TLE file was read.
    EXPECT_TRUE(project().tileHeader.magic.Matches("QNT"));
    EXPECT_EQ(project().tileHeader.magic.version, 3u);
    EXPECT_EQ(project().tileHeader.palette, TestPalette());
    const Bytes file = TleFile(4);
    // A TLE header is 774 bytes long, 6 fewer than the 780 of a QNT file.
    EXPECT_EQ(project().tileData, Bytes(file.begin() + 774, file.end()));
    // ".tile" ends in "ile": read as our own tile file, which it is not.
    Write("forest.tile", TleFile(4));
    // The refusal leaves the dialog open, and a dialog still open at the end of its script reports
    // kDialogCancel.
    EXPECT_EQ(RunDialog("2", "2", dir / "forest.tile"), kDialogCancel);
    EXPECT_EQ(port.messages.back(), (Message{dir / "forest.tile" + "\nInvalid QNT file", "Error", Icon::Error}));
}

TEST_F(NewMapTest, RefusedInputKeepsTheDialogOpenWithItsMessage) {
    Write("t.qnt", QntFile(2));
    Write("tall.tle", TleFile(2, 8, 16));
    Write("short.tle", Bytes(100, 0));
    // Long enough for a whole header, so it is the zero content that is refused and not the
    // length.
    Write("bad.qnt", Bytes(780, 0));
    // Empty text and letters count as 0, and the width is checked before the height: "0" by "0"
    // complains of HSize alone. In the last case 70000 * 70000 cells of 16 bytes make 78400000000.
    const struct {
        const char* w;
        const char* h;
        std::string path;
        Message message;
    } cases[] = {
        {"0", "0", dir / "t.qnt", {"Minimum HSize : 1", "Warning", Icon::Information}},
        {"", "5", dir / "t.qnt", {"Minimum HSize : 1", "Warning", Icon::Information}},
        {"5", "abc", dir / "t.qnt", {"Minimum VSize : 1", "Warning", Icon::Information}},
        {"5", "5", "", {"Choose a tile file (.qnt or .tle)", "Warning", Icon::Information}},
        {"5", "5", dir / "missing.qnt", {"File " + (dir / "missing.qnt") + " not found", "Error", Icon::Error}},
        {"5", "5", dir / "tall.tle", {"Tiles must be 8x8", "Error", Icon::Error}},
        {"5", "5", dir / "short.tle", {dir / "short.tle" + "\nInvalid TLE file", "Error", Icon::Error}},
        {"5", "5", dir / "bad.qnt", {dir / "bad.qnt" + "\nInvalid QNT file", "Error", Icon::Error}},
        {"70000", "70000", dir / "t.qnt", {"Can't allocate 78400000000", "Error", Icon::Error}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.text);
        port.Clear();
        std::vector<DialogStep> steps = {DialogStep::Text(kNewMapWidth, c.w), DialogStep::Text(kNewMapHeight, c.h)};
        // With no path the Choose button is left alone. The cases before this one did choose a
        // file, so the message also shows that a new dialog does not remember the last path.
        if (!c.path.empty()) {
            port.fileAnswers.push_back(c.path);
            steps.push_back(DialogStep::Click(kNewMapChoose));
        }
        steps.push_back(DialogStep::Click(kDialogOk));
        port.dialogScripts.push_back(steps);
        editor.Command(kCmdNew);
        // ranOut means the script had no steps left while the dialog was still waiting.
        EXPECT_TRUE(port.dialogs.back().ranOut) << "the dialog stays open";
        EXPECT_EQ(port.messages, (std::vector<Message>{c.message}));
        EXPECT_FALSE(project().IsOpen());
        EXPECT_EQ(editor.Title(), "QNM");
    }
}

TEST_F(NewMapTest, ReplacingAModifiedProjectAsksOnceTheInputIsChecked) {
    NewProject(4, 4);
    // Any edit will do; it only makes the project modified, so that replacing it calls for the
    // question.
    MapEdits(project(), editor.history).PutTile(0, 0, Layer::FieldB, 2, 0);
    ASSERT_TRUE(project().modified.IsModified());
    port.Clear();
    Write("tall.tle", TleFile(2, 16, 16));
    Write("t.qnt", QntFile(5));
    // Refused input costs no question and leaves the open project whole, map included.
    RunDialog("9", "9", dir / "tall.tle");
    // The list holds the error alone, so the question was not asked for tiles that could not be
    // used.
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Tiles must be 8x8", "Error", Icon::Error}}));
    // "No" leaves the dialog open and nothing changes; the question comes again on the next OK.
    port.Clear();
    // One answer for each of the two OK clicks below: the first is turned down, the second lets
    // the old map go.
    port.answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(RunDialog("9", "9", dir / "t.qnt", {DialogStep::Click(kDialogOk), DialogStep::Click(kDialogOk)}), kDialogOk);
    const Message question{"Close current map and lose changes ?", "Warning", Icon::Question,
                           Buttons::SaveDontSaveCancel};
    EXPECT_EQ(port.messages, (std::vector<Message>{question, question}));
    EXPECT_EQ(project().mapHeader().width, 9u);
    EXPECT_EQ(project().tileHeader.count, 5u);
    EXPECT_FALSE(project().modified.IsModified());
    EXPECT_EQ(editor.Title(), "QNM - <noname>");
}

TEST_F(NewMapTest, NoToTheQuestionKeepsTheStoresByteForByte) {
    NewThroughMenu(4, 4);
    MapEdits(project(), editor.history).PutTile(1, 2, Layer::FieldA, 3, 1);
    // A full copy taken after the edit, so the comparison covers the changed cell as well.
    const Project before = project();
    Write("t.qnt", QntFile(5));
    port.Clear();
    port.answers = {Answer::No};
    // After "No" the dialog is still open, and the click on Cancel is what ends it.
    RunDialog("9", "9", dir / "t.qnt", {DialogStep::Click(kDialogOk), DialogStep::Click(kDialogCancel)});
    EXPECT_EQ(port.messages.size(), 1u);
    // CompareStores gives an empty text when the stores match.
    EXPECT_EQ(CompareStores(before, project()), "");
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(project().mapName, "<noname>");
}

TEST_F(NewMapTest, AnUnmodifiedProjectIsReplacedWithoutAQuestion) {
    NewProject(4, 4);
    port.Clear();
    Write("t.qnt", QntFile(5));
    EXPECT_EQ(RunDialog("6", "2", dir / "t.qnt"), kDialogOk);
    // No answer was queued either, so a question here would show up as a message.
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(project().mapHeader().width, 6u);
}

TEST_F(NewMapTest, SizesAbove255AreAcceptedAndShortPixelDataIsZero) {
    Bytes tiles = QntFile(4);
    // Keeps the 780-byte header, the first tile of 64 bytes and 10 bytes of the second.
    tiles.resize(780 + 64 + 10);
    Write("cut.qnt", tiles);
    EXPECT_EQ(RunDialog("300", "2", dir / "cut.qnt"), kDialogOk);
    EXPECT_EQ(project().mapHeader().width, 300u);
    ASSERT_EQ(project().tileData.size(), 4u * 64);
    // The last byte the file still holds, pixel 9 of the second tile; the loop below covers the
    // 182 bytes from 74 to 255.
    EXPECT_EQ(project().tileData[64 + 9], uint8_t(16 + 9));
    for (size_t i = 64 + 10; i < project().tileData.size(); ++i) ASSERT_EQ(project().tileData[i], 0) << i;
}

TEST_F(NewMapTest, AShortTileFileWarnsAndOneAnnouncingFarMoreIsRefused) {
    // Cut 54 bytes into the second of four tiles, and a Korvel file cut the same way.
    Bytes qnt = QntFile(4);
    qnt.resize(780 + 64 + 10);
    Write("cut.qnt", qnt);
    Bytes tle = TleFile(4);
    // Takes away three whole tiles of 64 bytes, so this file ends exactly on a tile border.
    tle.resize(tle.size() - 3 * 64);
    Write("cut.tle", tle);
    for (const std::string name : {"cut.qnt", "cut.tle"}) {
        SCOPED_TRACE(name);
        port.Clear();
        // The question is asked only for a modified project, and an answer queued without need
        // could be taken by a later one.
        if (project().modified.IsModified()) port.answers.push_back(Answer::Yes);
        EXPECT_EQ(RunDialog("3", "2", dir / name), kDialogOk);
        // Four tiles need 256 bytes. The QNT file holds 74 of them, so 182 are missing; the TLE
        // file holds 64, so 192 are missing.
        const uint64_t missing = name == "cut.qnt" ? 3 * 64 - 10 : 3 * 64;
        ASSERT_FALSE(port.messages.empty());
        // Looks at the last message because a question about the open project may come before the
        // warning.
        EXPECT_EQ(port.messages.back(),
                  (Message{dir / name + "\nThe file ends " + std::to_string(missing) +
                               " bytes early; the missing part is empty.",
                           "Warning", Icon::Warning}));
        EXPECT_EQ(project().tileHeader.count, 4u);
        // The store keeps the full size the count calls for, so each of the four tiles can be read
        // even where the file had no data.
        EXPECT_EQ(project().tileData.size(), 4u * 64);
    }
    // A header alone that announces 60000 tiles: refused before anything is read or kept.
    Bytes huge = QntFile(0);
    // The tile count lies at byte 6 of a QNT header but at byte 0 of a TLE header. 60000 tiles of
    // 64 bytes would need 3840000 bytes, and the file has none of them.
    PutLE16(&huge[6], 60000);
    Write("huge.qnt", huge);
    Bytes hugeTle = TleFile(0);
    PutLE16(&hugeTle[0], 60000);
    Write("huge.tle", hugeTle);
    // Taken after the short files were accepted, so the refusals are measured against the project
    // those left open.
    const Project before = project();
    for (const std::string name : {"huge.qnt", "huge.tle"}) {
        SCOPED_TRACE(name);
        port.Clear();
        RunDialog("3", "2", dir / name);
        EXPECT_TRUE(port.dialogs.back().ranOut) << "the dialog stays open";
        ASSERT_FALSE(port.messages.empty());
        EXPECT_EQ(port.messages.back().text,
                  dir / name + (name == "huge.qnt" ? "\nInvalid QNT file" : "\nInvalid TLE file"));
        EXPECT_EQ(CompareStores(project(), before), "");
    }
}

TEST_F(NewMapTest, TheTilePathCanBeTypedAndIsKeptWhole) {
    EXPECT_EQ(NewMapDialog(editor.newMap).Control(kNewMapPath).kind, ControlKind::Edit);
    // A path longer than 260 characters is a path like any other.
    const std::string folder = dir / std::string(200, 'd');
    std::filesystem::create_directories(folder);
    // The folder and file names alone come to 200 + 1 + 104 = 305 characters, while each single
    // name stays short enough for common file systems.
    const std::string tiles = folder + "/" + std::string(100, 't') + ".qnt";
    WriteFile(tiles, QntFile(2));
    // The path is typed into the field and Choose is not clicked, so no file answer is needed.
    port.dialogScripts.push_back({DialogStep::Text(kNewMapWidth, "5"), DialogStep::Text(kNewMapHeight, "4"),
                                  DialogStep::Text(kNewMapPath, tiles), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNew);
    EXPECT_EQ(port.dialogs.back().result, kDialogOk);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(project().tileHeader.count, 2u);
    // Chosen through "Choose", the long path is not cut either.
    EXPECT_EQ(RunDialog("3", "3", tiles), kDialogOk);
    // The first dialog made a map 5 wide, so a width of 3 shows that the second one was accepted
    // too.
    EXPECT_EQ(project().mapHeader().width, 3u);
}

TEST_F(NewMapTest, CancelChangesNothing) {
    Write("t.qnt", QntFile(2));
    EXPECT_EQ(RunDialog("3", "3", dir / "t.qnt", {DialogStep::Click(kDialogCancel)}), kDialogCancel);
    EXPECT_FALSE(project().IsOpen());
    // The dialog was closed by Cancel and did not merely run out of steps, which would give the
    // same result.
    EXPECT_FALSE(port.dialogs.back().ranOut);
    // A cancelled tile choice keeps the path field as it was.
    port.fileAnswers.push_back(dir / "t.qnt");
    // The second click on Choose gets no file, which is how the port plays a cancelled file
    // dialog.
    port.fileAnswers.push_back(std::nullopt);
    port.dialogScripts.push_back({DialogStep::Click(kNewMapChoose), DialogStep::Click(kNewMapChoose)});
    editor.Command(kCmdNew);
    // The script ends without OK or Cancel, and the field is read from the controls recorded for
    // that run.
    for (const auto& [id, c] : port.dialogs.back().controls) {
        if (id == kNewMapPath) {
            EXPECT_EQ(c.text, dir / "t.qnt");
        }
    }
}

}  // namespace
}  // namespace qnm::test
