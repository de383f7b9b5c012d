#pragma once
// The group library: creating a group (the "New Group..." dialog and AddGroup), opening one
// for editing on the map's "Group Edit" tab, deleting one, and the picture of a group for the
// tile pane and the properties pop-up.

#include <cstdint>

#include "document/library_edits.h"
#include "document/project.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "tilepane/tile_pane_host.h"

namespace qnm {

class PropTile;
class TilePane;

class GroupLibrary {
public:
    // Everything passed in outlives the library.
    GroupLibrary(Project& project, History& history, Port& port, TilePaneHost& host, const TileImages& tiles,
                 TilePane& pane, PropTile& prop);

    // "Add Group": runs the "New Group..." dialog when a project is open.
    void Dlg_NewGroup();
    // Appends a group of width x height cells (1 to 65535 each) on the "Groups" tab and opens
    // it for editing; a store that can't grow gets an error message and stays as it was.
    // True when a group was added.
    bool AddGroup(int width, int height);
    // "Edit Group": opens the current group on the "Group Edit" tab, from the "Groups" tab.
    void EditGroup();
    // "Delete Group" on the "Groups" tab: removes the current group without asking (it can be
    // undone); the groups after it move down one number and the pane shows the one that took
    // its place, or the last. Stamps already on the map are cells and stay. True when a group
    // was deleted.
    bool DeleteGroup();
    // Draws group index at (x, y) of target, each tile pixel a zoom x zoom block; zoom 255
    // takes the largest whole factor that fits the target (at least 1). Empty cells show
    // palette entry 0. Nothing for a group the store does not hold.
    void DrawGroup(int index, Surface& target, int x, int y, uint8_t zoom) const;

private:
    // Show the "Group Edit" tab for the current group, the map on it and the tile pane on
    // "Tiles" to paint with.
    void OpenForEditing();

    Project& project_;
    Port& port_;
    TilePaneHost& host_;
    const TileImages& tiles_;
    TilePane& pane_;
    PropTile& prop_;
    LibraryEdits edits_;
};

}  // namespace qnm
