#pragma once
// The map tab strip (control 32768): which layers the map view shows and which one a click
// changes. Its fifth tab, "Group Edit", exists only while a group is being edited.

#include <cstdint>

#include "platform/port.h"
#include "shell/pane_host.h"

namespace qnm {

// Map tab indices.
enum : int { kMapTabAll = 0, kMapTabFieldB = 1, kMapTabFieldA = 2, kMapTabSprites = 3, kMapTabGroupEdit = 4 };

class TabMap {
public:
    // The port and the host outlive the strip.
    TabMap(Port& port, PaneHost& host) : port_(port), host_(host) {}

    // Start-up: the four fixed tabs (the first selected), no group edited, then the layout.
    void InitTabMap();
    // Stretches the strip from the left column to the client's right edge; nothing when the
    // client is narrower than the strip's left edge.
    void ResizeTabMap();
    // A selection change from this strip: leaving "Group Edit" removes it, then the map is
    // rebuilt. Anything from another control, or another code, is ignored.
    void NotifyTabMap(int from, int code);
    // The selected tab, -1 when none.
    int CurrentTabMap() const;
    // Selects tab index from code and runs the reaction a click runs, also when it is
    // already selected.
    void SetCurrentTabMap(int index);
    // Adds "Group Edit" (once) and takes the tile pane's selected item as the edited group.
    void Show_GroupTab();
    // Ends the group edit: no edited group, and the "Group Edit" tab is removed if present.
    void Hide_GroupTab();
    int Get_EditGroup() const { return curEditGroup; }
    // The strip's rectangle in main-window client pixels.
    Rect GetTabMapRect() const;

    // The group shown on "Group Edit"; -1 when none is edited.
    int32_t curEditGroup = -1;

private:
    Port& port_;
    PaneHost& host_;
};

}  // namespace qnm
