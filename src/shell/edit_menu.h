#pragma once
// The Edit menu: Undo and Redo move along the project's history, and the panes follow what a
// step changed. The map tab and the tile pane's current items stay where they were, except
// where the item or the tab no longer exists: a "Group Edit" whose group is gone goes back to
// tab 0, a group that moved keeps its edit, and a current item past the end becomes the last.

#include <string>

#include "document/change.h"
#include "document/history.h"
#include "document/project.h"
#include "mapview/map_view.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "shell/tab_map.h"
#include "shell/tab_tile.h"
#include "tilepane/prop_tile.h"
#include "tilepane/tile_pane.h"

namespace qnm {

class EditMenu {
public:
    // Everything passed in outlives the menu.
    EditMenu(const Project& project, History& history, Port& port, TabMap& tabMap, TabTile& tabTile,
             TilePane& tilePane, PropTile& propTile, MapView& mapView, TileImages& tileImages)
        : project_(project),
          history_(history),
          port_(port),
          tabMap_(tabMap),
          tabTile_(tabTile),
          tilePane_(tilePane),
          propTile_(propTile),
          mapView_(mapView),
          tileImages_(tileImages) {}

    // Edit > Undo (Ctrl+Z): takes the last step back and redraws what it changed. Nothing
    // while a gesture is open or with no step to undo; true when a step was undone.
    bool Undo();
    // Edit > Redo (Ctrl+Y, Ctrl+Shift+Z): the same forward.
    bool Redo();
    // The two items name the step they would move ("&Undo Paint\tCtrl+Z") and are greyed
    // when there is none.
    void Refresh();

private:
    // Redraws and re-selects after a step moved.
    void Show(const Change& change);
    void SetItem(int id, const std::string& text, bool enabled);

    const Project& project_;
    History& history_;
    Port& port_;
    TabMap& tabMap_;
    TabTile& tabTile_;
    TilePane& tilePane_;
    PropTile& propTile_;
    MapView& mapView_;
    TileImages& tileImages_;
};

}  // namespace qnm
