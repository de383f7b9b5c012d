#include "tilepane/prop_tile.h"

#include "mapview/map_view.h"
#include "platform/text.h"
#include "tilepane/group_library.h"
#include "tilepane/tile_pane.h"

namespace qnm {
namespace {

enum PaneTab : int { kTiles = 0, kSprites = 1, kGroups = 2 };

// The pop-up's controls in main-window client pixels (the pop-up sits at the client origin).
constexpr Rect kPopupRect{0, 0, 200, 250};
constexpr Rect kViewRect{5, 5, 195, 211};
constexpr Rect kUpDownRect{5, 215, 20, 237};
constexpr Rect kLabelRect{23, 218, 173, 234};

}  // namespace

PropTile::PropTile(const Project& project, Port& port, TilePaneHost& host, const TileImages& tiles,
                   const SpriteImage& sprites, const GroupLibrary& groups, TilePane& pane)
    : project_(project), port_(port), host_(host), tiles_(tiles), sprites_(sprites), groups_(groups), pane_(pane) {}

void PropTile::InitUpDown() { DefineUpDown(0, 0); }

void PropTile::InitPropTile() {
    created_ = true;
    port_.SetControlRect(kPropTileDlg, kPopupRect);
    port_.SetControlRect(kPropTileDraw, kViewRect);
    port_.SetControlRect(kPropTileUpDown, kUpDownRect);
    port_.SetControlRect(kPropTileLabel, kLabelRect);
    port_.SetControlText(kPropTileLabel, "Tile n°XX");
    hPropTileDraw = Surface(kViewRect.Width(), kViewRect.Height());
    ShowPropTile(0);
}

void PropTile::ShowPropTile(int show) {
    if (!created_) return;
    shown_ = show != 0;
    port_.Invalidate(kPropTileDlg);
}

void PropTile::UpdatePropTile(int index) {
    if (!project_.IsOpen() || !created_) return;
    std::string label;
    switch (host_.CurrentTabTile()) {
        case kTiles: label = Fmt("Tile n°%d", index); break;
        case kSprites: label = Fmt("Sprite n°%d", index); break;
        case kGroups: label = project_.groupHeader.count > 0 ? Fmt("Group n°%d", index) : "No Group"; break;
        default: break;
    }
    port_.SetControlText(kPropTileLabel, label);
    ShowPropTile(1);
    port_.Invalidate(kPropTileDraw);
}

void PropTile::ZoomTile() {
    if (!project_.IsOpen() || !created_) return;
    hPropTileDraw.FillRect(hPropTileDraw.Bounds(), kScrollBarColour);
    const int i = pane_.GetCurTile();
    if (i < 0) return;
    switch (host_.CurrentTabTile()) {
        // The tile as the next paint puts it down, flips included.
        case kTiles: tiles_.DrawTile(unsigned(i), hPropTileDraw, 0, 0, 24, host_.PaintFlips()); break;
        case kSprites: sprites_.DrawSprite(i, hPropTileDraw, 0, 0, 255); break;
        case kGroups: groups_.DrawGroup(i, hPropTileDraw, 0, 0, 255); break;
        default: break;
    }
}

void PropTile::DefineUpDown(int minimum, int maximum) {
    if (!created_) return;
    port_.SetUpDownRange(kPropTileUpDown, minimum, maximum);
    SetUpDown(0);
}

void PropTile::SetUpDown(int position) {
    if (!created_) return;
    if (position < 0) {
        DefineUpDown(0, 0);
        return;
    }
    port_.SetUpDownPosition(kPropTileUpDown, position & 0xFFFF);
}

void PropTile::Scroll_UpDown(int step) {
    if (!project_.IsOpen() || !created_ || pane_.GetEditMode() == kModeDelete) return;
    const ControlState& upDown = port_.Control(kPropTileUpDown);
    const int minimum = upDown.rangeMin, maximum = upDown.rangeMax, p = upDown.position;
    int next = p + step;
    if (p == maximum && step > 0) next = minimum + step - 1;
    else if (p == minimum && step < 0) next = maximum + step + 1;
    SetUpDown(next);
    OnVScroll_UpDown();
}

void PropTile::OnVScroll_UpDown() {
    if (!created_ || pane_.GetEditMode() == kModeDelete) return;
    pane_.InitDrawTilesEdit(port_.Control(kPropTileUpDown).position & 0xFFFF);
}

void PropTile::ClickUpDownArrow(int step) {
    if (!created_) return;
    const ControlState& upDown = port_.Control(kPropTileUpDown);
    int next = upDown.position + (step > 0 ? 1 : -1);
    if (next > upDown.rangeMax) next = upDown.rangeMax;
    if (next < upDown.rangeMin) next = upDown.rangeMin;
    port_.SetUpDownPosition(kPropTileUpDown, next);
    OnVScroll_UpDown();
}

}  // namespace qnm
