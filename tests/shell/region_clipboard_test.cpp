// Copy in one project and paste in another, through the clipboard the two editors share as
// two windows share the system's: the tiles found in the other tile set as they stand or
// mirrored, the missing one appended, and the pasted cells showing the pixels the copied
// ones showed. Within one project nothing is renumbered, even where a tile has a twin.

#include "document/model/console_colour.h"
#include "export/export_pictures.h"
#include "png_file.h"
#include "shell_fixture.h"

namespace qnm::test {
namespace {

// Three 8 x 8 patterns of palette indices 1 to 15 with no mirror symmetry.
uint16_t P(uint32_t x, uint32_t y) { return uint16_t(1 + (x + 2 * y) % 7); }
uint16_t Q(uint32_t x, uint32_t y) { return uint16_t(8 + (3 * x + y) % 5); }
uint16_t R(uint32_t x, uint32_t y) { return uint16_t(2 + (x * y + x) % 11); }

struct CellPattern {
    uint16_t (*pattern)(uint32_t, uint32_t);  // null for an empty cell
    uint8_t flips;
};

// An indexed PNG of rows of cells, each a pattern drawn with its flips; one palette of
// console colours (entry i: levels i % 8, 4 (i / 8), 3) for every picture.
Bytes IndexedLevel(const std::vector<std::vector<CellPattern>>& rows) {
    PngRecipe recipe;
    recipe.kind = PngKind::Indexed;
    recipe.width = uint32_t(rows[0].size()) * 8;
    recipe.height = uint32_t(rows.size()) * 8;
    for (int i = 0; i < 16; ++i) recipe.plte.push_back({LevelByte(i % 8), LevelByte(4 * (i / 8)), LevelByte(3)});
    for (uint32_t y = 0; y < recipe.height; ++y)
        for (uint32_t x = 0; x < recipe.width; ++x) {
            const CellPattern& c = rows[y / 8][x / 8];
            const uint32_t px = c.flips & kFlipH ? 7 - x % 8 : x % 8, py = c.flips & kFlipV ? 7 - y % 8 : y % 8;
            recipe.samples.push_back(c.pattern ? c.pattern(px, py) : 0);
        }
    return EncodePng(recipe);
}

// Field B of a project as the view draws it at zoom 1.
Surface FieldBPicture(Editor& e) {
    MapScene scene;
    scene.tab = MapTab::FieldB;
    MapPicture picture(e.mapView.Painter(), scene);
    Surface s(int(picture.Width()), int(picture.Height()));
    picture.PaintBand(s);
    return s;
}

class RegionClipboardTest : public ShellTest {
public:
    RegionClipboardTest() {
        port.sharedClipboard = &clipboard;
        otherPort.sharedClipboard = &clipboard;
        other.Start();
    }

