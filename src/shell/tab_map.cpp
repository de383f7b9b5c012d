/*
 * Runs the map's tab strip through the port and keeps the number of the group being edited in step
 * with the extra fifth tab. Clicks and selections made from code meet in one reaction, which ends
 * the group edit when another tab is current and then has the host reset the map.
 */
#include "shell/tab_map.h"

#include <string>
#include <vector>

#include "platform/ids.h"
#include "shell/input_codes.h"
#include "shell/pane_layout.h"

namespace qnm {
namespace {
// The order must match the map tab indices, since a selection is compared with them by position.
const std::vector<std::string> kFixedTabs = {"Field A/Field B/Sprites", "Field B", "Field A", "Sprites"};
constexpr const char* kGroupEditTab = "Group Edit";
}  // namespace

void TabMap::InitTabMap() {
    port_.SetTabItems(kTabMap, kFixedTabs);
    // A strip that gets its first items shows the first one selected.
    port_.SetTabSelection(kTabMap, 0);
    curEditGroup = -1;
    ResizeTabMap();
}

void TabMap::ResizeTabMap() {
    const Rect current = GetTabMapRect();
    if (port_.ClientSize().x < current.left) return;
    port_.SetControlRect(kTabMap, PaneLayout::TabMap(current, port_.ClientSize().x));
}

void TabMap::NotifyTabMap(int from, int code) {
    if (from != kTabMap || code != kTcnSelChange) return;
    // This comes before the reset, so that the edited group already reads -1 while the host resets
    // the map.
    if (CurrentTabMap() != kMapTabGroupEdit) Hide_GroupTab();
    host_.ResetMap(1);
}

int TabMap::CurrentTabMap() const { return port_.Control(kTabMap).selection; }

void TabMap::SetCurrentTabMap(int index) {
    port_.SetTabSelection(kTabMap, index);
    NotifyTabMap(kTabMap, kTcnSelChange);
}

void TabMap::Show_GroupTab() {
    std::vector<std::string> items = port_.Control(kTabMap).items;
    if (items.size() <= 4) {
        // Both cases insert at the end; with the four fixed tabs in place that is index 4,
        // kMapTabGroupEdit.
        items.insert(items.begin() + int(items.size() < 4 ? items.size() : 4), kGroupEditTab);
        port_.SetTabItems(kTabMap, items);
    }
    // Also done when the tab is already there, so a second call switches to another group without
    // adding a tab.
    curEditGroup = host_.GetCurTile();
}

void TabMap::Hide_GroupTab() {
    curEditGroup = -1;
    std::vector<std::string> items = port_.Control(kTabMap).items;
    if (items.size() <= 4) return;
    // Removing the selected tab leaves the strip without a selection, as the control does.
    items.erase(items.begin() + 4);
    port_.SetTabItems(kTabMap, items);
}

Rect TabMap::GetTabMapRect() const { return port_.Control(kTabMap).rect; }

}  // namespace qnm
