// File > New Map from Image and Tools > Add Tiles from Image, played through their dialog as a
// person fills it.
#include <gtest/gtest.h>

#include <set>

#include "document/dialogs/image_dialog.h"
#include "document/history/map_edits.h"
#include "document_fixture.h"
#include "image_fixtures.h"
#include "png_file.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

// A 3 x 2 cell picture: a tile A, A mirrored left-right, an empty cell; then A upside down,
// a tile of one colour, A turned round. Colours: red, green and blue on black.
std::vector<uint32_t> Level() { return StrokePicture({"AH.", "VbR"}); }

class ImageCommandsTest : public DocumentTest {
public:
    ImageCommandsTest() { Write("level.png", EncodeRgbaPng(24, 16, Level(), PngKind::Rgb)); }

    // Plays the command's dialog: the file dialog answers image (when given), then the combo
    // choices and OK; the result the dialog ended with.
    int Play(int command, std::optional<std::string> image, int dedupe = -1, int layer = -1) {
        std::vector<DialogStep> steps;
        if (image) {
            port.fileAnswers.push_back(*image);
            steps.push_back(DialogStep::Click(kImageChoose));
        }
        if (dedupe >= 0) steps.push_back(DialogStep::Choose(kImageDedupe, dedupe));
        if (layer >= 0) steps.push_back(DialogStep::Choose(kImageLayer, layer));
        steps.push_back(DialogStep::Click(kDialogOk));
        port.dialogScripts.push_back(steps);
        editor.Command(command);
        return port.dialogs.back().result;
    }
    // A 2 x 2 map over a tile set of one tile, all of palette index 0: every entry but 0 is
    // free for the image's colours. True when the project was made.
    bool NewOneTileProject() {
        const Bytes one(64, 0);
        Write("one.qnt", QntFile(1, 8, 8, &one));
        return editor.newMap.CreateMap(2, 2, dir / "one.qnt");
    }
    const DialogControl& Control(int id) const {
        for (const auto& [cid, c] : port.dialogs.back().controls)
            if (cid == id) return c;
        static const DialogControl none;
        return none;
    }
};

TEST_F(ImageCommandsTest, NewMapFromImageMakesAnUnnamedProjectOfThePicturesCells) {
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "level.png"), kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    const DialogRun& d = port.dialogs.back();
    EXPECT_EQ(d.resourceId, kNewMapImageDialog);
    EXPECT_EQ(d.caption, "New Map from Image...");
    EXPECT_EQ(Control(kImagePath).text, dir / "level.png");
    EXPECT_EQ(Control(kImageDedupe).items, DedupeChoices());
    EXPECT_EQ(Control(kImageDedupe).selection, 2);  // flips
    EXPECT_EQ(Control(kImageLayer).items, (std::vector<std::string>{"Field B", "Field A"}));
    EXPECT_EQ(Control(kImageLayer).selection, 0);
    const FileRequest& r = port.fileRequests.back();
    EXPECT_EQ(r.title, "Choose a PNG image...");
    EXPECT_EQ(r.filters, (std::vector<std::pair<std::string, std::string>>{{"PNG image(*.png)", "*.png"}}));
    EXPECT_TRUE(r.mustExist);

    const Project& p = project();
    EXPECT_EQ(p.mapHeader().width, 3u);
    EXPECT_EQ(p.mapHeader().height, 2u);
    // Tile 0 empty, A, the one-colour tile.
    EXPECT_EQ(p.tileHeader.count, 3u);
    EXPECT_EQ(p.tileHeader.width, 8u);
    EXPECT_EQ(p.tileHeader.height, 8u);
    EXPECT_EQ(std::vector<uint8_t>(p.tileData.begin(), p.tileData.begin() + 64), std::vector<uint8_t>(64, 0));
    const std::vector<std::pair<uint16_t, uint16_t>> want = {{1, 0}, {1, 1}, {0, 0}, {1, 2}, {2, 0}, {1, 3}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p.mapData[i].fieldB, want[i].first) << i;
        EXPECT_EQ(p.mapData[i].prop, want[i].second) << i;
        EXPECT_EQ(p.mapData[i].fieldA, 0u) << i;
    }
    // Red, green and the blue (32, 80, 224) at the console's levels, in the order they first
    // appear; black, the top-left colour, is the background of every line.
    const std::vector<uint8_t> colours(p.tileHeader.palette.begin(), p.tileHeader.palette.begin() + 12);
    EXPECT_EQ(colours, (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255, 0, 36, 73, 255}));
    for (size_t e : {16, 32, 48})
        EXPECT_EQ(std::vector<uint8_t>(p.tileHeader.palette.begin() + ptrdiff_t(e * 3),
                                       p.tileHeader.palette.begin() + ptrdiff_t(e * 3 + 3)),
                  std::vector<uint8_t>(3, 0))
            << e;
    EXPECT_EQ(p.objects.Count(), 3u);
    EXPECT_EQ(p.objects.Block().size(), 738u);
    EXPECT_EQ(p.groupHeader.count, 0u);
    // Unnamed and, like an import, matching no file yet; nothing to undo.
    EXPECT_EQ(p.mapName, "<noname>");
    EXPECT_EQ(editor.Title(), "QNM - <noname> *");
    EXPECT_TRUE(p.modified.IsModified());
    EXPECT_FALSE(editor.history.CanUndo());
    // No file yet: Save asks for a name as Save As does.
    EXPECT_FALSE(p.hasFiles);
    EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
    EXPECT_TRUE(editor.CommandEnabled(kCmdSaveAs));
    EXPECT_TRUE(editor.MenuEnabled(kMenuTools));
}

