// The Editor's region verbs: the selection and its gestures, the clipboard, the floating
// paste, and the Edit and Tools commands that act on many cells at once.

#include <algorithm>

#include "document/dialogs/replace_tile_dialog.h"
#include "document/io/region_format.h"
#include "document/operations/region_cells.h"
#include "export/region_picture.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"
#include "shell/editor.h"

namespace qnm {
namespace {

// Runs the editor's work on sets of cells: selecting them, copying and pasting, filling, flipping,
// replacing tiles and making groups. The shown map tab decides what a verb acts on, either a tile
// or sprite layer or a value word, and cell writes go through regionEdits_ or valueEdits_
// accordingly. Commands enter through RunRegionCommand, while pointer work comes in through
// SelectStep, EndSelectGesture, FillAt and PlaceFloat. They share the selection, the floating
// paste and the brush's preview in state_, and report what they altered through Changed or
// SelectionChanged. A paste floats from StartPaste until PlaceFloat writes it or CancelPaste drops
// it.
constexpr const char* kChooseField = "Choose Field B or Field A";

// The rectangle of cells from a to b, both included.
Rect Spanning(Point a, Point b) {
    // The right and bottom edges lie one past the last cell, hence the + 1. From (5,2) and (3,4)
    // it gives 3, 2, 6, 5, which is three cells each way; a equal to b gives a single cell. The
    // corners may come in any order, so a drag can go up or left.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1};
}

}  // namespace

// Empty on the two value tabs, which ShownWord covers, and on the group tab, where both are empty.
// Callers test the two together to learn whether there are map cells to work on, and dereference
// this one only after ruling out the word.
std::optional<RegionLayer> Editor::ShownLayer() const {
    switch (state_.mapTab) {
        case MapTab::Combined: return RegionLayer::All;
        case MapTab::FieldB: return RegionLayer::FieldB;
        case MapTab::FieldA: return RegionLayer::FieldA;
        case MapTab::Sprites: return RegionLayer::Sprites;
        case MapTab::Flags:
        case MapTab::Specials:
        case MapTab::GroupEdit: break;
    }
    return std::nullopt;
}

// At most one of ShownWord and ShownLayer holds a value for a given tab, so code that finds a word
// here can leave the layer aside.
std::optional<ValueWord> Editor::ShownWord() const {
    if (state_.mapTab == MapTab::Flags) return ValueWord::Flags;
    if (state_.mapTab == MapTab::Specials) return ValueWord::Specials;
    return std::nullopt;
}

// A value tab takes value regions and nothing else; on a layer tab the region judges the layer
// itself. On the group tab there is neither word nor layer, so nothing fits.
bool Editor::FitsShownTab(const Region& region) const {
    if (ShownWord()) return region.kind == RegionKind::Values;
    const std::optional<RegionLayer> layer = ShownLayer();
    return layer && region.FitsLayer(*layer);
}

// Not a plain query: on the combined, sprite and value tabs it also shows the message asking for a
// field. Call it when a command runs, not to decide whether a menu item is enabled. On the group
// tab it returns empty without a message.
std::optional<RegionLayer> Editor::TileLayer() {
    const std::optional<RegionLayer> layer = ShownLayer();
    if (layer == RegionLayer::FieldB || layer == RegionLayer::FieldA) return layer;
    if (layer || ShownWord()) ShowError(port_, kChooseField);
    return std::nullopt;
}

// Brings the region state in line with a change to the project. Edits that neither open nor resize
// a map only mark the preview stale; the selection, the anchor and a floating paste live on.
void Editor::FollowStoresForRegions(const Change& c) {
    // The brush's preview may show a group or a library that changed: it is made again.
    if (c.TouchesStores()) previewStale_ = true;
    if (!c.opened && !c.resized) return;
    state_.preview.reset();
    const MapGrid& map = project.mapData;
    // The set must have the map's size. Opening starts with an empty one, while a resize carries
    // the old selection over to the new dimensions.
    state_.selection = c.opened ? CellSet(map.Width(), map.Height()) : state_.selection.Resized(map.Width(), map.Height());
    if (c.opened) {
        state_.selectAnchor.reset();
        // -1 stands for no picked tile, which makes ReplaceTileDialog start from the current tile
        // instead.
        state_.lastPickedTile = -1;
    }
    state_.floating.reset();
    // Closed without EndSelectGesture, because the gesture's saved selection has the old map's
    // size. The next SelectStep then opens a new gesture with a fresh anchor.
    selectGesture_.open = false;
}

// --- the selection ---

void Editor::SelectCells(const Rect& cells, SelectOp op) {
    if (!project.IsOpen()) return;
    // Kept for the comparison at the end, so that selecting the same cells again announces
    // nothing.
    const CellSet before = state_.selection;
    // Replace is Add on an emptied set; Subtract is the one operation that clears the rectangle.
    if (op == SelectOp::Replace) state_.selection.Clear();
    state_.selection.SetRect(cells, op != SelectOp::Subtract);
    if (!(before == state_.selection)) SelectionChanged();
}

// The first call of a gesture only records where and how it began; the selection stays as it was
// until the pointer reaches another cell. Later calls use the operation stored at the start, so
// the op passed with them has no effect.
void Editor::SelectStep(Point cell, SelectOp op) {
    SelectGesture& g = selectGesture_;
    if (!g.open) {
        g.open = true;
        g.anchor = cell;
        g.op = op;
        g.moved = false;
        // Read before anything changes: EndSelectGesture needs it to tell a plain click on a
        // selected cell, which keeps the selection, from one outside, which clears it.
        g.anchorSelected = state_.selection.Contains(cell.x, cell.y);
        // Replace never reads the saved set, so the copy is spared.
        g.before = op == SelectOp::Replace ? CellSet() : state_.selection;
        // Outlives the gesture: Select Same Tile starts from this cell later. A press outside the
        // map leaves the earlier anchor in place.
        if (project.InMap(cell.x, cell.y)) state_.selectAnchor = cell;
        return;
    }
    // Staying on the first cell is still a click. Once the drag has moved, coming back to the
    // anchor counts as a step and selects that one cell.
    if (!g.moved && cell == g.anchor) return;
    g.moved = true;
    // Each step starts again from the selection as it was at the press, not from the last step's
    // result. A drag that shrinks from five cells to three thus gives the other two back their
    // earlier state.
    CellSet next = g.op == SelectOp::Replace ? CellSet(project.mapData.Width(), project.mapData.Height()) : g.before;
    next.SetRect(Spanning(g.anchor, cell), g.op != SelectOp::Subtract);
    if (next == state_.selection) return;
    state_.selection = std::move(next);
    SelectionChanged();
}

// Ends the gesture and, if it never left its first cell, carries it out as a click. A drag needs
// no more here, since SelectStep already applied its last rectangle. Calling it with no gesture
// open does nothing.
void Editor::EndSelectGesture() {
    SelectGesture& g = selectGesture_;
    if (!g.open) return;
    g.open = false;
    g.before = CellSet();
    if (g.moved) return;
    // A click: a plain one on a cell that is not selected clears the selection; with Shift or
    // Ctrl it adds or takes out that cell.
    const CellSet before = state_.selection;
    // Uses the operation from the press, so letting go of Shift or Ctrl before the button does not
    // alter the click.
    switch (g.op) {
        case SelectOp::Replace:
            if (!g.anchorSelected) state_.selection.Clear();
            break;
        case SelectOp::Add: state_.selection.Set(g.anchor.x, g.anchor.y, true); break;
        case SelectOp::Subtract: state_.selection.Set(g.anchor.x, g.anchor.y, false); break;
    }
    if (!(before == state_.selection)) SelectionChanged();
}

// Selects the cells that hold what the given cell holds, replacing the selection. True means the
// search was made, even when it found the selection already in place; false means there was no
// cell or no single layer to compare.
bool Editor::SelectSame(Point cell, bool contiguous, bool flips) {
    if (const std::optional<ValueWord> word = ShownWord(); word && project.IsOpen()) {
        // The cells holding the same number; values have no flips.
        if (!project.InMap(cell.x, cell.y)) return false;
        const uint32_t value = ValueIn(project.Cell(uint32_t(cell.x), uint32_t(cell.y)), *word);
        // With contiguous set, the cell is passed as the place to spread from; without it, no
        // start is given and matches count wherever they are.
        CellSet same = CellsHoldingValue(project, *word, value, contiguous ? std::optional<Point>(cell) : std::nullopt);
        if (!(same == state_.selection)) {
            state_.selection = std::move(same);
            SelectionChanged();
        }
        return true;
    }
    const std::optional<RegionLayer> layer = ShownLayer();
    if (!project.IsOpen() || !layer) return false;
    // The combined tab stands for several layers at once, so a cell there has no single value to
    // match.
    if (*layer == RegionLayer::All) {
        ShowError(port_, kChooseField);
        return false;
    }
    if (!project.InMap(cell.x, cell.y)) return false;
    const LayerValue v = ValueOf(project.Cell(uint32_t(cell.x), uint32_t(cell.y)), *layer);
    // Only the two flip bits are compared, so cells that differ in priority still match. Without
    // flips no attribute is passed and the value alone decides.
    CellSet same = CellsHolding(project, *layer, v.value,
                                flips ? std::optional<uint8_t>(v.attr & (kFlipH | kFlipV)) : std::nullopt,
                                contiguous ? std::optional<Point>(cell) : std::nullopt);
    if (!(same == state_.selection)) {
        state_.selection = std::move(same);
        SelectionChanged();
    }
    return true;
}

// --- the clipboard ---

void Editor::CopySelection(bool cut) {
    const std::optional<RegionLayer> layer = ShownLayer();
    const std::optional<ValueWord> word = ShownWord();
    // Past this line exactly one of layer and word is set, which is what makes the dereferences
    // below valid.
    if (!project.IsOpen() || (!layer && !word) || state_.selection.Empty()) return;
    const std::optional<Region> region =
        word ? CopyValues(project, state_.selection, *word) : CopyRegion(project, state_.selection, *layer);
    if (!region) return;
    ClipboardContent content;
    content.cells = EncodeRegion(*region);
    // The cells and the picture are both taken before a cut empties the map; made afterwards, the
    // picture would show the erased cells.
    content.png = RegionPicturePng(mapView.Painter(), mapView.Scene(), state_.selection);
    clipboard().Put(std::move(content));
    // A cut on a value tab writes 0, as there is no empty value apart from it. The name goes along
    // with the edit, which keeps Cut distinct from Delete.
    if (cut && word) valueEdits_.Fill(state_.selection, *word, 0, "Cut");
    else if (cut) regionEdits_.Erase(state_.selection, *layer, "Cut");
    // Paste may be enabled now.
    Changed(kStateOptions);
}

// Reads the clipboard and returns a region only if it decodes, has cells and suits the shown tab,
// so callers need no further check of its kind. quiet drops the message about missing cells; a
// region of the wrong kind is reported either way.
std::optional<Region> Editor::ClipboardRegion(bool quiet) {
    const std::optional<std::vector<uint8_t>> bytes = clipboard().Cells();
    std::optional<Region> region = bytes ? DecodeRegion(*bytes) : std::nullopt;
    if (!region || region->Empty()) {
        if (!quiet) ShowError(port_, "The clipboard holds no cells");
        return std::nullopt;
    }
    if (!FitsShownTab(*region)) {
        ShowError(port_, Fmt("The clipboard holds %s", KindName(region->kind)));
        return std::nullopt;
    }
    return region;
}

// --- the floating paste ---

void Editor::StartPaste() {
    if (!project.IsOpen() || (!ShownLayer() && !ShownWord())) return;
    std::optional<Region> region = ClipboardRegion(false);
    if (!region) return;
    FloatingPaste paste;
    // The region is shared as const, so nobody changes it in place; MirrorFloat puts a new one in
    // its stead.
    paste.region = std::make_shared<const Region>(std::move(*region));
    // The value tabs' paste works from the region.
    if (const std::optional<RegionLayer> layer = ShownLayer()) paste.ready = MakeReadyPaste(paste.region, *layer);
    // The scroll position serves as the starting cell when the pointer is off the map, as it may
    // be when Paste is chosen from the menu.
    paste.at = state_.scroll;
    if (pointer_ && mapView.Contains(*pointer_)) paste.at = mapView.CellAt(*pointer_).AsPoint();
    state_.floating = std::move(paste);
    Changed(kStateFloat);
}

void Editor::FloatFollowsPointer() {
    if (!state_.floating || !pointer_ || !mapView.Contains(*pointer_)) return;
    const Point cell = mapView.CellAt(*pointer_).AsPoint();
    // Moves within one cell announce nothing, which saves a redraw for each small pointer move.
    if (cell == state_.floating->at) return;
    state_.floating->at = cell;
    Changed(kStateFloat);
}

void Editor::CancelPaste() {
    if (!state_.floating) return;
    state_.floating.reset();
    Changed(kStateFloat);
}

// Mirrors along one axis per call: true gives Mirrored(true, false), false gives Mirrored(false,
// true). Doing both takes two calls.
void Editor::MirrorFloat(bool horizontal) {
    if (!state_.floating) return;
    state_.floating->region = std::make_shared<const Region>(state_.floating->region->Mirrored(horizontal, !horizontal));
    const std::optional<RegionLayer> layer = ShownLayer();
    // The prepared paste was made from the unmirrored region, so it has to be made again together
    // with it; PlaceFloat hands both to the same edit. Value tabs have none.
    state_.floating->ready = layer ? MakeReadyPaste(state_.floating->region, *layer) : nullptr;
    Changed(kStateFloat);
}

// --- the brush's preview ---

std::shared_ptr<const Region> Editor::PreviewRegion() {
    // A button held paints (or picks) already, Ctrl makes a click pick, a floating paste is
    // what a click puts down.
    if (!project.IsOpen() || state_.mode != EditMode::Edit || state_.floating || InGesture() || pipetteKey_)
        return nullptr;
    const MapTab tab = state_.mapTab;
    const bool tileTab = tab == MapTab::FieldB || tab == MapTab::FieldA;
    const PaneTab pane = state_.paneTab;
    const int item = state_.CurrentItem();
    // The empty tile and the empty sprite erase: there is nothing to show.
    switch (pane) {
        case PaneTab::Tiles:
            // The upper bound matters as well as the lower: the current item can be past the end
            // while a library is shrinking, before FollowStep brings it back.
            if (!tileTab || item <= 0 || item >= int(project.tileHeader.count)) return nullptr;
            break;
        case PaneTab::Sprites:
            if (tab != MapTab::Sprites || item <= 0 || item >= project.objects.Count()) return nullptr;
            break;
        case PaneTab::Groups:
            // Group 0 is a real group, unlike tile 0 and sprite 0, so only negative numbers are
            // turned away. The same check makes the later dereference of FirstGroupCell valid.
            if (!tileTab || item < 0 || !project.FirstGroupCell(unsigned(item))) return nullptr;
            break;
        // A value shows as the number the cells hold: nothing floats over the value tabs.
        case PaneTab::Values: return nullptr;
    }
    // The flips and priority count only for tiles. For sprites and groups the attribute is fixed
    // at 0, so toggling a flip does not make their preview again.
    const PreviewMadeOf madeOf{pane, item, pane == PaneTab::Tiles ? state_.PaintAttr() : uint8_t(0)};
    // The pane, the item and the attribute identify a preview, but not the contents of the library
    // behind it; previewStale_ covers those.
    if (previewRegion_ && !previewStale_ && madeOf == previewMadeOf_) return previewRegion_;
    Region r;
    r.kind = pane == PaneTab::Sprites ? RegionKind::Sprites : RegionKind::Tiles;
    r.width = r.height = 1;
    const GroupRecord* group = pane == PaneTab::Groups ? &project.groupData[size_t(item)] : nullptr;
    if (group) {
        r.width = group->width;
        r.height = group->height;
    }
    r.mask = CellSet(r.width, r.height);
    r.cells.resize(size_t(r.width) * r.height);
    if (pane == PaneTab::Tiles) {
        r.cells[0].fieldB = uint16_t(item);
        r.cells[0].prop = madeOf.attr;
        r.mask.Set(0, 0, true);
    } else if (pane == PaneTab::Sprites) {
        r.cells[0].sprite = uint16_t(item);
        r.mask.Set(0, 0, true);
    } else {
        // The group's cells as a stamp writes them: its empty cells leave the map alone.
        const size_t first = *project.FirstGroupCell(unsigned(item));
        for (uint32_t y = 0; y < r.height; ++y)
            for (uint32_t x = 0; x < r.width; ++x) {
                // Group cells are stored row by row from the group's first cell. In a group 4
                // wide, x = 1 and y = 2 lie at first + 1 + 2 * 4, which is first + 9.
                const GroupCell& c = project.groupSubData[first + x + size_t(y) * r.width];
                if (c.tile == 0) continue;
                MapCell& cell = r.cells[x + size_t(y) * r.width];
                cell.fieldB = c.tile;
                cell.prop = uint8_t(c.attr);
                r.mask.Set(x, y, true);
            }
        // A group of nothing but empty cells would stamp nothing, so it has no preview. Leaving
        // here keeps the stale mark and the old key untouched.
        if (r.mask.Empty()) return nullptr;
    }
    previewStale_ = false;
    previewMadeOf_ = madeOf;
    // Made again the same: the one shown stays, so nothing is drawn again.
    if (!previewRegion_ || previewRegion_->kind != r.kind || previewRegion_->width != r.width ||
        previewRegion_->height != r.height || !(previewRegion_->mask == r.mask) || previewRegion_->cells != r.cells)
        previewRegion_ = std::make_shared<const Region>(std::move(r));
    return previewRegion_;
}

// Puts the preview under the pointer, or takes it away when there is no region or the pointer is
// on no accepted cell. It announces a change only when the region or the cell differs from what is
// shown.
void Editor::PreviewFollows() {
    std::shared_ptr<const Region> region = PreviewRegion();
    std::optional<Point> cell;
    if (region && pointer_ && mapView.Contains(*pointer_)) {
        const CellHit hit = mapView.CellAt(*pointer_);
        if (hit.accepted) cell = hit.AsPoint();
    }
    if (!cell) {
        if (!state_.preview) return;
        state_.preview.reset();
    } else {
        // Comparing pointers is enough, because PreviewRegion returns the same object as long as
        // the contents are equal.
        if (state_.preview && state_.preview->region == region && state_.preview->at == *cell) return;
        state_.preview = FloatingPaste{std::move(region), *cell};
    }
    Changed(kStateFloat);
}

void Editor::PlaceFloat(Point cell) {
    if (!state_.floating) return;
    // These copies keep the region and its prepared form alive after the reset below.
    const std::shared_ptr<const Region> region = state_.floating->region;
    const std::shared_ptr<const ReadyPaste> ready = state_.floating->ready;
    // The float ends before the paste is tried, so it is gone whether or not the cells are
    // written.
    state_.floating.reset();
    Changed(kStateFloat);
    // The region was matched to the tab when the paste began, and the tab shown now is the one
    // written to. Passing this test with no word shown also means ShownLayer holds a value below.
    if (!FitsShownTab(*region)) return;
    if (const std::optional<ValueWord> word = ShownWord()) {
        valueEdits_.Paste(*region, cell, *word);
        return;
    }
    const Pasted pasted = regionEdits_.Paste(*region, cell, *ShownLayer(), port_, ready.get());
    if (pasted.tilesAdded > 0) FollowAddedTiles();
}

// Pastes the clipboard straight at a cell, with no floating step. It returns false if there is
// nothing fitting to paste or the layer paste is refused; on a value tab it returns true once the
// paste was handed on.
bool Editor::PasteAt(Point cell, bool hflip, bool vflip) {
    if (!project.IsOpen() || (!ShownLayer() && !ShownWord())) return false;
    // A float still waiting is dropped, so that it can't be put down after this paste.
    CancelPaste();
    std::optional<Region> region = ClipboardRegion(false);
    if (!region) return false;
    if (hflip || vflip) region = region->Mirrored(hflip, vflip);
    if (const std::optional<ValueWord> word = ShownWord()) {
        valueEdits_.Paste(*region, cell, *word);
        // Menu commands get this call from Command; a paste made here does not pass through it.
        ShowPending();
        return true;
    }
    const Pasted pasted = regionEdits_.Paste(*region, cell, *ShownLayer(), port_);
    if (pasted.tilesAdded > 0) FollowAddedTiles();
    ShowPending();
    return !pasted.refused;
}

void Editor::FollowAddedTiles() {
    // The pane's range and the pop-up's follow the new tile count, as after a step.
    Change added;
    // FollowStep renews the tile pane's range only when tilesFrom is 0 or more, and 0 is the
    // lowest number that says so.
    added.tilesFrom = 0;
    FollowStep(added);
}

// --- fill ---

void Editor::FillAt(Point cell, bool selection) {
    if (const std::optional<ValueWord> word = ShownWord(); word && project.IsOpen()) {
        // The current value, whatever the pane shows.
        if (selection) {
            // Filling the selection ignores the cell, which may then lie anywhere.
            valueEdits_.Fill(state_.selection, *word, state_.currentValue);
            return;
        }
        if (!project.InMap(cell.x, cell.y)) return;
        // A flood started inside the selection stays within it; one started outside has no such
        // bound and may run into selected cells.
        const CellSet* within = state_.selection.Contains(cell.x, cell.y) ? &state_.selection : nullptr;
        valueEdits_.Fill(FloodValueCells(project, cell, *word, within), *word, state_.currentValue);
        return;
    }
    const std::optional<RegionLayer> layer = ShownLayer();
    if (!project.IsOpen() || !layer) return;
    if (*layer == RegionLayer::All) {
        ShowError(port_, kChooseField);
        return;
    }
    // The current item of the layer's library, with the brush's flips and priority on tiles.
    const int value = *layer == RegionLayer::Sprites ? state_.currentSprite : state_.currentTile;
    // With an empty library the current item is -1, and the value must fit the 16 bits it is cast
    // to below.
    if (value < 0 || value > 0xFFFF) return;
    // Sprites have no tile attributes, and the empty tile is written with none, so erased cells
    // don't keep the brush's flips or priority.
    const uint8_t attr = *layer == RegionLayer::Sprites || value == 0 ? 0 : state_.PaintAttr();
    if (selection) {
        regionEdits_.Fill(state_.selection, *layer, uint16_t(value), attr);
        return;
    }
    if (!project.InMap(cell.x, cell.y)) return;
    const CellSet* within = state_.selection.Contains(cell.x, cell.y) ? &state_.selection : nullptr;
    regionEdits_.Fill(FloodCells(project, cell, *layer, within), *layer, uint16_t(value), attr);
}

// --- the Tools items ---

void Editor::ReplaceTileDialog() {
    const std::optional<RegionLayer> layer = TileLayer();
    if (!layer) return;
    // The tile last picked from the map is the likelier one to be replaced; without one, both
    // numbers start as the current tile.
    const int from = state_.lastPickedTile >= 0 ? state_.lastPickedTile : state_.currentTile;
    qnm::ReplaceTileDialog dialog(from, state_.currentTile, project.tileHeader.count, port_,
                                  [this, layer](uint16_t a, uint16_t b) {
                                      // Looked up when the replacement is made, not when the
                                      // dialog opens. A null pointer stands for no limit, so an
                                      // empty selection means the layer is not narrowed down.
                                      const CellSet* within = state_.selection.Empty() ? nullptr : &state_.selection;
                                      regionEdits_.ReplaceTile(within, *layer, a, b);
                                  });
    port_.RunDialog(dialog);
}

void Editor::GroupFromSelection() {
    const std::optional<RegionLayer> layer = TileLayer();
    if (!layer || state_.selection.Empty()) return;
    const Rect box = state_.selection.Bounds();
    // The group's sides are stored in 16 bits: a width of 65536 would turn into 0 in the casts
    // below.
    if (box.Width() > UINT16_MAX || box.Height() > UINT16_MAX) {
        ShowWarning(port_, Fmt("Group can't be bigger than %ux%u", 65535u, 65535u));
        return;
    }
    std::vector<GroupCell> cells(size_t(box.Width()) * size_t(box.Height()));
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
            // The group is the full rectangle around the selection. Unselected cells inside it
            // keep their initial contents rather than the map's tile.
            if (!state_.selection.Contains(x, y)) continue;
            const LayerValue v = ValueOf(project.Cell(uint32_t(x), uint32_t(y)), *layer);
            // The index counts from the box's corner, not the map's. With the box at left 3, top 2
            // and 4 wide, cell (5,3) goes to 2 + 1 * 4 = 6.
            GroupCell& g = cells[size_t(x - box.left) + size_t(y - box.top) * size_t(box.Width())];
            g.tile = v.value;
            // An empty cell carries no attributes, so leftover flips or priority on the map don't
            // end up in the group.
            g.attr = v.value != 0 ? v.attr : 0;
        }
    switch (libraryEdits_.AppendGroup(uint16_t(box.Width()), uint16_t(box.Height()), std::move(cells))) {
        case GroupGrowth::RecordsFull: ShowError(port_, "Error n°8\nNot enought memory ?"); return;
        case GroupGrowth::CellsFull: ShowError(port_, "Error n°8\nNot enought sub memory ?"); return;
        case GroupGrowth::Done: break;
    }
    // The pane shows the new group.
    ShowPaneTab(PaneTab::Groups);
    // A new group is appended, so it has the last number. The pane is switched first because
    // SelectItem is given a number without its library.
    SelectItem(int(project.groupHeader.count) - 1);
}

