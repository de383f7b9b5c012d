#pragma once
// What the window's client area makes of the mouse, for tests that drive an Editor without a
// window: a press, a move with the button held or not, a release, the wheel, each at a point
// in client pixels, turned into the same intents as app/client_area.cpp turns Qt's events
// into (over the map a paint, with Shift told, or with Ctrl a pick at the cell there; over
// the tile pane a click on its tile; a press on the overview, and the drag it starts, the view
// moved there).

#include "platform/surface.h"
#include "shell/editor.h"

namespace qnm::test {

class WindowInput {
public:
    explicit WindowInput(Editor& editor) : editor_(editor) {}

    void Press(Point client, bool ctrl = false, bool shift = false) {
        if (editor_.overview.Contains(client)) {
            overviewDrag_ = true;
            OverviewStep(client);
            return;
        }
        editor_.BeginGesture();
        Step(client, ctrl, shift);
        editor_.PointerAt(client);
    }
    void Move(Point client, bool held, bool ctrl = false, bool shift = false) {
        if (!held) overviewDrag_ = false;
        if (overviewDrag_) {
            OverviewStep(client);
        } else if (held) {
            if (!editor_.InGesture()) editor_.BeginGesture();
            Step(client, ctrl, shift);
        } else if (editor_.InGesture()) {
            editor_.EndGesture();
        }
        editor_.PipetteKey(ctrl);
        editor_.PointerAt(client);
    }
    void Release() {
        if (overviewDrag_) overviewDrag_ = false;
        else editor_.EndGesture();
    }
    void Click(Point client, bool ctrl = false, bool shift = false) {
        Press(client, ctrl, shift);
        Release();
    }
    void Leave() { editor_.PointerAt(std::nullopt); }
    void Wheel(Point client, int delta, bool sideways = false, bool ctrl = false, bool shift = false) {
        editor_.TurnWheel(client, delta, sideways, ctrl, shift);
    }

private:
    void OverviewStep(Point client) {
        if (const std::optional<Point> cell = editor_.overview.CellAt(client)) editor_.ScrollMapAround(*cell);
    }
    void Step(Point client, bool ctrl, bool shift) {
        if (editor_.mapView.Contains(client)) {
            const Point cell = editor_.mapView.CellAt(client).AsPoint();
            if (ctrl) editor_.PickAt(cell);
            else editor_.PaintAt(cell, shift);
            return;
        }
        if (editor_.DragPastMap(client)) return;
        editor_.LeaveMap();
        if (editor_.tilePane.Contains(client)) editor_.ClickPaneTile(editor_.tilePane.TileAt(client));
    }

    Editor& editor_;
    bool overviewDrag_ = false;
};

}  // namespace qnm::test
