#include "shell/edit_menu.h"

#include <algorithm>

#include "platform/ids.h"

namespace qnm {
namespace {

std::string ItemText(const char* verb, const std::string& step, const char* key) {
    return std::string(verb) + (step.empty() ? "" : " " + step) + "\t" + key;
}

// The group on "Group Edit" after a step: it follows its number as groups come and go before
// it, and is -1 when it went itself.
int FollowGroup(int edited, const Change& c) {
    if (edited < 0) return edited;
    if (c.groupRemoved >= 0) {
        if (c.groupRemoved == edited) return -1;
        if (c.groupRemoved < edited) --edited;
    }
    if (c.groupAdded >= 0 && c.groupAdded <= edited) ++edited;
    return edited;
}

}  // namespace

bool EditMenu::Undo() {
    const std::optional<Change> change = history_.Undo();
    if (change) Show(*change);
    return change.has_value();
}

bool EditMenu::Redo() {
    const std::optional<Change> change = history_.Redo();
    if (change) Show(*change);
    return change.has_value();
}

void EditMenu::Show(const Change& c) {
    const int edited = FollowGroup(tabMap_.curEditGroup, c);
    bool rebuild = c.resized;
    if (tabMap_.CurrentTabMap() == kMapTabGroupEdit) {
        if (edited < 0 || edited >= int(project_.groupHeader.count)) {
            // Selecting the tab from code ends the edit and rebuilds the map view.
            tabMap_.SetCurrentTabMap(kMapTabAll);
            rebuild = false;
        } else if (edited != tabMap_.curEditGroup) {
            tabMap_.curEditGroup = edited;
            rebuild = true;
        }
    }
    const int tab = tabMap_.CurrentTabMap();
    // Tiles came or went, and palette entries with them: every tile image is made again.
    if (c.tilesFrom >= 0) tileImages_.InitImageList();
    if (rebuild) {
        mapView_.ResetMap(1);
    } else if (c.objectAdded >= 0 || c.objectRemoved >= 0 || c.tilesFrom >= 0) {
        // The sprite numbers moved, or tiles: every cell may show another picture now.
        mapView_.RedrawMap(1);
    } else if (tab == kMapTabGroupEdit) {
        if (c.group >= 0 && c.group == tabMap_.curEditGroup && !c.groupCells.Empty())
            mapView_.RedrawCells(c.groupCells, 1);
    } else if (!c.cells.Empty()) {
        mapView_.RedrawCells(c.cells, 1);
    }

    // Current items past the end of their library become the last one, or none.
    tilePane_.curSpr = std::min<int32_t>(tilePane_.curSpr, int32_t(project_.objectHeader.count) - 1);
    tilePane_.curGroup = std::min<int32_t>(tilePane_.curGroup, int32_t(project_.groupHeader.count) - 1);
    tilePane_.curTile = std::min<int32_t>(tilePane_.curTile, int32_t(project_.tileHeader.count) - 1);
    const int pane = tabTile_.CurrentTabTile();
    if (pane == kTileTabTiles && c.tilesFrom >= 0) {
        // The scroll range and the up-down control follow the new tile count.
        tilePane_.ResizeDrawTiles();
        propTile_.DefineUpDown(0, std::max(int(project_.tileHeader.count) - 1, 0));
    }
    if (pane == kTileTabSprites || pane == kTileTabGroups) {
        const int count = pane == kTileTabSprites ? project_.objectHeader.count : project_.groupHeader.count;
        tabTile_.Adjust_TabTile();
        propTile_.DefineUpDown(0, std::max(count - 1, 0));
        if (pane == kTileTabGroups && count == 0) tilePane_.SetEditMode(kModeNone);
    }
    tilePane_.InitDrawTilesEdit(tilePane_.GetCurTile());
}

void EditMenu::SetItem(int id, const std::string& text, bool enabled) {
    if (port_.MenuItemText(id) != text) port_.SetMenuItemText(id, text);
    if (port_.MenuItemEnabled(id) != enabled) port_.EnableMenuItem(id, enabled);
}

void EditMenu::Refresh() {
    SetItem(kCmdUndo, ItemText("&Undo", history_.UndoName(), "Ctrl+Z"), history_.CanUndo());
    SetItem(kCmdRedo, ItemText("&Redo", history_.RedoName(), "Ctrl+Y"), history_.CanRedo());
}

}  // namespace qnm