// --- the commands ---

std::optional<bool> Editor::RegionCommandEnabled(int id) const {
    // The answer has three states: true, false, or empty for an id that is no region command.
    // CommandEnabled goes on to its own switch on empty, and RunRegionCommand uses the same answer
    // to claim an id.
    const bool onMap = project.IsOpen() && state_.mapTab != MapTab::GroupEdit;
    // The group tab hides the map, so a selection left there enables nothing until a map tab is
    // shown.
    const bool selected = onMap && !state_.selection.Empty();
    switch (id) {
        case kCmdCut:
        case kCmdCopy:
        case kCmdDelete:
        case kCmdSelectNone:
        case kCmdFlipHorizontally:
        case kCmdFlipVertically:
        case kCmdPriorityOn:
        case kCmdPriorityOff:
        case kCmdGroupFromSelection: return selected;
        case kCmdPaste: return onMap && clipboard().HoldsCells();
        case kCmdSelectAll:
        case kCmdInvertSelection:
        case kCmdSelectSameTile:
        case kCmdReplaceTile: return onMap;
        case kCmdContiguous:
        case kCmdMatchFlips: return true;
        case kCmdCancelPaste: return state_.floating.has_value();
        case kCmdSelectMode: return ModeEnabled(EditMode::Select);
        case kCmdFillMode: return ModeEnabled(EditMode::Fill);
        default: return std::nullopt;
    }
}