    ProcessClipboard clipboard;
    FakePort otherPort;
    Editor other{otherPort, files};
};

TEST_F(RegionClipboardTest, APasteIntoAnotherProjectFindsTilesUnderFlipsAppendsTheMissingOneAndShowsTheSamePixels) {
    // The source: P, P mirrored, Q, R, P turned round, stored once each (tiles 1 P, 2 Q, 3 R).
    WriteFile(dir / "source.png", IndexedLevel({{{P, 0}, {P, kFlipH}, {Q, 0}, {R, 0}, {P, kFlipH | kFlipV}}}));
    ASSERT_TRUE(editor.newMapFromImage.CreateFromImage(dir / "source.png", DedupeMode::Flips, Layer::FieldB));
    ASSERT_EQ(editor.project.tileHeader.count, 4);
    // The target: Q, P mirrored and Q again, every cell its own tile (1 Q, 2 P mirrored, 3 Q).
    WriteFile(dir / "target.png",
              IndexedLevel({{{Q, 0}, {P, kFlipH}, {Q, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}},
                            {{nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {nullptr, 0}}}));
    ASSERT_TRUE(other.newMapFromImage.CreateFromImage(dir / "target.png", DedupeMode::None, Layer::FieldB));
    ASSERT_EQ(other.project.tileHeader.count, 4);
    const Surface source = FieldBPicture(editor);

    editor.SelectMapTab(int(MapTab::FieldB));
    editor.Command(kCmdSelectAll);
    editor.Command(kCmdCopy);
    other.SelectMapTab(int(MapTab::FieldB));
    ASSERT_TRUE(other.CommandEnabled(kCmdPaste));
    ASSERT_TRUE(other.PasteAt({0, 1}, false, false));
    EXPECT_TRUE(otherPort.messages.empty());

    // P is the target's tile 2 drawn mirrored, Q its first Q, R appended as tile 4.
    const std::vector<std::pair<uint16_t, uint8_t>> expected = {{2, kFlipH}, {2, 0}, {1, 0}, {4, 0}, {2, kFlipV}};
    for (uint32_t x = 0; x < 5; ++x) {
        const MapCell& c = other.project.Cell(x, 1);
        EXPECT_EQ(c.fieldB, expected[x].first) << x;
        EXPECT_EQ(c.prop & 0xFF, expected[x].second) << x;
    }
    EXPECT_EQ(other.project.tileHeader.count, 5);
    EXPECT_EQ(other.history.UndoNames(), (std::vector<std::string>{"Paste"}));
    // Every pixel of the pasted row is the source's.
    const Surface target = FieldBPicture(other);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(target.GetPixel(x, 8 + y), source.GetPixel(x, y)) << x << " " << y;
    // The tile the paste appended goes with its step.
    other.Command(kCmdUndo);
    EXPECT_EQ(other.project.tileHeader.count, 4);
    EXPECT_EQ(other.project.Cell(3, 1).fieldB, 0);
    other.Command(kCmdRedo);
    EXPECT_EQ(other.project.tileHeader.count, 5);
    EXPECT_EQ(other.project.Cell(3, 1).fieldB, 4);
}

TEST_F(RegionClipboardTest, WithinOneProjectNoTileIsRenumberedEvenWhereItHasATwin) {
    WriteFile(dir / "twins.png", IndexedLevel({{{Q, 0}, {P, kFlipH}, {Q, 0}}, {{nullptr, 0}, {nullptr, 0}, {nullptr, 0}}}));
    ASSERT_TRUE(editor.newMapFromImage.CreateFromImage(dir / "twins.png", DedupeMode::None, Layer::FieldB));
    editor.SelectMapTab(int(MapTab::FieldB));
    editor.SelectCells({0, 0, 3, 1}, SelectOp::Replace);
    editor.Command(kCmdCopy);
    // Through the floating paste, as a person pastes: Ctrl+V, then a click on the cell.
    editor.Command(kCmdPaste);
    editor.BeginGesture();
    editor.PaintAt({0, 1});
    editor.EndGesture();
    for (uint32_t x = 0; x < 3; ++x) EXPECT_EQ(editor.project.Cell(x, 1).fieldB, x + 1) << x;
    EXPECT_EQ(editor.project.tileHeader.count, 4);
}

TEST_F(RegionClipboardTest, TilesThatFitNoPaletteLineAreRefusedWithTheImportsMessageAndNothingChanges) {
    // The target's four lines are full of other colours: no line has room for R's.
    PngRecipe full;
    full.kind = PngKind::Indexed;
    full.width = 32;
    full.height = 8;
    for (int i = 0; i < 64; ++i)
        full.plte.push_back({LevelByte(i % 8), LevelByte((i / 8) % 8), LevelByte(7 - (i % 5))});
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 32; ++x) full.samples.push_back(uint16_t((x / 8) * 16 + 1 + (x % 8 + y * 8) % 15));
    WriteFile(dir / "full.png", EncodePng(full));
    ASSERT_TRUE(other.newMapFromImage.CreateFromImage(dir / "full.png", DedupeMode::None, Layer::FieldB));
    WriteFile(dir / "source.png", IndexedLevel({{{R, 0}}}));
    ASSERT_TRUE(editor.newMapFromImage.CreateFromImage(dir / "source.png", DedupeMode::Flips, Layer::FieldB));
    editor.SelectMapTab(int(MapTab::FieldB));
    editor.Command(kCmdSelectAll);
    editor.Command(kCmdCopy);
    other.SelectMapTab(int(MapTab::FieldB));
    const Project before = other.project;
    EXPECT_FALSE(other.PasteAt({0, 0}, false, false));
    ASSERT_EQ(otherPort.messages.size(), 1u);
    EXPECT_NE(otherPort.messages[0].text.find("fits in no palette line"), std::string::npos)
        << otherPort.messages[0].text;
    EXPECT_EQ(other.project.tileHeader.count, before.tileHeader.count);
    EXPECT_TRUE(other.project.mapData == before.mapData);
    EXPECT_EQ(other.history.Steps(), 0u);
}

}  // namespace
}  // namespace qnm::test