TEST_F(ImageCommandsTest, TheTilesGoOnFieldAWhenChosenAndEveryTileIsKeptWithoutDedupe) {
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "level.png", int(DedupeMode::None), 1), kDialogOk);
    const Project& p = project();
    EXPECT_EQ(p.tileHeader.count, 6u);
    const std::vector<uint16_t> want = {1, 2, 0, 3, 4, 5};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p.mapData[i].fieldA, want[i]) << i;
        EXPECT_EQ(p.mapData[i].fieldB, 0u) << i;
        EXPECT_EQ(p.mapData[i].prop, 0u) << i;
    }
}

TEST_F(ImageCommandsTest, NewMapFromImageAsksOnlyForUnsavedWorkAndOnlyOnceTheImagePassed) {
    NewProject(4, 4);
    // A clean project is replaced without a question.
    port.Clear();
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "level.png"), kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    NewProject(4, 4);
    MapEdits(project(), editor.history).PutTile(1, 1, Layer::FieldB, 2, 0);
    ASSERT_TRUE(project().modified.IsModified());
    const Project before = project();
    port.Clear();
    // A refused image: its message, no question, the dialog stays and the project stays.
    Bytes cut = EncodeRgbaPng(24, 16, Level(), PngKind::Rgb);
    cut.resize(cut.size() / 2);
    Write("cut.png", cut);
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "cut.png"), kDialogCancel);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{dir / "cut.png" + "\nTruncated PNG file"});
    EXPECT_TRUE(port.dialogs.back().ranOut);
    EXPECT_EQ(CompareStores(before, project()), "");
    // No to the question keeps the project; Yes replaces it.
    port.Clear();
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "level.png"), kDialogCancel);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"Close current map and lose changes ?"});
    EXPECT_EQ(CompareStores(before, project()), "");
    port.answers.push_back(Answer::Yes);
    EXPECT_EQ(Play(kCmdNewMapFromImage, dir / "level.png"), kDialogOk);
    EXPECT_EQ(project().mapHeader().width, 3u);
}

TEST_F(ImageCommandsTest, ASecondPictureFillsFieldAAndMayNotBeAskedOntoFieldATwice) {
    // Field A's picture: the blue tile, the stroke, two empty cells; then empty cells and the
    // stroke turned round.
    Write("a.png", EncodeRgbaPng(24, 16, StrokePicture({"bA.", "..R"}), PngKind::Rgb));
    // With the layer combo on Field A as well: refused, the dialog stays.
    port.dialogScripts.push_back({DialogStep::Text(kImagePath, dir / "level.png"),
                                  DialogStep::Text(kImagePathA, dir / "a.png"), DialogStep::Choose(kImageLayer, 1),
                                  DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNewMapFromImage);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"With a Field A image the first image goes on Field B"});
    EXPECT_FALSE(project().IsOpen());
    port.Clear();
    port.fileAnswers.push_back(dir / "a.png");
    port.dialogScripts.push_back({DialogStep::Text(kImagePath, dir / "level.png"), DialogStep::Click(kImageChooseA),
                                  DialogStep::Click(kDialogOk)});
    editor.Command(kCmdNewMapFromImage);
    EXPECT_EQ(port.dialogs.back().result, kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    EXPECT_EQ(Control(kImagePathA).text, dir / "a.png");
    const Project& p = project();
    // One tile set: the empty tile, the stroke, the blue tile, as Field B's picture alone has.
    EXPECT_EQ(p.tileHeader.count, 3u);
    const std::vector<std::pair<uint16_t, uint16_t>> b = {{1, 0}, {1, 1}, {0, 0}, {1, 2}, {2, 0}, {1, 3}};
    const std::vector<std::pair<uint16_t, uint16_t>> a = {{2, 0}, {1, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 3}};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(p.mapData[i].fieldB, b[i].first) << i;
        EXPECT_EQ(p.mapData[i].fieldA, a[i].first) << i;
        EXPECT_EQ(p.mapData[i].prop, uint16_t(b[i].second | a[i].second << 8)) << i;
    }
    EXPECT_EQ(p.mapName, "<noname>");
    EXPECT_FALSE(editor.history.CanUndo());
}

