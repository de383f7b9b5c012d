#include "tilepane/group_library.h"

#include <algorithm>

#include "platform/messages.h"
#include "platform/text.h"
#include "tilepane/new_group_dialog.h"
#include "tilepane/prop_tile.h"
#include "tilepane/tile_pane.h"

namespace qnm {
namespace {

constexpr int kTilesTab = 0;
constexpr int kGroupsTab = 2;
constexpr int kGroupEditTab = 4;
// The code the system gives a block that can't grow.
constexpr int kNotEnoughMemory = 8;

}  // namespace

GroupLibrary::GroupLibrary(Project& project, History& history, Port& port, TilePaneHost& host,
                           const TileImages& tiles, TilePane& pane, PropTile& prop)
    : project_(project),
      port_(port),
      host_(host),
      tiles_(tiles),
      pane_(pane),
      prop_(prop),
      edits_(project, history) {}

void GroupLibrary::Dlg_NewGroup() {
    if (!project_.IsOpen()) return;
    NewGroupDialog dialog(project_, port_, *this);
    port_.RunDialog(dialog);
}

bool GroupLibrary::AddGroup(int width, int height) {
    if (host_.CurrentTabTile() != kGroupsTab) return false;
    if (width < 1 || height < 1 || width > UINT16_MAX || height > UINT16_MAX) return false;
    switch (edits_.AppendGroup(uint16_t(width), uint16_t(height))) {
        case GroupGrowth::RecordsFull:
            ShowError(port_, Fmt("Error n°%d\nNot enought memory ?", kNotEnoughMemory));
            return false;
        case GroupGrowth::CellsFull:
            ShowError(port_, Fmt("Error n°%d\nNot enought sub memory ?", kNotEnoughMemory));
            return false;
        case GroupGrowth::Done: break;
    }
    pane_.curGroup = int(project_.groupHeader.count) - 1;
    OpenForEditing();
    return true;
}

void GroupLibrary::EditGroup() {
    if (host_.CurrentTabTile() != kGroupsTab) return;
    // Only a group the store holds can be opened.
    if (pane_.curGroup < 0 || pane_.curGroup >= int(project_.groupHeader.count)) return;
    OpenForEditing();
}

void GroupLibrary::OpenForEditing() {
    // The order matters: the group tab takes the current item while "Groups" is still shown.
    host_.Show_GroupTab();
    host_.SetCurrentTabMap(kGroupEditTab);
    host_.SetCurrentTabTile(kTilesTab);
}

bool GroupLibrary::DeleteGroup() {
    const int g = pane_.curGroup;
    if (host_.CurrentTabTile() != kGroupsTab || g < 0 || !edits_.DeleteGroup(unsigned(g))) return false;
    const int count = project_.groupHeader.count;
    // The group that followed takes the deleted one's number; after the last, the new last.
    pane_.curGroup = std::min(g, count - 1);
    host_.Adjust_TabTile();
    if (count == 0) pane_.SetEditMode(kModeNone);
    prop_.DefineUpDown(0, std::max(count - 1, 0));
    pane_.InitDrawTilesEdit(pane_.curGroup);
    return true;
}

void GroupLibrary::DrawGroup(int index, Surface& target, int x, int y, uint8_t zoom) const {
    if (index < 0) return;
    const std::optional<size_t> first = project_.GetDataPtrGroup(unsigned(index));
    if (!first) return;
    const GroupRecord& record = project_.groupData[size_t(index)];
    const int64_t gw = record.width, gh = record.height;
    const int64_t tw = project_.tileHeader.width, th = project_.tileHeader.height;
    const int64_t pictureW = gw * tw, pictureH = gh * th;
    if (pictureW == 0 || pictureH == 0) return;
    int64_t z = zoom;
    if (zoom == 255) {
        z = std::min<int64_t>(std::min<int64_t>(target.Width() / pictureW, 255), target.Height() / pictureH);
        if (z == 0) z = 1;
    }
    const int64_t cellW = tw * z, cellH = th * z;
    // Only the cells that reach the target are drawn; the rest would be cut off anyway. The
    // target may be a band of a taller picture: its rows start at its top.
    const Rect b = target.Bounds();
    const int64_t k0 = std::clamp<int64_t>((int64_t(b.left) - x) / cellW, 0, gw);
    const int64_t k1 = std::clamp<int64_t>((int64_t(b.right) - x + cellW - 1) / cellW, 0, gw);
    const int64_t r0 = std::clamp<int64_t>((int64_t(b.top) - y) / cellH, 0, gh);
    const int64_t r1 = std::clamp<int64_t>((int64_t(b.bottom) - y + cellH - 1) / cellH, 0, gh);
    const uint32_t empty = project_.tileHeader.Colour(0);
    for (int64_t r = r0; r < r1; ++r)
        for (int64_t k = k0; k < k1; ++k) {
            const GroupCell& cell = project_.groupSubData[*first + size_t(r * gw + k)];
            const int64_t px = x + k * cellW, py = y + r * cellH;
            // Empty cells, and tiles the cache does not hold, show the background colour.
            target.FillRect({int(px), int(py), int(px + cellW), int(py + cellH)}, empty);
            if (cell.tile != 0) tiles_.DrawTile(cell.tile, target, int(px), int(py), uint8_t(z), cell.attr);
        }
}

}  // namespace qnm
