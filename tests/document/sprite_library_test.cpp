// Adding, deleting and exporting objects through the "Sprites" tab.

#include "document/model/default_objects.h"
#include "pane_fixture.h"

namespace qnm::test {
namespace {

// Starts each test from a 6 x 4 map with three default objects, numbered 0 to 2, and with the
// "Sprites" pane tab in front, because the add command does nothing from the "Tiles" tab. The
// helpers place objects by clicking on the map and read them back from the project, so the tests
// see both the interface and the stored bytes.
class SpriteLibraryTest : public PaneTest {
protected:
    void SetUp() override {
        NewProject(6, 4);
        editor.SelectPaneTab(PaneTab::Sprites);
    }
    // Puts object index on map cell (x, y) the way a person does: "Sprites" map tab, mode
    // "Edit", the object chosen with the up-down control, a click on the cell.
    void PutSprite(int x, int y, int index) {
        editor.SelectMapTab(3);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(index);
        const Rect view = editor.layout[Part::MapView];
        // Cells are 8 pixels wide and high here, and the extra 3 puts the click well inside one:
        // cell (5, 3) is clicked 43 pixels right of and 27 below the view's corner.
        input.Click({view.left + x * 8 + 3, view.top + y * 8 + 3});
    }
    uint16_t SpriteAt(int x, int y) { return editor.project.Cell(uint32_t(x), uint32_t(y)).sprite; }
    // Copies one object's bytes out of the block that holds them all, using the offset and size
    // from its span. An index without a span gives empty bytes, so a missing object fails the
    // comparison instead of being read past the end.
    Bytes Entry(int index) {
        auto span = editor.project.objects.Span(index);
        if (!span) return {};
        auto begin = editor.project.objects.Block().begin() + std::ptrdiff_t(span->offset);
        return Bytes(begin, begin + std::ptrdiff_t(span->size));
    }
};

TEST_F(SpriteLibraryTest, AddedBitmapBecomesTheLastObjectAndIsShownEnlarged) {
    const Bytes bmp = Bmp4(16, 16);
    ASSERT_TRUE(AddObject(bmp));
    ASSERT_EQ(port.fileRequests.size(), 1u);
    const FileRequest& r = port.fileRequests[0];
    EXPECT_EQ(r.title, "Load 16 colors bitmap as Object");
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(r.filters[0], (std::pair<std::string, std::string>{"Bitmap file(*.bmp)", "*.bmp"}));
    EXPECT_EQ(r.defaultExtension, "bmp");
    EXPECT_FALSE(port.fileRequestWasSave[0]);

    EXPECT_EQ(editor.project.objects.Count(), 4u);
    EXPECT_EQ(Entry(3), bmp);
    // The new object is appended as the file's own bytes, headers included, and the three defaults
    // before it keep their size.
    EXPECT_EQ(editor.project.objects.Block().size(), 3 * kDefaultObjectSize + bmp.size());
    EXPECT_EQ(editor.state().currentSprite, 3);
    EXPECT_EQ(UpDown().rangeMin, 0);
    EXPECT_EQ(UpDown().rangeMax, 3);
    EXPECT_EQ(UpDown().position, 3);
    EXPECT_EQ(Label(), "Sprite n°3");
    EXPECT_TRUE(port.messages.empty());
    // The 203 x 241 pane fits it 12 times (203 / 16 = 12, 241 / 16 = 15).
    const Surface& s = Paint();
    // Each bitmap pixel covers a 12 x 12 square. The sample is the last column of its top row, so
    // pixel (15, 15) is read at (191, 180), where a slightly wrong scale or origin would give a
    // neighbour's colour. Column 192 is the first one beyond the bitmap.
    for (Point p : {Point{0, 0}, Point{5, 2}, Point{15, 15}})
        EXPECT_EQ(s.GetPixel(p.x * 12 + 11, p.y * 12), Bmp4Colour((p.x + p.y) % 16)) << p;
    EXPECT_EQ(s.GetPixel(192, 5), kBackground);
}

TEST_F(SpriteLibraryTest, LargestAndNarrowestSizesAreAccepted) {
    EXPECT_TRUE(AddObject(Bmp4(80, 80), "a.bmp"));
    EXPECT_TRUE(AddObject(Bmp4(8, 80), "b.bmp"));
    EXPECT_EQ(editor.project.objects.Count(), 5u);
    EXPECT_TRUE(port.messages.empty());
}

// Works on its own copy, so every case starts from an intact bitmap and differs in one
// little-endian field. A width other than 2 or 4 changes nothing.
Bytes With(Bytes b, size_t at, uint32_t value, int width = 4) {
    if (width == 4) PutLE32(&b[at], value);
    if (width == 2) PutLE16(&b[at], uint16_t(value));
    return b;
}

TEST_F(SpriteLibraryTest, RefusedFilesShowTheirReasonAndChangeNothing) {
    const std::string invalid = " isn't a valid BMP file";
    // This file also has 8 bits per pixel, yet the message expected is the one for an invalid
    // file: the signature is judged before the colour depth.
    Bytes notBm = Bmp4(16, 16, 8);
    notBm[0] = 'X';
    Bytes shortPixels = Bmp4(16, 16);
    shortPixels.resize(shortPixels.size() - 4);
    // The size field is brought down to the shortened length, so that the missing pixels are the
    // reason for the refusal and not a size that disagrees with the file.
    PutLE32(&shortPixels[2], uint32_t(shortPixels.size()));
    Bytes onlyHeader(40, 0);
    onlyHeader[0] = 'B';
    onlyHeader[1] = 'M';
    // An intact 16 x 16 bitmap has 118 bytes before its pixels and 128 bytes of them, 246 in all,
    // so 247 and 200 miss the true size on either side. 88 is a multiple of 8 and so reaches the
    // 80 x 80 limit, while 0 and -8 are multiples of 8 under that limit and need a check of their
    // own.
    const struct {
        const char* what;
        Bytes bytes;
        std::string message;  // a leading space: the path comes first
    } cases[] = {
        {"not BM, whatever else it holds", notBm, invalid},
        {"8 bits per pixel", Bmp4(16, 16, 8), "Please use 16 colors bitmap"},
        {"20 x 16", Bmp4(20, 16), "Please use 8x8 multiple bitmap"},
        {"16 x 12", Bmp4(16, 12), "Please use 8x8 multiple bitmap"},
        {"88 x 8", Bmp4(88, 8), "Please use a 80x80 max bitmap"},
        {"8 x 88", Bmp4(8, 88), "Please use a 80x80 max bitmap"},
        {"shorter than its headers", onlyHeader, invalid},
        {"shorter than its pixels", shortPixels, invalid},
        {"info header of 12 bytes", With(Bmp4(16, 16), 14, 12), invalid},
        {"8-colour table", With(Bmp4(16, 16), 46, 8), invalid},
        {"pixels not at 118", With(Bmp4(16, 16), 10, 122), invalid},
        {"run-length compressed", With(Bmp4(16, 16), 30, 2), invalid},
        {"size field longer than the file", With(Bmp4(16, 16), 2, 247), invalid},
        {"size field shorter than the file", With(Bmp4(16, 16), 2, 200), invalid},
        {"width 0", Bmp4(0, 16), invalid},
        {"top-down", Bmp4(16, -16), invalid},
        {"negative width", With(Bmp4(16, 16), 18, uint32_t(-8)), invalid},
    };
    const Bytes before = editor.project.objects.Block();
    for (const auto& c : cases) {
        port.Clear();
        EXPECT_FALSE(AddObject(c.bytes, "bad.bmp")) << c.what;
        const std::string expected = c.message[0] == ' ' ? (dir / "bad.bmp") + c.message : c.message;
        ASSERT_EQ(port.messages.size(), 1u) << c.what;
        EXPECT_EQ(port.messages[0], (Message{expected, "Error", Icon::Error, Buttons::Ok})) << c.what;
        EXPECT_EQ(editor.project.objects.Block(), before) << c.what;
        EXPECT_EQ(editor.project.objects.Count(), 3u) << c.what;
        EXPECT_EQ(editor.state().currentSprite, 0) << c.what;
    }
}

TEST_F(SpriteLibraryTest, MissingUnreadableOrCancelledFilesAddNothing) {
    port.fileAnswers.push_back(dir / "missing.bmp");
    editor.Command(kCmdAddSprite);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"File " + (dir / "missing.bmp") + " not found"});

