#pragma once
// An Editor on the fake port, started as the window starts it, its views shown on the fake
// port's screens; the scroll-bar thickness is the test's to choose.

#include <gtest/gtest.h>

#include <string>

#include "failing_files.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/ids.h"
#include "shell/editor.h"
#include "window_input.h"

namespace qnm::test {

class ThickPort : public FakePort {
public:
    int ScrollBarThickness() const override { return thickness; }
    int thickness = 17;
};

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(int thickness = 17) : editor(port, files), input(editor) {
        port.thickness = thickness;
        editor.mapView.ShowOn(&port.mapScreen);
        editor.tilePane.ShowOn(&port.paneScreen);
        editor.propTile.ShowOn(&port.popupScreen);
        editor.Start();
        // The tile pane shows tiles at their own size unless a test enlarges them.
        editor.ZoomPane(1);
    }

    void NewProject(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        ASSERT_TRUE(editor.newMap.CreateMap(w, h, dir / "tiles.qnt"));
        editor.mapView.UpdateWorkSurface();  // the window shows it
        port.Clear();
    }
    void Resize(int w, int h) { editor.ResizeWindow({w, h}); }
    // "Add Group" of w x h cells from the "Groups" tab; it opens on "Group Edit".
    void AddGroup(int w, int h) {
        editor.SelectPaneTab(PaneTab::Groups);
        port.dialogScripts.push_back({DialogStep::Text(24576, std::to_string(w)),
                                      DialogStep::Text(24577, std::to_string(h)), DialogStep::Click(kDialogOk)});
        editor.Command(kCmdAddGroup);
    }
    Rect RectOf(Part part) const { return editor.layout[part]; }
    std::vector<std::string> MapTabs() const { return editor.MapTabTitles(); }
    int MapTab() const { return editor.MapTabIndex(); }

    TempDir dir;
    ThickPort port;
    FailingFiles files;
    Editor editor;
    WindowInput input;
};

}  // namespace qnm::test
