// Nothing draws what nobody looks at: loading fills the stores, and the map view draws when it
// is shown; where no view is shown (the console), nothing is drawn. A shown view draws only
// what it shows, whatever the map's size.

#include "shell_fixture.h"
#include "view_pixels.h"

namespace qnm::test {
namespace {

// The console tool's port shows no views.
class NoViewPort : public FakePort {
public:
    bool ShowsViews() const override { return false; }
};

// Writes "p": a w x h map over two tiles of side x side pixels.
void WriteProject(const std::string& stem, unsigned w, unsigned h, uint16_t side) {
    FakePort port;
    DiskFiles disk;
    Editor maker(port, disk);
    maker.Start();
    WriteFile(stem + "_tiles.qnt", QntFile(2, side, side));
    ASSERT_TRUE(maker.newMap.CreateMap(w, h, stem + "_tiles.qnt"));
    maker.project.mapName = stem;
    ASSERT_TRUE(maker.projectFiles.Save());
}

TEST(ViewOnDemand, WithoutAViewALoadDrawsNothing) {
    TempDir dir;
    WriteProject(dir / "p", 100, 100, 255);  // 25500 pixels a side
    WriteProject(dir / "q", 6, 4, 8);
    NoViewPort port;
    DiskFiles disk;
    Editor editor(port, disk);
    editor.Start();
    for (const char* stem : {"p", "q"}) {
        port.fileAnswers.push_back(dir / (std::string(stem) + ".qnm"));
        editor.Command(kCmdLoad);
        EXPECT_TRUE(editor.project.IsOpen());
        EXPECT_TRUE(editor.mapView.Blocks().empty()) << stem;
        EXPECT_EQ(editor.mapView.PixelBytes(), 0u) << stem;
    }
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
}

TEST(ViewOnDemand, AShownViewIsDrawnAfterTheLoadOnlyAsFarAsItShows) {
    TempDir dir;
    WriteProject(dir / "p", 100, 100, 255);
    WriteProject(dir / "q", 6, 4, 8);
    FakePort port;
    DiskFiles disk;
    Editor editor(port, disk);
    editor.Start();
    port.fileAnswers.push_back(dir / "q.qnm");
    editor.Command(kCmdLoad);
    EXPECT_EQ(editor.mapView.ShownPixels(), (Rect{0, 0, 48, 32}));
    EXPECT_TRUE(ShowsWholePicture(editor.mapView, editor.state()));
    port.fileAnswers.push_back(dir / "p.qnm");
    editor.Command(kCmdLoad);
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
    // A cell is 255 pixels a side: the view holds the few cells it shows, in blocks of one.
    const Rect& view = editor.mapView.Bounds();
    EXPECT_EQ(editor.mapView.ShownPixels(), (Rect{0, 0, view.Width(), view.Height()}));
    const size_t across = size_t(view.Width() + 254) / 255, down = size_t(view.Height() + 254) / 255;
    EXPECT_EQ(editor.mapView.Blocks().size(), across * down);
    for (const Surface* b : editor.mapView.Blocks()) EXPECT_EQ(b->Bounds().Width(), 255);
    editor.Command(kCmdShowGrid);
    EXPECT_TRUE(BlocksMatchPicture(editor.mapView));
}

}  // namespace
}  // namespace qnm::test