TEST_F(ImageCommandsTest, PlacingAddedTilesOutsideTheMapIsRefusedAndTheDialogStays) {
    NewProject(4, 4, 3);
    const Project before = project();
    port.Clear();
    port.dialogScripts.push_back({DialogStep::Text(kImagePath, dir / "level.png"), DialogStep::Choose(kImagePlace, 2),
                                  DialogStep::Text(kImagePlaceX, "4"), DialogStep::Text(kImagePlaceY, "0"),
                                  DialogStep::Click(kDialogOk)});
    editor.Command(kCmdAddTilesFromImage);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"Cell 4, 0 is outside the map of 4 x 4 cells"});
    EXPECT_TRUE(port.dialogs.back().ranOut);
    EXPECT_EQ(Control(kImagePlace).items, PlaceChoices());
    EXPECT_EQ(CompareStores(before, project()), "");
}

TEST_F(ImageCommandsTest, PlacedTilesAreOneStepThatUndoAndRedoTakeWhole) {
    const Bytes one(64, 0);
    Write("one.qnt", QntFile(1, 8, 8, &one));
    ASSERT_TRUE(editor.newMap.CreateMap(5, 3, dir / "one.qnt"));
    const Project before = project();
    port.Clear();
    port.dialogScripts.push_back({DialogStep::Text(kImagePath, dir / "level.png"), DialogStep::Choose(kImageDedupe, 2),
                                  DialogStep::Choose(kImagePlace, 1), DialogStep::Text(kImagePlaceX, "2"),
                                  DialogStep::Text(kImagePlaceY, "2"), DialogStep::Click(kDialogOk)});
    editor.Command(kCmdAddTilesFromImage);
    ASSERT_EQ(port.dialogs.back().result, kDialogOk) << ::testing::PrintToString(port.Texts());
    const Project& p = project();
    EXPECT_EQ(p.tileHeader.count, 3u);  // the stroke and the blue tile after the one tile
    // The picture's 3 x 2 cells from cell 2, 2, cut at the bottom edge to its first row.
    const std::vector<std::pair<uint16_t, uint8_t>> row = {{1, 0}, {1, 1}, {0, 0}};
    for (uint32_t x = 0; x < 3; ++x) {
        EXPECT_EQ(p.Cell(2 + x, 2).fieldB, row[x].first) << x;
        EXPECT_EQ(p.Cell(2 + x, 2).prop & 0xFF, row[x].second) << x;
        EXPECT_EQ(p.Cell(2 + x, 2).fieldA, before.Cell(2 + x, 2).fieldA) << x;
        EXPECT_EQ(p.Cell(2 + x, 1), before.Cell(2 + x, 1)) << x;
    }
    EXPECT_EQ(editor.history.UndoName(), "Add Tiles from Image");
    ASSERT_TRUE(editor.history.Undo());
    EXPECT_EQ(CompareStores(before, project()), "");
    ASSERT_TRUE(editor.history.Redo());
    EXPECT_EQ(p.tileHeader.count, 3u);
    EXPECT_EQ(p.Cell(3, 2).fieldB, 1u);
    EXPECT_EQ(p.Cell(3, 2).prop & 0xFF, 1u);
}

TEST_F(ImageCommandsTest, OkWithoutAnImageSaysTheFileIsNotFound) {
    EXPECT_EQ(Play(kCmdNewMapFromImage, std::nullopt), kDialogCancel);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"File  not found"});
    EXPECT_FALSE(project().IsOpen());
}

