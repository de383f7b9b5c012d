/*
 * Runs the Korvel import command against a scripted port and checks what it leaves behind. The
 * tests write a map and a tile file, queue the answers for the two file dialogs in the order they
 * are asked, and then look at the project, the messages and the editor's own read buffers. A good
 * import replaces the project, while a refused or cancelled one must leave it as it was. The read
 * buffers are expected to be empty after success and failure alike, so nothing of one import
 * lingers into the next.
 */
#include <gtest/gtest.h>

#include "document_fixture.h"
#include "platform/bytes.h"

namespace qnm::test {
namespace {

class KorvelTest : public DocumentTest {
public:
    // The map must be queued before the tiles, since the dialogs take their answers in that order.
    // Without tiles the second dialog finds no answer and counts as cancelled. The result says
    // only that some project is open, so it is also true after a refused import if one was open
    // before.
    bool Import(const std::string& map, std::optional<std::string> tiles) {
        port.fileAnswers.push_back(dir / map);
        if (tiles) port.fileAnswers.push_back(dir / *tiles);
        editor.Command(kCmdImportKorvel);
        return project().IsOpen();
    }
    void ExpectBuffersEmpty() {
        EXPECT_EQ(editor.korvel.korvelHeader.width, 0u);
        EXPECT_TRUE(editor.korvel.korvelCells.empty());
        EXPECT_EQ(editor.korvel.korvelTileHeader.count, 0u);
        EXPECT_TRUE(editor.korvel.korvelTileCells.empty());
    }
};

TEST_F(KorvelTest, ImportBuildsAProjectFromTheMapAndItsTiles) {
    Write("forest.map", KorvelMapFile(300, 2, "forest.tle"));
    Write("forest.tle", TleFile(6));
    ASSERT_TRUE(Import("forest.map", "forest.tle"));
    EXPECT_TRUE(port.messages.empty());
    // The tile dialog names the file the map recorded.
    ASSERT_EQ(port.fileRequests.size(), 2u);
    EXPECT_EQ(port.fileRequests[0].title, "Import Korvel Map");
    EXPECT_EQ(port.fileRequests[0].filters[0], (std::pair<std::string, std::string>{"Korvel Map(*.map)", "*.MAP"}));
    EXPECT_EQ(port.fileRequests[1].title, "Where is Korvel tile forest.tle ?");
    EXPECT_EQ(port.fileRequests[1].filters[0],
              (std::pair<std::string, std::string>{"Korvel tile(*.tle;*.tile)", "*.TLE;*.TILE"}));
    EXPECT_EQ(port.fileRequests[1].defaultExtension, "tle");
    // No 255 limit; indices copied as they are, even past the tile count; the rest zero.
    ASSERT_EQ(project().mapHeader().width, 300u);
    EXPECT_EQ(project().Cell(0, 0), (MapCell{1, 2, 0, 0, 0, 0}));
    // The last cell is number 1 * 300 + 299 = 599 in row order. Its tile index 600 is far past the
    // 6 tiles, so clamping to the tile count would show here.
    EXPECT_EQ(project().Cell(299, 1), (MapCell{600, 301, 0, 0, 0, 0}));
    EXPECT_EQ(project().tileHeader.count, 6u);
    EXPECT_EQ(project().tileHeader.palette, TestPalette());
    EXPECT_EQ(project().objects.Count(), 1u);
    // A third of the 738 bytes that the three default objects of a new map take.
    EXPECT_EQ(project().objects.Block().size(), 246u);
    EXPECT_EQ(project().groupHeader.count, 0u);
    // The title follows mapName; the import has no file yet, so it is unsaved.
    EXPECT_EQ(project().mapName, "noname");
    EXPECT_EQ(editor.Title(), "QNM - noname *");
    EXPECT_TRUE(project().modified.IsModified());
    EXPECT_FALSE(project().hasFiles);
    EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
    EXPECT_TRUE(editor.CommandEnabled(kCmdSaveAs));
    ExpectBuffersEmpty();
}

TEST_F(KorvelTest, MapFileHoldingOnlyItsHeaderImportsEmpty) {
    Write("bare.map", KorvelMapFile(3, 4, "t.tle", false));
    Write("t.tle", TleFile(2));
    ASSERT_TRUE(Import("bare.map", "t.tle"));
    // Cells that are missing altogether read as 3 * 4 = 12 empty ones, whereas cells that stop
    // partway are refused.
    ASSERT_EQ(project().mapData.size(), 12u);
    for (const MapCell& c : project().mapData) EXPECT_EQ(c, MapCell{});
}

TEST_F(KorvelTest, BrokenFilesAreRefusedAndTheProjectIsUntouched) {
    NewProject(5, 5);
    // The marked cell, the 5 x 5 size and the saved name are what the loop looks for after each
    // refusal.
    project().Cell(0, 0).fieldA = 9;
    ASSERT_TRUE(SaveAs(dir / "mine"));
    Bytes cut = KorvelMapFile(3, 3, "t.tle");
    // Nine cells of 20 bytes are 180, so dropping 7 leaves the 173 of the message.
    cut.resize(cut.size() - 7);
    Bytes size307 = KorvelMapFile(1, 1, "t.tle");
    PutLE32(size307.data(), 307);
    Bytes lower = KorvelMapFile(1, 1, "t.tle");
    lower[4] = 'm';
    Bytes huge = KorvelMapFile(1, 1, "t.tle", false);
    // Width lies at byte 12 and height at byte 16. 100000 * 100000 cells of 20 bytes make the
    // 200000000000 in the message, a product that needs 64 bits.
    PutLE32(&huge[12], 100000);
    PutLE32(&huge[16], 100000);
    // A map without cells, whatever follows its header: the next save would drop every cell.
    Bytes noCellsButBytes = KorvelMapFile(0, 0, "t.tle");
    noCellsButBytes.resize(noCellsButBytes.size() + 40, 1);
    Bytes cutTiles = TleFile(3);
    cutTiles.resize(cutTiles.size() - 1);
    const struct {
        const char* name;
        Bytes map;
        Bytes tiles;
        std::string message;
    } cases[] = {
        {"cells stop early", cut, TleFile(1), "173 bytes read of 180"},
        {"header size not 308", size307, TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"lower-case magic", lower, TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"header cut short", Bytes(100, 0), TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"cells over 256 MiB", huge, TleFile(1), "Can't allocate 200000000000"},
        {"width 0", KorvelMapFile(0, 3, "t.tle"), TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"height 0", KorvelMapFile(3, 0, "t.tle"), TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"0 x 0 with bytes after the header", noCellsButBytes, TleFile(1), dir / "m.map" + "\nInvalid File"},
        {"16 x 16 tiles", KorvelMapFile(1, 1, "t.tle"), TleFile(1, 16, 16), "Tiles must be 8x8"},
        {"tile header cut", KorvelMapFile(1, 1, "t.tle"), Bytes(700, 0), dir / "t.tle" + "\nInvalid Tile file"},
        {"tile pixels stop early", KorvelMapFile(1, 1, "t.tle"), cutTiles, "191 bytes read of 192"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("m.map", c.map);
        Write("t.tle", c.tiles);
        port.Clear();
        // True because the old project is still open, not because the import worked.
        EXPECT_TRUE(Import("m.map", "t.tle"));
        EXPECT_EQ(port.messages, (std::vector<Message>{{c.message, "Error", Icon::Error}}));
        EXPECT_EQ(project().mapHeader().width, 5u);
        EXPECT_EQ(project().Cell(0, 0).fieldA, 9);
        EXPECT_EQ(project().objects.Count(), 3u);
        EXPECT_EQ(project().mapName, dir / "mine");
        EXPECT_TRUE(editor.CommandEnabled(kCmdSave));
        ExpectBuffersEmpty();
        // An answer the case did not use would otherwise be taken by the next Import as its map.
        port.fileAnswers.clear();
    }
}

TEST_F(KorvelTest, CancelledOrMissingFilesChangeNothing) {
    editor.Command(kCmdImportKorvel);  // map dialog cancelled
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(project().IsOpen());
    Write("m.map", KorvelMapFile(2, 2, "x.tle"));
    Import("m.map", std::nullopt);  // tile dialog cancelled
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(project().IsOpen());
    ExpectBuffersEmpty();
    // Unlike a cancelled dialog, a chosen file that does not exist is reported.
    Import("gone.map", std::nullopt);
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"File " + (dir / "gone.map") + " not found"}));
}

}  // namespace
}  // namespace qnm::test
