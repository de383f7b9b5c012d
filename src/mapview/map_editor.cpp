/*
 * Turns clicks, drag steps and picks on map cells into project edits or picked items, reading the
 * shared editing state afresh on each call. Click and Pick choose a handler from the map tab, pane
 * tab and mode. Painting passes through Brush, which reduces that state to one target and value,
 * and PaintCell, which hands it to the matching MapEdits call. A default Result means the step did
 * nothing; a pick leaves it to the caller to make the item current.
 */
#include "mapview/map_editor.h"

#include <cstdlib>

namespace qnm {

MapEditor::MapEditor(Project& project, History& history, const EditingState& state, const MapView& view)
    : project_(project), state_(state), view_(view), edits_(project, history) {}

// The far sides are exclusive: an extent of 4 x 3 holds (3, 2) but not (4, 2), and one of 0 x 0
// holds no cell. Callers test this before casting coordinates to unsigned, where -1 would become a
// huge index.
bool MapEditor::InExtent(Point cell) const {
    const Point e = view_.Extent();
    return cell.x >= 0 && cell.y >= 0 && cell.x < e.x && cell.y < e.y;
}

namespace {
// Every tab but Specials gives Flags, so callers check ShowsValues first.
ValueWord WordOf(MapTab tab) { return tab == MapTab::Specials ? ValueWord::Specials : ValueWord::Flags; }
}  // namespace

MapEditor::Result MapEditor::PickValue(Point cell) const {
    if (!ShowsValues(state_.mapTab) || !InExtent(cell)) return {};
    Result r;
    r.acted = true;
    r.pickedValue = ValueIn(project_.Cell(uint32_t(cell.x), uint32_t(cell.y)), WordOf(state_.mapTab));
    return r;
}

MapEditor::Result MapEditor::Pick(Point cell) {
    if (!project_.IsOpen()) return {};
    // Comes before the pane test because values can be picked whatever the pane shows.
    if (ShowsValues(state_.mapTab)) return PickValue(cell);
    if (state_.paneTab != PaneTab::Tiles) return {};
    if (ShowsTileLayers(state_.mapTab)) return PickMapTile(cell);
    if (state_.mapTab == MapTab::GroupEdit) return PickGroupTile(cell);
    return {};
}

MapEditor::Result MapEditor::PickMapTile(Point cell) const {
    const MapTab tab = state_.mapTab;
    if (!ShowsTileLayers(tab) || !InExtent(cell)) return {};
    const MapCell& c = project_.Cell(uint32_t(cell.x), uint32_t(cell.y));
    int value = 0;
    // Field A wins unless it is empty: A 5 over B 37 picks 5, A 0 over B 37 picks 37. Two empty
    // layers still count as a pick, of tile 0.
    if (tab == MapTab::Combined) value = c.fieldA != 0 ? c.fieldA : c.fieldB;
    else value = tab == MapTab::FieldB ? c.fieldB : c.fieldA;
    return {true, value, std::nullopt};
}

MapEditor::Result MapEditor::PickGroupTile(Point cell) const {
    const int g = state_.editedGroup;
    if (g < 0 || state_.mapTab != MapTab::GroupEdit) return {};
    const std::optional<size_t> first = project_.FirstGroupCell(unsigned(g));
    if (!first || !InExtent(cell)) return {};
    const size_t width = project_.groupData[size_t(g)].width;
    // Group cells are stored row by row: in a group 4 wide, cell (2, 1) is the first cell plus 6.
    return {true, project_.groupSubData[*first + size_t(cell.x) + size_t(cell.y) * width].tile, std::nullopt};
}

MapEditor::Result MapEditor::Click(Point cell) {
    if (!project_.IsOpen()) return {};
    const MapTab tab = state_.mapTab;
    if (ShowsValues(tab)) return state_.mode == EditMode::Info ? PickValue(cell) : PaintAt(cell);
    switch (state_.paneTab) {
        case PaneTab::Tiles:
            if (tab == MapTab::GroupEdit) {
                if (state_.editedGroup < 0) return {};
                return state_.mode == EditMode::Info ? PickGroupTile(cell) : PaintAt(cell);
            }
            // Combined names no single layer to paint, so a plain click does nothing there, while
            // Pick accepts it.
            if (tab != MapTab::FieldB && tab != MapTab::FieldA) return {};
            return state_.mode == EditMode::Info ? PickMapTile(cell) : PaintAt(cell);
        // In Info mode this does nothing, as Brush then has no target.
        case PaneTab::Sprites: return PaintAt(cell);
        case PaneTab::Groups: return Stamp(cell);
        case PaneTab::Values: break;
    }
    return {};
}

MapEditor::Result MapEditor::DragTo(Point from, Point to) {
    const PaintBrush brush = Brush();
    if (brush.target == Target::None) return Click(to);
    // The loop below would run zero times here, so the cell is painted directly and the step still
    // counts as acted.
    if (from == to) return {PaintCell(brush, to.x, to.y), std::nullopt, std::nullopt};
    // The cells of the straight line from the last cell to this one (Bresenham); the last
    // cell was painted by the step before.
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and error starts at 2; the loop paints (1, 0), (2,
    // 1) and (3, 1).
    int error = dx + dy, x0 = from.x, y0 = from.y;
    bool done = false;
    while (x0 != to.x || y0 != to.y) {
        // Both tests use this one value, so a step can move in x and y together.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
        // PaintCell stands left of the ||, or the first success would keep the remaining cells
        // from being painted.
        done = PaintCell(brush, x0, y0) || done;
    }
    return {done, std::nullopt, std::nullopt};
}

MapEditor::PaintBrush MapEditor::Brush() const {
    PaintBrush brush;
    const EditMode mode = state_.mode;
    if (mode != EditMode::Edit && mode != EditMode::Delete) return brush;
    if (ShowsValues(state_.mapTab)) {
        brush.target = Target::Value;
        brush.word = WordOf(state_.mapTab);
        brush.wordValue = mode == EditMode::Edit ? state_.currentValue : 0;
        return brush;
    }
    // Delete paints item 0 and so needs no selection.
    const int value = mode == EditMode::Edit ? state_.CurrentItem() : 0;
    // Nothing selected puts down nothing.
    if (value < 0 || value > 0xFFFF) return brush;
    brush.value = uint16_t(value);
    // The empty tile carries no flips or priority.
    brush.attr = value == 0 ? 0 : state_.PaintAttr();
    const MapTab tab = state_.mapTab;
    // Pairs of pane and map tab not matched here leave the target None, which makes Paints false.
    switch (state_.paneTab) {
        case PaneTab::Tiles:
            if (tab == MapTab::GroupEdit && state_.editedGroup >= 0) {
                brush.target = Target::GroupCell;
                brush.group = state_.editedGroup;
            } else if (tab == MapTab::FieldB || tab == MapTab::FieldA) {
                brush.target = Target::MapTile;
                brush.layer = tab == MapTab::FieldB ? Layer::FieldB : Layer::FieldA;
            }
            break;
        case PaneTab::Sprites:
            if (tab == MapTab::Sprites) brush.target = Target::Sprite;
            break;
        case PaneTab::Groups:
        case PaneTab::Values: break;
    }
    return brush;
}

bool MapEditor::PaintCell(const PaintBrush& brush, int64_t column, int64_t row) {
    // A cell that already holds the brush comes back unchanged: it counts as painted, but
    // nothing is published, so nothing is redrawn (a drag inside one cell repaints nothing).
    switch (brush.target) {
        case Target::MapTile:
            edits_.PutTile(column, row, brush.layer, brush.value, brush.attr);
            return project_.InMap(column, row);
        case Target::GroupCell: {
            const size_t g = size_t(brush.group);
            edits_.SetGroupCell(unsigned(brush.group), column, row, brush.value, brush.attr);
            // Brush sets this target only for a group of 0 or more, so the cast cannot wrap; the
            // size test must precede the indexing.
            return g < project_.groupData.size() && column >= 0 && row >= 0 && column < project_.groupData[g].width &&
                   row < project_.groupData[g].height;
        }
        case Target::Sprite:
            edits_.PutSprite(column, row, brush.value);
            return project_.InMap(column, row);
        case Target::Value:
            edits_.PutValue(column, row, brush.word, brush.wordValue);
            return project_.InMap(column, row);
        case Target::None: break;
    }
    return false;
}

MapEditor::Result MapEditor::PaintAt(Point cell) {
    const PaintBrush brush = Brush();
    if (brush.target == Target::None || !InExtent(cell)) return {};
    return {PaintCell(brush, cell.x, cell.y), std::nullopt, std::nullopt};
}

MapEditor::Result MapEditor::Stamp(Point cell) {
    const MapTab tab = state_.mapTab;
    if ((tab != MapTab::FieldB && tab != MapTab::FieldA) || state_.mode != EditMode::Edit) return {};
    const int g = state_.currentGroup;
    // Only the clicked cell is tested against the extent; the group's other cells are left to
    // StampGroup.
    if (!InExtent(cell) || g < 0 || !project_.FirstGroupCell(unsigned(g))) return {};
    edits_.StampGroup(cell.x, cell.y, tab == MapTab::FieldB ? Layer::FieldB : Layer::FieldA, unsigned(g));
    return {true, std::nullopt, std::nullopt};
}

}  // namespace qnm