TEST_F(ImageCommandsTest, AddTilesFromImageAppendsTheNewTilesAndShowsTheFirst) {
    NewProject(4, 4, 3);
    const Project before = project();
    // The level's colours go into entries no tile pixel uses: the fixture's three tiles use
    // entries 0-63, 16-79 and 32-95, so nothing in lines 0-3 is free and the image is refused.
    port.Clear();
    EXPECT_EQ(Play(kCmdAddTilesFromImage, dir / "level.png"), kDialogCancel);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"The tile at pixel (0, 0) fits in no palette line: no line has "
                                                      "enough unused entries for its colours"});
    EXPECT_EQ(CompareStores(before, project()), "");

    // An indexed sheet that uses the project's own entries 1-3 as they are.
    PngRecipe s;
    s.width = 16;
    s.height = 8;
    s.kind = PngKind::Indexed;
    const auto pal = TestPalette();
    for (int e = 0; e < 4; ++e) s.plte.push_back({pal[size_t(e) * 3], pal[size_t(e) * 3 + 1], pal[size_t(e) * 3 + 2]});
    for (uint32_t i = 0; i < 128; ++i) s.samples.push_back(uint16_t(i % 16 < 8 ? 1 + i % 3 : 0));
    Write("sheet.png", EncodePng(s));
    port.Clear();
    EXPECT_EQ(Play(kCmdAddTilesFromImage, dir / "sheet.png"), kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    EXPECT_EQ(port.dialogs.back().caption, "Add Tiles from Image...");
    EXPECT_EQ(Control(kImageDedupe).selection, 0);  // none
    EXPECT_FALSE(port.dialogs.back().controls.empty());
    for (const auto& [id, c] : port.dialogs.back().controls) EXPECT_NE(id, kImageLayer);
    EXPECT_EQ(project().tileHeader.count, 4u);
    EXPECT_EQ(std::vector<uint8_t>(project().tileData.begin(), project().tileData.begin() + 192), before.tileData);
    EXPECT_EQ(project().tileData[192], 1);
    EXPECT_EQ(project().mapData, before.mapData);
    EXPECT_EQ(project().tileHeader.palette, before.tileHeader.palette);
    EXPECT_EQ(int(editor.state().paneTab), 0);
    EXPECT_EQ(editor.state().CurrentItem(), 3);
    // One step of the history: undone, the tiles and the palette are as before.
    const Project after = project();
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_EQ(editor.history.UndoName(), "Add Tiles from Image");
    ASSERT_TRUE(editor.history.Undo());
    EXPECT_EQ(CompareStores(before, project()), "");
    EXPECT_FALSE(project().modified.IsModified());
    ASSERT_TRUE(editor.history.Redo());
    EXPECT_EQ(CompareStores(after, project()), "");
}