bool Editor::RunRegionCommand(int id) {
    // Asks only whether the id belongs here, not whether it is enabled. A new region command
    // therefore needs a case in RegionCommandEnabled as well, or it never gets past this line.
    if (!RegionCommandEnabled(id)) return false;
    // A command that works on the map's cells ends whatever the gesture was building.
    const std::optional<ValueWord> word = ShownWord();
    const bool onMap = project.IsOpen() && (ShownLayer() || word);
    switch (id) {
        case kCmdCopy: CopySelection(false); break;
        case kCmdCut: CopySelection(true); break;
        case kCmdDelete:
            if (onMap && word) valueEdits_.Fill(state_.selection, *word, 0, "Delete");
            else if (onMap) regionEdits_.Erase(state_.selection, *ShownLayer(), "Delete");
            break;
        case kCmdPaste: StartPaste(); break;
        case kCmdCancelPaste: CancelPaste(); break;
        case kCmdSelectAll:
            // The rectangle's far edges are exclusive, so a map of 40 by 30 cells is passed as 0,
            // 0, 40, 30.
            if (onMap) SelectCells({0, 0, int(project.mapData.Width()), int(project.mapData.Height())}, SelectOp::Replace);
            break;
        case kCmdSelectNone:
            if (!state_.selection.Empty()) {
                state_.selection.Clear();
                SelectionChanged();
            }
            break;
        case kCmdInvertSelection:
            if (onMap) {
                state_.selection.Invert();
                SelectionChanged();
            }
            break;
        case kCmdSelectSameTile: {
            if (!onMap) break;
            // The anchor survives a resize, so it may now lie outside a smaller map; the search
            // then falls back to the current item.
            if (state_.selectAnchor && project.InMap(state_.selectAnchor->x, state_.selectAnchor->y)) {
                SelectSame(*state_.selectAnchor, settings.selectContiguous, settings.selectMatchFlips);
                break;
            }
            // No cell was clicked: every cell holding the current item, wherever it is.
            if (word) {
                CellSet same = CellsHoldingValue(project, *word, state_.currentValue, std::nullopt);
                if (!(same == state_.selection)) {
                    state_.selection = std::move(same);
                    SelectionChanged();
                }
                break;
            }
            const std::optional<RegionLayer> layer = ShownLayer();
            // The layer is certain to be set: onMap holds and the value tabs were dealt with
            // above.
            if (*layer == RegionLayer::All) {
                ShowError(port_, kChooseField);
                break;
            }
            const int value = *layer == RegionLayer::Sprites ? state_.currentSprite : state_.currentTile;
            if (value < 0) break;
            // With no clicked cell to take flips from, the brush's own flips are the ones to
            // match.
            CellSet same = CellsHolding(project, *layer, uint16_t(value),
                                        settings.selectMatchFlips ? std::optional<uint8_t>(state_.PaintFlips()) : std::nullopt,
                                        std::nullopt);
            if (!(same == state_.selection)) {
                state_.selection = std::move(same);
                SelectionChanged();
            }
            break;
        }
        case kCmdContiguous:
            settings.selectContiguous = !settings.selectContiguous;
            Changed(kStateOptions);
            break;
        case kCmdMatchFlips:
            settings.selectMatchFlips = !settings.selectMatchFlips;
            Changed(kStateOptions);
            break;
        case kCmdFlipHorizontally:
        case kCmdFlipVertically: {
            const std::optional<RegionLayer> layer = ShownLayer();
            // Sprites and values have no flip bits to mirror.
            if (word || layer == RegionLayer::Sprites) {
                ShowError(port_, kChooseField);
                break;
            }
            // The group tab shows neither a word nor a layer and ends here without a message.
            if (!layer) break;
            // The flip takes the box around the selection, so unselected cells inside that box are
            // part of it too.
            regionEdits_.Flip(state_.selection.Bounds(), *layer, id == kCmdFlipHorizontally);
            break;
        }
        case kCmdPriorityOn:
        case kCmdPriorityOff:
            if (const std::optional<RegionLayer> layer = TileLayer())
                regionEdits_.SetPriority(state_.selection, *layer, id == kCmdPriorityOn);
            break;
        case kCmdReplaceTile: ReplaceTileDialog(); break;
        case kCmdGroupFromSelection: GroupFromSelection(); break;
        case kCmdSelectMode: SetMode(EditMode::Select); break;
        case kCmdFillMode: SetMode(EditMode::Fill); break;
        // Returning false lets Run try the id in its own switch.
        default: return false;
    }
    return true;
}

}  // namespace qnm