    port.Clear();
    WriteFile(dir / "ok.bmp", Bmp4(16, 16));
    // Makes the very next read fail, so the file exists but its contents can't be had. That gives
    // a different message from a missing file.
    files.failReadAt = files.reads + 1;
    port.fileAnswers.push_back(dir / "ok.bmp");
    editor.Command(kCmdAddSprite);
    EXPECT_EQ(port.Texts(), std::vector<std::string>{"Can't read file " + (dir / "ok.bmp")});
    // Ends the injected failure, so it can't be the reason why the cases below add nothing.
    files.failReadAt = 0;

    port.Clear();
    editor.Command(kCmdAddSprite);  // the dialog is cancelled
    EXPECT_EQ(port.fileRequests.size(), 1u);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(editor.project.objects.Count(), 3u);

    port.Clear();
    editor.SelectPaneTab(PaneTab::Tiles);
    // An answer is waiting, but the command must stop before it asks for a file, so the request
    // list stays empty.
    port.fileAnswers.push_back(dir / "ok.bmp");
    editor.Command(kCmdAddSprite);  // only from the "Sprites" tab
    EXPECT_TRUE(port.fileRequests.empty());
    EXPECT_EQ(editor.project.objects.Count(), 3u);
}

TEST_F(SpriteLibraryTest, DeletingAnObjectRenumbersTheMap) {
    // Being smaller than the defaults, this object makes a wrong offset visible once the one
    // before it is removed.
    ASSERT_TRUE(AddObject(Bmp4(8, 8)));  // object 3, the smallest
    PutSprite(0, 0, 1);
    PutSprite(1, 0, 2);
    PutSprite(2, 0, 3);
    PutSprite(3, 3, 2);
    PutSprite(5, 3, 3);
    ASSERT_EQ(SpriteAt(2, 0), 3);
    editor.SelectPaneTab(PaneTab::Sprites);
    editor.SelectItem(2);
    const size_t before = editor.project.objects.Block().size();

    // Cells showing the deleted object 2 fall back to 0, those with a higher number go down by
    // one, and lower numbers stay. The five cells set above, 1, 2, 3, 2, 3, become 1, 0, 2, 0, 2.
    // Without the renumbering, the cells with 3 would name an object that no longer exists.
    editor.Command(kCmdDeleteSprite);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(editor.project.objects.Count(), 3u);
    EXPECT_EQ(editor.project.objects.Block().size(), before - kDefaultObjectSize);
    EXPECT_EQ(Entry(2), Bmp4(8, 8));
    EXPECT_EQ(SpriteAt(0, 0), 1);
    EXPECT_EQ(SpriteAt(1, 0), 0);
    EXPECT_EQ(SpriteAt(2, 0), 2);
    EXPECT_EQ(SpriteAt(3, 3), 0);
    EXPECT_EQ(SpriteAt(5, 3), 2);
    EXPECT_EQ(editor.state().currentSprite, 2);  // the former object 3
    EXPECT_EQ(UpDown().rangeMax, 2);
    EXPECT_EQ(Label(), "Sprite n°2");

    // Deleting the last object clears its cells and makes object 0 current.
    editor.Command(kCmdDeleteSprite);
    EXPECT_EQ(editor.project.objects.Count(), 2u);
    EXPECT_EQ(SpriteAt(2, 0), 0);
    EXPECT_EQ(SpriteAt(5, 3), 0);
    EXPECT_EQ(SpriteAt(0, 0), 1);
    EXPECT_EQ(editor.state().currentSprite, 0);
    // What remains must be the first two defaults back to back, with no gap or leftover bytes from
    // either deletion.
    Bytes both = DefaultObject(0);
    const Bytes one = DefaultObject(1);
    both.insert(both.end(), one.begin(), one.end());
    EXPECT_EQ(editor.project.objects.Block(), both);
}

