#pragma once
// What a click or a drag on the map does to the project, by the editing state: putting down and
// erasing tiles, objects and group cells, stamping groups, and picking a tile. Every change goes
// through MapEdits, which records it and publishes it on the change feed; a pick only says which
// item is to become current, and the editor makes it so.

#include <cstdint>
#include <optional>

#include "document/history/history.h"
#include "document/history/map_edits.h"
#include "document/model/project.h"
#include "editing/editing_state.h"
#include "mapview/map_view.h"
#include "platform/surface.h"

namespace qnm {

class MapEditor {
public:
    // Everything passed in outlives the editor; the view tells the shown extent.
    MapEditor(Project& project, History& history, const EditingState& state, const MapView& view);

    // What a step did: whether it edited or picked, and the item a pick makes current.
    struct Result {
        bool acted = false;
        std::optional<int> picked;
        // On the value tabs, the value a pick took.
        std::optional<uint32_t> pickedValue;
    };

    // A click on cell (of the shown extent; it may lie beyond it) by the tile-pane tab, the map
    // tab and the mode: paints or erases a tile, a group cell or a sprite, stamps a group, or in
    // mode "Info" picks the tile there. On the Flags and Specials tabs, whatever the pane shows,
    // Edit puts the current value into the cell's word, Delete 0, and Info picks the word.
    Result Click(Point cell);
    // A drag step from the gesture's last cell to cell while the brush paints cell by cell
    // (Paints()): every cell on the straight line between them gets the brush, each once and
    // through the same door as a click; from is painted already.
    Result DragTo(Point from, Point cell);
    // Whether a click paints or erases cell by cell under the present state (picks and stamps
    // act where the pointer is, so a drag repeats them as clicks).
    bool Paints() const { return Brush().target != Target::None; }
    // A Ctrl+click on cell: the tile there (of the shown layers on the map, or of the edited
    // group) is picked, while the tile pane shows the tiles; on the value tabs, the value.
    Result Pick(Point cell);

private:
    enum class Target { None, MapTile, GroupCell, Sprite, Value };
    // What a click paints or erases cell by cell under the present tabs and mode; a click that
    // picks, stamps or does nothing has none.
    struct PaintBrush {
        Target target = Target::None;
        Layer layer = Layer::FieldB;
        int group = -1;
        uint16_t value = 0;
        uint8_t attr = 0;  // flips and priority
        ValueWord word = ValueWord::Flags;
        uint32_t wordValue = 0;  // what Target::Value puts into the word
    };
    PaintBrush Brush() const;
    bool InExtent(Point cell) const;
    // Puts the brush on one cell of the extent through its door; true when the cell is in the
    // extent (also when it held the brush already and nothing changed).
    bool PaintCell(const PaintBrush& brush, int64_t column, int64_t row);
    Result PaintAt(Point cell);
    Result PickMapTile(Point cell) const;
    Result PickGroupTile(Point cell) const;
    Result PickValue(Point cell) const;
    Result Stamp(Point cell);

    Project& project_;
    const EditingState& state_;
    const MapView& view_;
    MapEdits edits_;
};

}  // namespace qnm
