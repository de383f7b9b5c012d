#pragma once
// The properties pop-up in the top-left corner of the main window: the tile pane's current item
// enlarged, a label with its number and an up-down control that steps through the shown
// library. The keypad's plus and minus keys step the same way, wrapping at the ends.

#include "document/project.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/port.h"
#include "platform/surface.h"
#include "tilepane/tile_pane_host.h"

namespace qnm {

class GroupLibrary;
class TilePane;

// The pop-up and its controls.
enum PropTileId : int { kPropTileDlg = 2304, kPropTileDraw = 36864, kPropTileUpDown = 36865, kPropTileLabel = 36866 };

class PropTile {
public:
    // Everything passed in outlives the pop-up.
    PropTile(const Project& project, Port& port, TilePaneHost& host, const TileImages& tiles,
             const SpriteImage& sprites, const GroupLibrary& groups, TilePane& pane);

    // DefineUpDown(0, 0); before InitPropTile the controls don't exist, so this changes nothing.
    void InitUpDown();
    // Creates the pop-up hidden at the window's client origin, 200 x 250 pixels.
    void InitPropTile();
    // Shows (non-zero) or hides (0) the pop-up.
    void ShowPropTile(int show);
    bool Shown() const { return shown_; }
    // Writes the label for index on the shown tab, shows the pop-up and repaints it.
    // Nothing without a project.
    void UpdatePropTile(int index);
    // Paints the enlarged view into hPropTileDraw: the tile at 24 times its size, mirrored as
    // the next paint on the map will mirror it, or the object or group at the largest whole
    // factor that fits.
    void ZoomTile();
    // The up-down range minimum..maximum, then position 0.
    void DefineUpDown(int minimum, int maximum);
    // The up-down position; a negative position sets the range 0..0 and position 0.
    void SetUpDown(int position);
    // The keypad keys (step 1 for plus, -1 for minus): the next or previous item, wrapping
    // at the ends. Nothing without a project or in mode "Delete".
    void Scroll_UpDown(int step);
    // The up-down position becomes the current item, except in mode "Delete".
    void OnVScroll_UpDown();
    // What a click on an up-down arrow does (step 1 up, -1 down): the control moves its
    // position by one within its range, without wrapping, and reports it.
    void ClickUpDownArrow(int step);

    // The enlarged view's pixels, as the last ZoomTile left them.
    Surface hPropTileDraw;

private:
    const Project& project_;
    Port& port_;
    TilePaneHost& host_;
    const TileImages& tiles_;
    const SpriteImage& sprites_;
    const GroupLibrary& groups_;
    TilePane& pane_;
    bool created_ = false;
    bool shown_ = false;
};

}  // namespace qnm
