#include "tilepane/tile_pane.h"

#include <algorithm>

#include "mapview/map_view.h"
#include "platform/ids.h"
#include "tilepane/group_library.h"
#include "tilepane/prop_tile.h"

namespace qnm {
namespace {

enum PaneTab : int { kTiles = 0, kSprites = 1, kGroups = 2 };

// The pane's pop-up menus: "TILE", "SPRITE" and "GROUP", fresh for every showing.
PopupMenu TilePopup() {
    return {"TILE", {{kCmdExportTilesBitmap, "Export Tiles Bitmap"}, {kCmdExportBinary, "Export Binary"}}};
}
PopupMenu SpritePopup() {
    return {"SPRITE",
            {{kCmdAddSprite, "Add Sprite"},
             {kCmdDeleteSprite, "Delete Sprite"},
             {kCmdExportSpriteBitmap, "Export Sprite Bitmap"},
             {kCmdExportBinary, "Export Binary"}}};
}
PopupMenu GroupPopup(bool groups) {
    return {"GROUP",
            {{kCmdAddGroup, "Add Group"},
             {kCmdEditGroup, "Edit Group", groups},
             {kCmdDeleteGroup, "Delete Group", groups},
             {kCmdExportGroupBitmap, "Export Group Bitmap", groups}}};
}

}  // namespace

TilePane::TilePane(const Project& project, Port& port, TilePaneHost& host, const Configuration& config,
                   const TileImages& tiles, const SpriteImage& sprites, const GroupLibrary& groups, PropTile& prop)
    : project_(project),
      port_(port),
      host_(host),
      config_(config),
      tiles_(tiles),
      sprites_(sprites),
      groups_(groups),
      prop_(prop) {}

void TilePane::InitDrawTiles() {
    curSpr = -1;
    curTile = -1;
    curGroup = -1;
    SetEditMode(kModeNone);
    ResizeDrawTiles();
}

Rect TilePane::PaneRect() const { return port_.Control(kDrawTiles).rect; }

int TilePane::Columns() const {
    const int tw = CellWidth();
    return tw == 0 ? 0 : PaneRect().Width() / tw;
}

int TilePane::Rows() const {
    const int th = CellHeight();
    return th == 0 ? 0 : PaneRect().Height() / th;
}

void TilePane::SetZoom(int zoom) {
    zoom_ = std::clamp(zoom, 1, 4);
    if (project_.IsOpen() && host_.CurrentTabTile() == kTiles) host_.SetScrollTile(Columns(), Rows());
    ShowTiles();
}

void TilePane::ResizeDrawTiles() {
    const Rect bar = host_.GetScrollTileRect();
    port_.SetControlRect(kDrawTiles, {PaneRect().left, bar.top, bar.left, bar.bottom});
    if (project_.IsOpen()) {
        host_.SetScrollTile(Columns(), Rows());
    } else {
        host_.SetScrollTile(0, 0);
    }
    ShowTiles();
}

void TilePane::ResetTiles() {
    curSpr = -1;
    curTile = -1;
    curMode = kModeNone;
    if (!project_.IsOpen()) return;
    host_.SetScrollTile(0, 0);
    const Rect pane = PaneRect();
    if (hDrawTiles.Width() != pane.Width() || hDrawTiles.Height() != pane.Height())
        hDrawTiles = Surface(pane.Width(), pane.Height());
    hDrawTiles.FillRect(hDrawTiles.Bounds(), kScrollBarColour);
    SetEditMode(kModeInfo);
    switch (host_.CurrentTabTile()) {
        case kTiles:
            host_.SetScrollTile(Columns(), Rows());
            prop_.DefineUpDown(0, int(project_.tileHeader.count) - 1);
            break;
        case kSprites: {
            const int count = project_.objectHeader.count;
            prop_.DefineUpDown(0, count > 0 ? count - 1 : 0);
            break;
        }
        case kGroups: {
            const int count = project_.groupHeader.count;
            if (count > 0) {
                SetEditMode(kModeEdit);
                prop_.DefineUpDown(0, count - 1);
            } else {
                SetEditMode(kModeNone);
                prop_.DefineUpDown(0, 0);
            }
            break;
        }
        default: break;
    }
    InitDrawTilesEdit(0);
}

void TilePane::ShowTiles() { port_.Invalidate(kDrawTiles); }

void TilePane::RefreshTiles() {
    const Rect pane = PaneRect();
    if (hDrawTiles.Width() != pane.Width() || hDrawTiles.Height() != pane.Height())
        hDrawTiles = Surface(pane.Width(), pane.Height());
    hDrawTiles.FillRect(hDrawTiles.Bounds(), kScrollBarColour);
    if (!project_.IsOpen()) return;
    switch (host_.CurrentTabTile()) {
        case kSprites: sprites_.DrawSprite(curSpr, hDrawTiles, 0, 0, 255); break;
        case kGroups: groups_.DrawGroup(curGroup, hDrawTiles, 0, 0, 255); break;
        case kTiles: {
            const int tw = CellWidth(), th = CellHeight();
            const int columns = Columns(), rows = Rows();
            const int64_t first = host_.GetScrollTile();
            const int64_t count = project_.tileHeader.count;
            // Only the visible cells are drawn, whatever the size of the tile set.
            for (int r = 0; r < rows; ++r)
                for (int k = 0; k < columns; ++k) {
                    const int64_t i = int64_t(r) * columns + k + first;
                    if (i < count) tiles_.DrawTile(unsigned(i), hDrawTiles, k * tw, r * th, zoom_, 0);
                }
            if (curTile >= 0 && columns > 0) {
                const uint64_t d = uint64_t(int64_t(curTile) - first);
                if (d < uint64_t(rows) * uint64_t(columns)) {
                    const int x = int(d % uint64_t(columns)) * tw, y = int(d / uint64_t(columns)) * th;
                    DrawRectSelect(hDrawTiles, x, y, x + tw - 1, y + th - 1);
                }
            }
            break;
        }
        default: break;
    }
}

void TilePane::DrawRectSelect(Surface& dc, int x1, int y1, int x2, int y2) const {
    const uint32_t colour = FromColorRef(config_.color);
    // The line under the dots: black under a light colour, white under a dark one, so either
    // the dots or the gaps between them stand out from the tile.
    const int luma = (299 * int((colour >> 16) & 0xFF) + 587 * int((colour >> 8) & 0xFF) + 114 * int(colour & 0xFF)) / 1000;
    const uint32_t under = luma >= 128 ? Rgb(0, 0, 0) : Rgb(255, 255, 255);
    dc.HLine(x1, x2 + 1, y1, under);
    dc.HLine(x1, x2 + 1, y2, under);
    dc.VLine(x1, y1, y2 + 1, under);
    dc.VLine(x2, y1, y2 + 1, under);
    // Four pen strokes, each leaving out its end point, which the next one starts on.
    dc.DottedHLine(x1, x2, y1, colour);
    dc.DottedVLine(x2, y1, y2, colour);
    dc.DottedHLine(x2, x1, y2, colour);
    dc.DottedVLine(x1, y2, y1, colour);
}

bool TilePane::InsideTiles(int x, int y) const { return project_.IsOpen() && PaneRect().Contains(x, y); }

int TilePane::TileUnder(int x, int y) const {
    if (!project_.IsOpen() || host_.CurrentTabTile() != kTiles || !InsideTiles(x, y)) return -1;
    const Rect pane = PaneRect();
    const int px = x - pane.left, py = y - pane.top;
    const int tw = CellWidth(), th = CellHeight();
    const int columns = Columns(), rows = Rows();
    // The uncovered strip right of the last column and below the last row.
    if (px >= columns * tw || py >= rows * th) return -1;
    const int64_t i = int64_t(py / th) * columns + px / tw + host_.GetScrollTile();
    return i < project_.tileHeader.count ? int(i) : -1;
}

bool TilePane::SelectTile(int x, int y) {
    if (curMode == kModeDelete) return false;
    const int i = TileUnder(x, y);
    if (i < 0) return false;
    InitDrawTilesEdit(i);
    return true;
}

bool TilePane::PopUpTiles(int x, int y) {
    if (!project_.IsOpen()) return false;
    PopupMenu menu;
    switch (host_.CurrentTabTile()) {
        case kTiles: menu = TilePopup(); break;
        case kSprites: menu = SpritePopup(); break;
        case kGroups: menu = GroupPopup(project_.groupHeader.count > 0); break;
        default: return false;
    }
    const int chosen = port_.TrackPopupMenu(menu, {x, y});
    // A greyed item can't be chosen.
    for (const PopupItem& item : menu.items)
        if (chosen != 0 && item.id == chosen && item.enabled) {
            host_.RunTileCommand(chosen);
            break;
        }
    return true;
}

int TilePane::GetCurTile() const {
    switch (host_.CurrentTabTile()) {
        case kTiles: return curTile;
        case kSprites: return curSpr;
        case kGroups: return curGroup;
        default: return -1;
    }
}

void TilePane::InitDrawTilesEdit(int index) {
    int32_t* current = nullptr;
    int count = 0;
    switch (host_.CurrentTabTile()) {
        case kTiles: current = &curTile, count = project_.tileHeader.count; break;
        case kSprites: current = &curSpr, count = project_.objectHeader.count; break;
        case kGroups: current = &curGroup, count = project_.groupHeader.count; break;
        default: break;
    }
    if (current && index != *current && index >= 0 && index < count) *current = index;
    prop_.SetUpDown(index);
    prop_.UpdatePropTile(index);
    ShowTiles();
}

void TilePane::SetEditMode(uint8_t mode) {
    curMode = project_.IsOpen() ? mode : uint8_t(kModeNone);
    port_.SetButtonPushed(kButtonInfo, curMode == kModeInfo);
    port_.SetButtonPushed(kButtonEdit, curMode == kModeEdit);
    port_.SetButtonPushed(kButtonDelete, curMode == kModeDelete);
    if (curMode == kModeDelete) InitDrawTilesEdit(0);
}

}  // namespace qnm