// Object 0 is the value that cells fall back to when their object is deleted, so it has to stay.
// The command leaves the store unchanged.
TEST_F(SpriteLibraryTest, ObjectZeroCantBeDeleted) {
    const Bytes before = editor.project.objects.Block();
    ASSERT_EQ(editor.state().currentSprite, 0);
    editor.Command(kCmdDeleteSprite);
    EXPECT_EQ(editor.project.objects.Block(), before);
    EXPECT_EQ(editor.project.objects.Count(), 3u);
}

TEST_F(SpriteLibraryTest, ExportWritesObjectsFromOneOnUnderTheChosenStem) {
    WriteFile(dir / "dump_02.bmp", Bytes{1, 2, 3});  // replaced without a question
    port.fileAnswers.push_back(dir / "dump.bmp");
    editor.Command(kCmdExportSpriteBitmap);
    ASSERT_EQ(port.fileRequests.size(), 1u);
    EXPECT_TRUE(port.fileRequestWasSave[0]);
    EXPECT_EQ(port.fileRequests[0].title, "Dump Sprite(s) as...");
    EXPECT_EQ(port.fileRequests[0].defaultExtension, "bmp");
    // The number goes between the chosen stem and the extension, in two digits, and the chosen
    // name itself is never written. Object 0 is left out, so three objects give two files and a
    // count of 2.
    EXPECT_EQ(ReadFile(dir / "dump_01.bmp"), DefaultObject(1));
    EXPECT_EQ(ReadFile(dir / "dump_02.bmp"), DefaultObject(2));
    EXPECT_FALSE(FileExists(dir / "dump_00.bmp"));
    EXPECT_FALSE(FileExists(dir / "dump.bmp"));
    EXPECT_EQ(port.messages, (std::vector<Message>{{"2 Sprite(s) dumped", "Done!", Icon::Information}}));
}

