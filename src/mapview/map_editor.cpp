#include "mapview/map_editor.h"

#include <cstdlib>

#include "platform/ids.h"

namespace qnm {

namespace {
constexpr int kTabAll = 0, kTabFieldB = 1, kTabFieldA = 2, kTabSprites = 3, kTabGroup = 4;
constexpr int kPaneTiles = 0, kPaneSprites = 1, kPaneGroups = 2;
constexpr int kModeInfo = 1, kModeEdit = 2, kModeDelete = 3;
}  // namespace

MapEditor::MapEditor(Project& project, History& history, Port& port, MapViewHost& host, MapView& view)
    : project_(project), port_(port), host_(host), view_(view), edits_(project, history) {}

bool MapEditor::InsideMap(int x, int y) const {
    return project_.IsOpen() && port_.Control(kDrawMap).rect.Contains(x, y);
}

MapEditor::CellHit MapEditor::CellUnder(int x, int y) const {
    const Rect view = port_.Control(kDrawMap).rect;
    const int cw = view_.ScreenCellWidth(), ch = view_.ScreenCellHeight();
    const int64_t vx = int64_t(x) - view.left, vy = int64_t(y) - view.top;
    if (cw <= 0 || ch <= 0 || vx < 0 || vy < 0) return {};
    CellHit hit;
    hit.column = vx / cw + host_.GetScrollMapH();
    hit.row = vy / ch + host_.GetScrollMapV();
    const Point e = view_.Extent();
    hit.accepted = hit.column >= 0 && hit.row >= 0 && hit.column < e.x && hit.row < e.y;
    return hit;
}

uint8_t MapEditor::PutDownFlips() const { return uint8_t((bHFlip ? kFlipH : 0) | (bVFlip ? kFlipV : 0)); }

uint8_t MapEditor::PutDownAttr() const { return uint8_t(PutDownFlips() | (bPriority ? kPriority : 0)); }

uint8_t MapEditor::AttrBits(int value) const { return value == 0 ? 0 : PutDownAttr(); }

int MapEditor::SelectMap(int x, int y) {
    if (!project_.IsOpen() || host_.CurrentTabTile() != kPaneTiles || !InsideMap(x, y)) return 0;
    const int tab = host_.CurrentTabMap();
    if (tab == kTabAll || tab == kTabFieldB || tab == kTabFieldA) return SelectMapTile(x, y);
    if (tab == kTabGroup) return SelectMapGroup(x, y);
    return 0;
}

int MapEditor::SelectMapTile(int x, int y) {
    const int tab = host_.CurrentTabMap();
    if (tab != kTabAll && tab != kTabFieldB && tab != kTabFieldA) return 0;
    const CellHit hit = CellUnder(x, y);
    if (!hit.accepted) return 0;
    const MapCell& c = project_.Cell(uint32_t(hit.column), uint32_t(hit.row));
    int value = 0;
    if (tab == kTabAll) value = c.fieldA != 0 ? c.fieldA : c.fieldB;
    else value = tab == kTabFieldB ? c.fieldB : c.fieldA;
    host_.InitDrawTilesEdit(value);
    return 1;
}

int MapEditor::SelectMapGroup(int x, int y) {
    const int g = host_.Get_EditGroup();
    if (g < 0 || host_.CurrentTabMap() != kTabGroup) return 0;
    const std::optional<size_t> first = project_.GetDataPtrGroup(unsigned(g));
    if (!first) return 0;
    const CellHit hit = CellUnder(x, y);
    if (!hit.accepted) return 0;
    const size_t width = project_.groupData[size_t(g)].width;
    host_.InitDrawTilesEdit(project_.groupSubData[*first + size_t(hit.column) + size_t(hit.row) * width].tile);
    return 1;
}

int MapEditor::EditMap(int x, int y) {
    if (!project_.IsOpen() || !InsideMap(x, y)) return 0;
    const CellHit hit = CellUnder(x, y);
    dragFrom_ = Point{int(hit.column), int(hit.row)};
    switch (host_.CurrentTabTile()) {
        case kPaneTiles: return EditMapTile(x, y);
        case kPaneSprites: return EditMapSprite(x, y);
        case kPaneGroups: return EditMapGroup(x, y);
        default: return 0;
    }
}

int MapEditor::DragMap(int x, int y) {
    if (!project_.IsOpen() || !InsideMap(x, y)) {
        EndDrag();
        return 0;
    }
    const Brush brush = PaintBrush();
    // Picks and stamps act where the pointer is, as a click does.
    if (brush.target == Brush::Target::None || !dragFrom_) return EditMap(x, y);
    const CellHit hit = CellUnder(x, y);
    const Point from = *dragFrom_, to{int(hit.column), int(hit.row)};
    dragFrom_ = to;
    if (from == to) return PaintCell(brush, to.x, to.y);
    // The cells of the straight line from the last cell to this one (Bresenham); the last
    // cell was painted by the step before.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy, x0 = from.x, y0 = from.y, done = 0;
    while (x0 != to.x || y0 != to.y) {
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
        done |= PaintCell(brush, x0, y0);
    }
    return done;
}

MapEditor::Brush MapEditor::PaintBrush() const {
    Brush brush;
    const int mode = host_.GetEditMode();
    if (mode != kModeEdit && mode != kModeDelete) return brush;
    const int value = mode == kModeEdit ? host_.GetCurTile() : 0;
    // Nothing selected puts down nothing.
    if (value < 0 || value > 0xFFFF) return brush;
    brush.value = uint16_t(value);
    brush.attr = AttrBits(value);
    const int tab = host_.CurrentTabMap();
    switch (host_.CurrentTabTile()) {
        case kPaneTiles:
            if (tab == kTabGroup && host_.Get_EditGroup() >= 0) {
                brush.target = Brush::Target::GroupCell;
                brush.group = host_.Get_EditGroup();
            } else if (tab == kTabFieldB || tab == kTabFieldA) {
                brush.target = Brush::Target::MapTile;
                brush.layer = tab == kTabFieldB ? Layer::FieldB : Layer::FieldA;
            }
            break;
        case kPaneSprites:
            if (tab == kTabSprites) brush.target = Brush::Target::Sprite;
            break;
        default: break;
    }
    return brush;
}

int MapEditor::PaintCell(const Brush& brush, int64_t column, int64_t row) {
    Rect changed;
    bool inside = false;
    switch (brush.target) {
        case Brush::Target::MapTile:
            inside = project_.InMap(column, row);
            changed = edits_.PutTile(column, row, brush.layer, brush.value, brush.attr);
            break;
        case Brush::Target::GroupCell: {
            const size_t g = size_t(brush.group);
            inside = g < project_.groupData.size() && column >= 0 && row >= 0 &&
                     column < project_.groupData[g].width && row < project_.groupData[g].height;
            changed = edits_.SetGroupCell(unsigned(brush.group), column, row, brush.value, brush.attr);
            break;
        }
        case Brush::Target::Sprite:
            inside = project_.InMap(column, row);
            changed = edits_.PutSprite(column, row, brush.value);
            break;
        case Brush::Target::None: break;
    }
    // A cell that already held the brush comes back unchanged: it counts as painted, but there
    // is nothing to redraw (a drag inside one cell repaints nothing on each move).
    view_.RedrawCells(changed, 1);
    return inside ? 1 : 0;
}

// A plain click that paints or erases: the brush on the cell under the point.
int MapEditor::PaintAt(int x, int y) {
    const Brush brush = PaintBrush();
    const CellHit hit = CellUnder(x, y);
    if (brush.target == Brush::Target::None || !hit.accepted) return 0;
    return PaintCell(brush, hit.column, hit.row);
}

int MapEditor::EditMapTile(int x, int y) {
    const int tab = host_.CurrentTabMap();
    if (tab == kTabGroup) return EditGroupTile(x, y);
    if (tab != kTabFieldB && tab != kTabFieldA) return 0;
    if (host_.GetEditMode() == kModeInfo) return SelectMapTile(x, y);
    return PaintAt(x, y);
}

int MapEditor::EditGroupTile(int x, int y) {
    if (host_.Get_EditGroup() < 0 || host_.CurrentTabMap() != kTabGroup) return 0;
    if (host_.GetEditMode() == kModeInfo) return SelectMapGroup(x, y);
    return PaintAt(x, y);
}

int MapEditor::EditMapSprite(int x, int y) { return PaintAt(x, y); }

int MapEditor::EditMapGroup(int x, int y) {
    const int tab = host_.CurrentTabMap();
    if ((tab != kTabFieldB && tab != kTabFieldA) || host_.GetEditMode() != kModeEdit) return 0;
    const int g = host_.GetCurTile();
    const CellHit hit = CellUnder(x, y);
    if (!hit.accepted || g < 0 || !project_.GetDataPtrGroup(unsigned(g))) return 0;
    const Rect changed = edits_.StampGroup(hit.column, hit.row, tab == kTabFieldB ? Layer::FieldB : Layer::FieldA,
                                           unsigned(g));
    view_.RedrawCells(changed, 1);
    return 1;
}

int MapEditor::PopUpMap(int x, int y) {
    if (!project_.IsOpen()) return 0;
    const bool group = host_.CurrentTabMap() > kTabSprites;
    PopupMenu menu{"MAP",
                   {{kCmdMapInfo, "Map Info", !group, false},
                    {kCmdResizeMap, "Resize Map", !group, false},
                    {kCmdExportMapBitmap, "Export current field(s) Bitmap", !group, false},
                    {kCmdShowGrid, "Show grid", true, view_.bGrid != 0},
                    {kCmdZoom, "Zoom x2", true, view_.Zoom() != 1},
                    {kCmdExportBinary, "Export Binary", !group, false}}};
    const int chosen = port_.TrackPopupMenu(menu, {x, y});
    if (chosen != 0) host_.RunMapCommand(chosen);
    return 1;
}

void MapEditor::Toggle_Zoom() { SetZoomLevel(view_.Zoom() == 1 ? 2 : 1); }

void MapEditor::SetZoomLevel(int level) {
    view_.SetZoom(level);
    port_.CheckMenuItem(kCmdZoom, view_.Zoom() != 1);
}

void MapEditor::Toggle_Grid() {
    view_.bGrid = ~view_.bGrid;
    port_.CheckMenuItem(kCmdShowGrid, view_.bGrid != 0);
    view_.RedrawMap(1);
}

void MapEditor::Toggle_VFlip() {
    bVFlip = ~bVFlip;
    port_.CheckMenuItem(kCmdVerticalFlip, bVFlip != 0);
}

void MapEditor::Toggle_HFlip() {
    bHFlip = ~bHFlip;
    port_.CheckMenuItem(kCmdHorizontalFlip, bHFlip != 0);
}

void MapEditor::Toggle_Priority() {
    bPriority = ~bPriority;
    port_.CheckMenuItem(kCmdPriority, bPriority != 0);
}

void MapEditor::Toggle_ShowPriority() {
    view_.bShowPriority = ~view_.bShowPriority;
    port_.CheckMenuItem(kCmdShowPriority, view_.bShowPriority != 0);
    view_.RedrawMap(1);
}

}  // namespace qnm
