/*
 * Runs a map view on a project and editing state without the full editor. The Make functions fill
 * the project's stores with predictable data, and Open then rebuilds the tiles and announces the
 * project. After that, methods change the state, bring the scroll back into range and publish a
 * Change, which the listener set in the constructor passes to the view. Toggle and ScrollTo do not
 * call UpdateShown themselves.
 */
#include "view_rig.h"

#include <algorithm>

#include "platform/bytes.h"

namespace qnm::test {

void MakeTiles(Project& project, uint16_t count, uint16_t w, uint16_t h) {
    TileSetHeader header = Project::NewTileHeader();
    header.count = count;
    header.width = w;
    header.height = h;
    for (int i = 0; i < 256; ++i) {
        header.palette[size_t(3 * i)] = uint8_t(i);
        header.palette[size_t(3 * i + 1)] = uint8_t(255 - i);
        // Wraps at 256: entry 40 gets 280 - 256 = 24.
        header.palette[size_t(3 * i + 2)] = uint8_t(i * 7);
    }
    std::vector<uint8_t> pixels(size_t(count) * w * h);
    for (size_t t = 0; t < count; ++t)
        for (size_t p = 0; p < size_t(w) * h; ++p) pixels[t * w * h + p] = uint8_t(t * 16 + p);
    project.ReplaceTiles(header, std::move(pixels));
}

void MakeMap(Project& project, uint32_t width, uint32_t height) {
    // The grid is dereferenced unchecked, so the size must be one for which Make returns a grid.
    project.ReplaceMap(Project::NewMapHeader(width, height), *MapGrid::Make(width, height));
}

void MakeGroups(Project& project, const std::vector<GroupRecord>& groups, const std::vector<GroupCell>& cells) {
    GroupHeader header = Project::NewCountHeader("QNG");
    header.count = uint16_t(groups.size());
    project.ReplaceGroups(header, groups, cells);
}

void MakeObjects(Project& project, const std::vector<std::vector<uint8_t>>& bmps) {
    ObjectHeader header = Project::NewCountHeader("QNO");
    header.count = uint16_t(bmps.size());
    std::vector<uint8_t> data;
    // The files lie end to end with no separator.
    for (const auto& b : bmps) data.insert(data.end(), b.begin(), b.end());
    project.ReplaceObjects(header, std::move(data));
}

uint32_t TilePixel(const Project& project, int t, int x, int y) {
    const TileSetHeader& h = project.tileHeader;
    // For 8 x 8 tiles, pixel (3, 1) of tile 2 is at 2 * 64 + 8 + 3 = 139; the byte there is a
    // palette index.
    return h.Colour(project.tileData[size_t(t) * h.width * h.height + size_t(y) * h.width + size_t(x)]);
}

ViewRig::ViewRig() {
    view.Place(kViewRect);
    view.ShowOn(&port.mapScreen);
    // The listener keeps this, so the rig must stay at its address while the project can publish.
    project.changes.Listen([this](const Change& c) { view.Follow(c); });
}

void ViewRig::Open() {
    tiles.Rebuild();
    // Clamped before the change goes out, so the view follows a scroll that is in range.
    ClampScroll();
    Change opened;
    opened.opened = true;
    project.changes.Publish(opened);
    view.UpdateShown();
}

void ViewRig::Changed(uint32_t fields) {
    Change c;
    c.state = fields;
    project.changes.Publish(c);
}

void ViewRig::ClampScroll() {
    const Point limit = view.ScrollLimit();
    // A limit of zero or less means there is nothing to scroll; std::clamp must not get an upper
    // bound below 0.
    state.scroll.x = limit.x > 0 ? std::clamp(state.scroll.x, 0, limit.x) : 0;
    state.scroll.y = limit.y > 0 ? std::clamp(state.scroll.y, 0, limit.y) : 0;
}

// Returns the scroll flag only if clamping moved something, so callers can add it to their own
// flag and publish one Change.
uint32_t ViewRig::ClampedScroll() {
    const Point before = state.scroll;
    ClampScroll();
    return before == state.scroll ? 0u : uint32_t(kStateScroll);
}

void ViewRig::ShowTab(MapTab tab, int editedGroup) {
    state.mapTab = tab;
    state.editedGroup = tab == MapTab::GroupEdit ? editedGroup : -1;
    // The new tab is already set, so the scroll limit is taken with it in place.
    Changed(kStateMapTab | ClampedScroll());
    view.UpdateShown();
}

void ViewRig::Zoom(int level) {
    state.zoom = std::clamp(level, 1, 4);
    Changed(kStateZoom | ClampedScroll());
    view.UpdateShown();
}

void ViewRig::Toggle(bool EditingState::*option) {
    state.*option = !(state.*option);
    // The options that draw marks over the map publish kStateMarks, and any other option counts as
    // a brush change.
    const bool mark = option == &EditingState::grid || option == &EditingState::showPriority ||
                      option == &EditingState::showOtherLayers;
    Changed(mark ? kStateMarks : kStateBrush);
}

void ViewRig::ScrollTo(int column, int row) {
    const Point before = state.scroll;
    state.scroll = {column, row};
    ClampScroll();
    // Asking for column 50 with a limit of 10 ends at 10; if the scroll was there already, nothing
    // is published.
    if (!(before == state.scroll)) Changed(kStateScroll);
}

// Returns 1 when the editor acted, and 0 when it did not or the point is outside the view. A
// picked value is recorded in either editor case.
int ViewRig::ClickAt(Point p) {
    if (!view.Contains(p)) return 0;
    const MapEditor::Result r = editor.Click(view.CellAt(p).AsPoint());
    if (r.picked) picked.push_back(*r.picked);
    return r.acted ? 1 : 0;
}

int ViewRig::PickAt(Point p) {
    if (!view.Contains(p)) return 0;
    const MapEditor::Result r = editor.Pick(view.CellAt(p).AsPoint());
    if (r.picked) picked.push_back(*r.picked);
    return r.acted ? 1 : 0;
}

// Counts cells from the view's corner, not the map's, as the scroll is not added: with left 100
// and cells 16 wide, column 2 gives 100 + 32 + 8 = 140.
Point ViewRig::CellCentre(int column, int row) const {
    const Rect& r = view.Bounds();
    return {r.left + column * view.CellWidth() + view.CellWidth() / 2,
            r.top + row * view.CellHeight() + view.CellHeight() / 2};
}

}  // namespace qnm::test
