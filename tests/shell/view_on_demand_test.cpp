// Nothing draws what nobody looks at: loading fills the stores, and the map's work surface is
// made when the view shows it; where no view is shown (the console), nothing is drawn and a
// map too large to show is no failure.

#include "shell_fixture.h"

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
    WriteProject(dir / "p", 100, 100, 255);  // 25500 pixels a side: too large to show
    WriteProject(dir / "q", 6, 4, 8);
    NoViewPort port;
    DiskFiles disk;
    Editor editor(port, disk);
    editor.Start();
    for (const char* stem : {"p", "q"}) {
        port.fileAnswers.push_back(dir / (std::string(stem) + ".qnm"));
        editor.Command(kCmdLoad);
        EXPECT_TRUE(editor.project.IsOpen());
        EXPECT_TRUE(editor.mapView.workSurface.Empty()) << stem;
    }
    EXPECT_TRUE(port.messages.empty()) << port.messages.front();
}

TEST(ViewOnDemand, AShownViewGetsItsSurfaceAfterTheLoadAndIsToldOnceWhenItCant) {
    TempDir dir;
    WriteProject(dir / "p", 100, 100, 255);
    WriteProject(dir / "q", 6, 4, 8);
    FakePort port;
    DiskFiles disk;
    Editor editor(port, disk);
    editor.Start();
    port.fileAnswers.push_back(dir / "q.qnm");
    editor.Command(kCmdLoad);
    EXPECT_EQ(editor.mapView.workSurface.Width(), 48);
    EXPECT_TRUE(port.messages.empty());
    port.fileAnswers.push_back(dir / "p.qnm");
    editor.Command(kCmdLoad);
    EXPECT_TRUE(editor.mapView.workSurface.Empty());
    EXPECT_EQ(port.Texts(), (std::vector<std::string>{"The map is too large to be shown"}));
    // Painting the view again does not tell it again.
    Surface shown(editor.mapView.Bounds().Width(), editor.mapView.Bounds().Height());
    editor.mapView.PaintView(shown, shown.Bounds());
    editor.Command(kCmdShowGrid);
    EXPECT_EQ(port.messages.size(), 1u);
}

}  // namespace
}  // namespace qnm::test
