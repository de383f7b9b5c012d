#pragma once
// The shell tests' Editor (EditorTest) with the tile pane at zoom 1, and the window's parts
// and tabs at hand.

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace qnm::test {

class ShellTest : public EditorTest {
protected:
    explicit ShellTest(int thickness = 17) : EditorTest(thickness) {
        // The tile pane shows tiles at their own size unless a test enlarges them.
        editor.ZoomPane(1);
    }

    void Resize(int w, int h) { editor.ResizeWindow({w, h}); }
    // "Add Group" of w x h cells from the "Groups" tab; it opens on "Group Edit".
    void AddGroup(int w, int h) {
        editor.SelectPaneTab(PaneTab::Groups);
        port.dialogScripts.push_back({DialogStep::Text(kNewGroupWidth, std::to_string(w)),
                                      DialogStep::Text(kNewGroupHeight, std::to_string(h)), DialogStep::Click(kDialogOk)});
        editor.Command(kCmdAddGroup);
    }
    Rect RectOf(Part part) const { return editor.layout[part]; }
    // A drag in Edit mode painting item of the pane on the map tab, through the window's input,
    // from cell a to cell b of what the view shows; then the pointer leaves, so the brush's
    // preview under it is no part of what the view shows.
    void Drag(PaneTab pane, int mapTab, int item, Point a, Point b) {
        editor.SelectPaneTab(pane);
        editor.SelectMapTab(mapTab);
        editor.SetMode(EditMode::Edit);
        editor.SelectItem(item);
        const Rect v = RectOf(Part::MapView);
        const int c = editor.mapView.ScreenCellWidth();
        input.Press({v.left + a.x * c + 1, v.top + a.y * c + 1});
        input.Move({v.left + b.x * c + 1, v.top + b.y * c + 1}, true);
        input.Release();
        input.Leave();
    }
    std::vector<std::string> MapTabs() const { return editor.MapTabTitles(); }
    int MapTab() const { return editor.MapTabIndex(); }
};

}  // namespace qnm::test
