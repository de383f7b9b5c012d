/*
 * Runs the tile pane's tab strip and fits the menu items and three of the mode buttons to the
 * library it shows. A click or a selection from code first adjusts these and then has the host
 * reset the tiles. The adjustment may also move the map strip, which ends an open group edit.
 */
#include "shell/tab_tile.h"

#include "platform/ids.h"
#include "shell/input_codes.h"
#include "shell/pane_layout.h"

namespace qnm {

void TabTile::InitTabTile() {
    port_.SetTabItems(kTabTile, {"Tiles", "Sprites", "Groups"});
    // A strip that gets its first items shows the first one selected.
    port_.SetTabSelection(kTabTile, 0);
    ResizeTabTile();
}

void TabTile::ResizeTabTile() {
    port_.SetControlRect(kTabTile, PaneLayout::TabTile(GetTabTileRect(), port_.ClientSize().y,
                                                       port_.ScrollBarThickness()));
}

void TabTile::NotifyTabTile(int from, int code) {
    if (from != kTabTile || code != kTcnSelChange) return;
    // Adjusting may switch the map tab and so reset the map; the tile pane's reset follows that.
    Adjust_TabTile();
    host_.ResetTiles();
}

int TabTile::CurrentTabTile() const { return port_.Control(kTabTile).selection; }

void TabTile::SetCurrentTabTile(int index) {
    port_.SetTabSelection(kTabTile, index);
    NotifyTabTile(kTabTile, kTcnSelChange);
}

void TabTile::Adjust_TabTile() {
    // Start from one known state, items off and buttons on, so each case states only its
    // differences; with no tab selected this state remains. The ids are walked as a range, so only
    // items numbered between these two are turned off.
    for (int id = kCmdExportTilesBitmap; id <= kCmdExportGroupBitmap; ++id) port_.EnableMenuItem(id, false);
    for (int id : {kButtonInfo, kButtonEdit, kButtonDelete}) port_.EnableControl(id, true);
    switch (CurrentTabTile()) {
        case kTileTabTiles:
            // An open group edit stays: the tiles are what it paints with.
            port_.EnableMenuItem(kCmdExportTilesBitmap, true);
            break;
        case kTileTabSprites:
            for (int id : {kCmdAddSprite, kCmdDeleteSprite, kCmdExportSpriteBitmap}) port_.EnableMenuItem(id, true);
            // Only "Group Edit" lies past the sprites tab. Going through SetCurrentTabMap also
            // runs the map strip's reaction, which removes that tab and clears the edited group.
            if (tabMap_.CurrentTabMap() > kMapTabSprites) tabMap_.SetCurrentTabMap(kMapTabAll);
            break;
        case kTileTabGroups: {
            // Read at the time of the call: after the first group is added or the last one
            // deleted, this must run again for the items to follow.
            const bool groups = project_.groupHeader.count > 0;
            port_.EnableMenuItem(kCmdAddGroup, true);
            port_.EnableMenuItem(kCmdEditGroup, groups);
            port_.EnableMenuItem(kCmdDeleteGroup, groups);
            port_.EnableMenuItem(kCmdExportGroupBitmap, groups);
            for (int id : {kButtonInfo, kButtonEdit, kButtonDelete}) port_.EnableControl(id, false);
            // With no groups all three buttons stay off and adding a group is the one item left
            // on.
            if (groups) port_.EnableControl(kButtonEdit, true);
            if (tabMap_.CurrentTabMap() > kMapTabSprites) tabMap_.SetCurrentTabMap(kMapTabAll);
            break;
        }
        default: break;
    }
}

Rect TabTile::GetTabTileRect() const { return port_.Control(kTabTile).rect; }

}  // namespace qnm
