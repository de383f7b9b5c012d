#pragma once
// An Editor on the fake port, started as the window starts it; the scroll-bar thickness is
// the test's to choose.

#include <gtest/gtest.h>

#include <string>

#include "failing_files.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/ids.h"
#include "shell/editor.h"
#include "shell/input_codes.h"

namespace qnm::test {

class ThickPort : public FakePort {
public:
    int ScrollBarThickness() const override { return thickness; }
    int thickness = 17;
};

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(int thickness = 17) : editor(port, files) {
        port.thickness = thickness;
        editor.Start();
        // The tile pane shows tiles at their own size unless a test enlarges them.
        editor.tilePane.SetZoom(1);
    }

    void NewProject(unsigned w, unsigned h, uint16_t count = 3) {
        WriteFile(dir / "tiles.qnt", QntFile(count));
        ASSERT_TRUE(editor.newMap.CreateNew_Map(w, h, dir / "tiles.qnt"));
        editor.mapView.UpdateWorkSurface();  // the window shows it
        port.Clear();
    }
    void ClickTab(int strip, int index) {
        port.SetTabSelection(strip, index);
        editor.OnNotify(strip, kTcnSelChange);
    }
    void Resize(int w, int h) {
        port.SetClientSize({w, h});
        editor.OnSize();
    }
    // "Add Group" of w x h cells from the "Groups" tab; it opens on "Group Edit".
    void AddGroup(int w, int h) {
        ClickTab(kTabTile, 2);
        port.dialogScripts.push_back({DialogStep::Text(24576, std::to_string(w)),
                                      DialogStep::Text(24577, std::to_string(h)), DialogStep::Click(kDialogOk)});
        editor.OnCommand(kCmdAddGroup);
    }
    Rect RectOf(int id) const { return port.Control(id).rect; }
    std::vector<std::string> MapTabs() const { return port.Control(kTabMap).items; }
    int MapTab() const { return port.Control(kTabMap).selection; }

    TempDir dir;
    ThickPort port;
    FailingFiles files;
    Editor editor;
};

}  // namespace qnm::test