TEST_F(SpriteLibraryTest, ExportOfOnlyObjectZeroOrOfNoStore) {
    ObjectHeader one = editor.project.objects.Header();
    // The header's count and the block are replaced together, since the block now holds a single
    // object.
    one.count = 1;
    editor.project.ReplaceObjects(one, DefaultObject(0));
    port.fileAnswers.push_back(dir / "dump.bmp");
    editor.Command(kCmdExportSpriteBitmap);
    EXPECT_FALSE(FileExists(dir / "dump_01.bmp"));
    EXPECT_EQ(port.messages, (std::vector<Message>{{"0 Sprite(s) dumped", "Done!", Icon::Information}}));

    port.Clear();
    // With no store at all the command warns before asking for a file name, unlike a store holding
    // only object 0, which asks and then reports 0.
    editor.project.ResetObjects();
    editor.Command(kCmdExportSpriteBitmap);
    EXPECT_TRUE(port.fileRequests.empty());
    EXPECT_EQ(port.messages, (std::vector<Message>{{"No Sprite to dump", "Warning", Icon::Information}}));
}

TEST_F(SpriteLibraryTest, AFileThatCantBeWrittenIsReportedAndNotCounted) {
    // The next file created is the one for object 1. Its failure doesn't end the export: object 2
    // is still written, the error is shown first, and the final count covers only the file that
    // succeeded.
    files.failCreateAt = files.creates + 1;
    port.fileAnswers.push_back(dir / "dump.bmp");
    editor.Command(kCmdExportSpriteBitmap);
    EXPECT_FALSE(FileExists(dir / "dump_01.bmp"));
    EXPECT_EQ(ReadFile(dir / "dump_02.bmp"), DefaultObject(2));
    EXPECT_EQ(port.messages, (std::vector<Message>{{"Can't create file " + (dir / "dump_01.bmp") + "\nThe disk is full", "Error", Icon::Error},
                                                   {"1 Sprite(s) dumped", "Done!", Icon::Information}}));
}

}  // namespace
}  // namespace qnm::test
