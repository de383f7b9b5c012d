#pragma once
// The properties pop-up in the top-left corner of the main window: the tile pane's current item
// enlarged, a label with its number and an up-down control that steps through the shown
// library. The keypad's plus and minus keys step the same way, wrapping at the ends. It exists
// once the window made it (before that nothing here changes) and shows from the first item a
// project shows.

#include <string>

#include "document/model/change.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/sprite_image.h"
#include "mapview/tile_images.h"
#include "platform/surface.h"
#include "platform/view_screen.h"
#include "settings/configuration.h"

namespace qnm {

class PropTile {
public:
    // Everything passed in outlives the pop-up.
    PropTile(const Project& project, const EditingState& state, const Configuration& config, const TileImages& tiles,
             const SpriteImage& sprites);

    // The window that shows the pop-up (its visibility, its label and arrows, and the enlarged
    // item); null for none.
    void ShowOn(ViewScreen* screen) { screen_ = screen; }
    // Makes the pop-up, hidden, with the label "Tile n°XX" and the range 0..0.
    void Create();
    bool Created() const { return created_; }
    bool Shown() const { return shown_; }
    const std::string& Label() const { return label_; }
    // The up-down control's range and position.
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    int Position() const { return position_; }

    // Writes the label for index on the shown tab, shows the pop-up and repaints it. Nothing
    // without a project.
    void ShowItem(int index);
    // The up-down range minimum..maximum, then position 0.
    void SetRange(int minimum, int maximum);
    // The up-down position; a negative position sets the range 0..0 and position 0.
    void SetPosition(int position);
    // The item the keypad keys go to (step 1 for plus, -1 for minus): the next or previous,
    // wrapping at the ends; nothing without a project or in mode "Delete". The position moves there.
    std::optional<int> KeypadStep(int step);
    // The item a click on an arrow goes to (step 1 up, -1 down): the position moves by one
    // within its range, without wrapping; nothing in mode "Delete". The position moves there.
    std::optional<int> ArrowStep(int step);

    // Follows a change: the enlarged item is repainted when it may look otherwise.
    void Follow(const Change& change);
    // Paints the enlarged view into surface: the tile at 24 times its size, mirrored as the
    // next paint on the map will mirror it, or the object or group at the largest whole factor
    // that fits; on "Values" the value to paint as the map shows it (its colour, the settings'
    // for a named one, and its low byte in hex digits) on a square of a tile's enlarged size,
    // nothing for 0.
    void Paint();

    // The enlarged view's pixels, as the last Paint left them.
    Surface surface;

private:
    void Repaint() const;

    const Project& project_;
    const EditingState& state_;
    const Configuration& config_;
    const TileImages& tiles_;
    const SpriteImage& sprites_;
    ViewScreen* screen_ = nullptr;
    bool created_ = false;
    bool shown_ = false;
    std::string label_;
    int minimum_ = 0;
    int maximum_ = 0;
    int position_ = 0;
};

}  // namespace qnm