TEST_F(ImageCommandsTest, UndoingAddedTilesGivesThePaletteBack) {
    // The level's colours go into line 0.
    ASSERT_TRUE(NewOneTileProject());
    const Project before = project();
    EXPECT_EQ(Play(kCmdAddTilesFromImage, dir / "level.png", int(DedupeMode::Flips)), kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    EXPECT_EQ(project().tileHeader.count, 3u);  // the stroke and the one-colour tile
    EXPECT_NE(project().tileHeader.palette, before.tileHeader.palette);
    ASSERT_TRUE(editor.history.Undo());
    EXPECT_EQ(CompareStores(before, project()), "");
}

TEST_F(ImageCommandsTest, EditUndoAndRedoOfAddedTilesRebuildTheTileImages) {
    ASSERT_TRUE(NewOneTileProject());
    EXPECT_EQ(Play(kCmdAddTilesFromImage, dir / "level.png", int(DedupeMode::None)), kDialogOk);
    ASSERT_EQ(project().tileHeader.count, 6u);
    EXPECT_EQ(editor.tileImages.ImageCount(), 6u);
    editor.SelectItem(5);
    EXPECT_EQ(editor.CommandText(kCmdUndo), "&Undo Add Tiles from Image\tCtrl+Z");
    editor.Command(kCmdUndo);
    EXPECT_EQ(project().tileHeader.count, 1u);
    EXPECT_EQ(editor.tileImages.ImageCount(), 1u);
    EXPECT_EQ(editor.state().CurrentItem(), 0);  // the current tile is gone: the last one left
    // The tile images show the palette as it is again: tile 0 in entry 0.
    const uint32_t* row = editor.tileImages.ImageRow(0, 0, false);
    EXPECT_EQ(row[0], project().tileHeader.Colour(0));
    editor.Command(kCmdRedo);
    EXPECT_EQ(project().tileHeader.count, 6u);
    EXPECT_EQ(editor.tileImages.ImageCount(), 6u);
    EXPECT_EQ(editor.tileImages.ImageRow(1, 0, false)[1], project().tileHeader.Colour(project().tileData[64 + 1]));
}

TEST_F(ImageCommandsTest, TilesAddedToAnEmptyTileSetStartAfterTheEmptyTile) {
    Write("none.qnt", QntFile(0, 16, 16));
    ASSERT_TRUE(editor.newMap.CreateMap(2, 2, dir / "none.qnt"));
    const Project before = project();
    EXPECT_EQ(Play(kCmdAddTilesFromImage, dir / "level.png", int(DedupeMode::Exact)), kDialogOk);
    EXPECT_TRUE(port.messages.empty()) << port.messages[0];
    const TileSetHeader& h = project().tileHeader;
    EXPECT_EQ(h.count, 6u);  // the empty tile, then A, its three mirrors and the blue tile
    EXPECT_EQ(h.width, 8u);
    EXPECT_EQ(h.height, 8u);
    EXPECT_EQ(std::vector<uint8_t>(project().tileData.begin(), project().tileData.begin() + 64),
              std::vector<uint8_t>(64, 0));
    EXPECT_EQ(editor.state().CurrentItem(), 1);
    ASSERT_TRUE(editor.history.Undo());
    EXPECT_EQ(CompareStores(before, project()), "");
    EXPECT_EQ(project().tileHeader.width, 16u);
}

TEST_F(ImageCommandsTest, ADamagedImageLeavesTheProjectAsItWas) {
    NewProject(4, 4);
    const Project before = project();
    Bytes damaged = EncodeRgbaPng(24, 16, Level(), PngKind::Rgb);
    damaged[damaged.size() - 20] ^= 0xFF;  // in the image data, before the end chunk
    Write("damaged.png", damaged);
    for (int command : {kCmdAddTilesFromImage, kCmdNewMapFromImage}) {
        SCOPED_TRACE(command);
        port.Clear();
        EXPECT_EQ(Play(command, dir / "damaged.png"), kDialogCancel);
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].text.rfind(dir / "damaged.png" + "\nDamaged PNG file: ", 0), 0u)
            << port.messages[0].text;
        EXPECT_EQ(port.messages[0].caption, "Error");
        EXPECT_EQ(CompareStores(before, project()), "");
    }
}

// The line boxes as the dialog's script ticks them: the boxes start ticked and Repack not,
// the lines left ticked take the level's colours, and no box ticked keeps the dialog open.
TEST_F(ImageCommandsTest, TheLineBoxesTickedAreTheLinesThePictureTakes) {
    struct Case {
        std::vector<int> unticked;
        int result;
        std::set<int> lines;  // of the new tiles' opaque pixels
    };
    for (const Case& c : std::vector<Case>{{{}, kDialogOk, {0}}, {{0, 1}, kDialogOk, {2}}, {{0, 1, 2}, kDialogOk, {3}},
                                           {{0, 1, 2, 3}, kDialogCancel, {}}}) {
        SCOPED_TRACE(c.unticked.size());
        port.Clear();
        port.fileAnswers.push_back(dir / "level.png");
        // Yes to losing the project the case before made.
        if (project().IsOpen() && c.result == kDialogOk) port.AnswerYes();
        std::vector<DialogStep> steps = {DialogStep::Click(kImageChoose)};
        for (int l : c.unticked) steps.push_back(DialogStep::Check(kImageLine0 + l, false));
        steps.push_back(DialogStep::Click(kDialogOk));
        port.dialogScripts.push_back(steps);
        editor.Command(kCmdNewMapFromImage);
        EXPECT_EQ(port.dialogs.back().result, c.result);
        if (c.result == kDialogCancel) {
            EXPECT_EQ(port.Texts(), std::vector<std::string>{"Tick at least one palette line for the image's colours"});
            continue;
        }
        for (int l = 0; l < 4; ++l) EXPECT_EQ(Control(kImageLine0 + l).label, std::to_string(l));
        EXPECT_FALSE(Control(kImageRepack).checked);
        std::set<int> lines;
        for (size_t i = 64; i < project().tileData.size(); ++i)
            if (project().tileData[i] & 15) lines.insert(project().tileData[i] >> 4);
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace qnm::test
