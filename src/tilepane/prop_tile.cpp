/*
 * Keeps the label, range and position of the item pop-up and draws its enlarged picture. Create
 * has to come first: until then showing, painting, following and stepping return at once. ShowItem
 * and Follow ask the screen for a repaint, while the picture is drawn in Paint, which takes the
 * item from the editing state and not from ShowItem's index. The steps move a separate position
 * and return it for the caller to act on.
 */
#include "tilepane/prop_tile.h"

#include "mapview/group_image.h"
#include "mapview/map_view.h"
#include "mapview/value_painter.h"
#include "platform/text.h"

namespace qnm {

PropTile::PropTile(const Project& project, const EditingState& state, const Configuration& config,
                   const TileImages& tiles, const SpriteImage& sprites)
    : project_(project), state_(state), config_(config), tiles_(tiles), sprites_(sprites) {}

void PropTile::Create() {
    created_ = true;
    label_ = "Tile n°XX";
    surface = Surface(190, 206);
    minimum_ = maximum_ = position_ = 0;
    shown_ = false;
    Repaint();
}

void PropTile::Repaint() const {
    if (screen_) screen_->RepaintAll();
}

void PropTile::ShowItem(int index) {
    if (!project_.IsOpen() || !created_) return;
    switch (state_.paneTab) {
        case PaneTab::Tiles: label_ = Fmt("Tile n°%d", index); break;
        case PaneTab::Sprites: label_ = Fmt("Sprite n°%d", index); break;
        case PaneTab::Groups: label_ = project_.groupHeader.count > 0 ? Fmt("Group n°%d", index) : "No Group"; break;
        case PaneTab::Values: label_ = Fmt("Value %u", state_.currentValue); break;
    }
    shown_ = true;
    Repaint();
}

void PropTile::Paint() {
    if (!project_.IsOpen() || !created_) return;
    // Filling first wipes the previous picture, so value 0 or a negative item leaves the plain
    // background.
    surface.FillRect(surface.Bounds(), kScrollBarColour);
    if (state_.paneTab == PaneTab::Values) {
        const uint32_t value = state_.currentValue;
        if (value == 0) return;  // clear, as on the map
        const uint32_t colour = config_.values.ColourOf(value);
        // Where the enlarged tile lies (cut off by the view as the tile is).
        const Rect square{0, 0, project_.tileHeader.width * 24, project_.tileHeader.height * 24};
        // With 8x8 tiles the square is 192x192, 2 pixels wider than the surface, so its right edge
        // is cut.
        surface.FillRect(square, colour);
        DrawValueDigits(surface, square, surface.Bounds(), uint8_t(value & 0xFF),
                        DigitScale(square.Width(), square.Height(), 2), DigitColour(colour));
        return;
    }
    const int i = state_.CurrentItem();
    if (i < 0) return;
    switch (state_.paneTab) {
        // The tile as the next paint puts it down, flips included.
        case PaneTab::Tiles: tiles_.DrawTile(unsigned(i), surface, 0, 0, 24, state_.PaintFlips()); break;
        case PaneTab::Sprites: sprites_.DrawSprite(i, surface, 0, 0, 255); break;
        case PaneTab::Groups: DrawGroupImage(project_, tiles_, i, surface, 0, 0, 255); break;
        case PaneTab::Values: break;  // drawn above
    }
}

// On the "Values" tab ShowItem reads the value from the editing state, so the 0 passed to it has
// no effect. It is called only while the pop-up is shown, so a new value does not open a hidden
// one.
void PropTile::Follow(const Change& c) {
    if (!created_) return;
    // The "Values" tab names the value to paint: a new one is shown at once.
    if ((c.state & kStateValue) && state_.paneTab == PaneTab::Values && shown_) ShowItem(0);
    const uint32_t shown = kStatePaneTab | kStateItem | kStateBrush;
    if ((c.state & shown) || c.opened || c.tilesFrom >= 0 || c.objectAdded >= 0 || c.objectRemoved >= 0 ||
        c.group >= 0 || c.groupAdded >= 0 || c.groupRemoved >= 0)
        Repaint();
}

void PropTile::SetRange(int minimum, int maximum) {
    if (!created_) return;
    minimum_ = minimum;
    maximum_ = maximum;
    SetPosition(0);
}

void PropTile::SetPosition(int position) {
    if (!created_) return;
    // SetRange calls back with 0, which is not negative, so the two methods do not keep calling
    // each other.
    if (position < 0) {
        SetRange(0, 0);
        return;
    }
    // The position is cut to 16 bits, not held to the range: 65536 becomes 0.
    position_ = position & 0xFFFF;
}

std::optional<int> PropTile::KeypadStep(int step) {
    if (!project_.IsOpen() || !created_ || state_.mode == EditMode::Delete) return std::nullopt;
    int next = position_ + step;
    // With the range 0..9, plus at 9 gives 0 + 1 - 1 = 0, and minus at 0 gives 9 - 1 + 1 = 9.
    if (position_ == maximum_ && step > 0) next = minimum_ + step - 1;
    else if (position_ == minimum_ && step < 0) next = maximum_ + step + 1;
    SetPosition(next);
    return position_ & 0xFFFF;
}

// Just the sign of step counts. The position is stored before the mode is checked, so in mode
// "Delete" it still moves though no item is returned.
std::optional<int> PropTile::ArrowStep(int step) {
    if (!created_) return std::nullopt;
    int next = position_ + (step > 0 ? 1 : -1);
    if (next > maximum_) next = maximum_;
    if (next < minimum_) next = minimum_;
    position_ = next;
    if (state_.mode == EditMode::Delete) return std::nullopt;
    return position_ & 0xFFFF;
}

}  // namespace qnm
