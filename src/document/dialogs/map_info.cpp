/*
 * Summarises a project in a read-only dialog. MapInfo::Show builds the dialog on the stack and
 * hands it to the port. Init then fills the labels from the project and hides the swatches of
 * palette lines that no tile pixel names, and DrawPaletteSwatch reads its colour from the tile
 * header each time it is called. The project is held by reference, so it must outlive the dialog.
 */
#include "document/dialogs/map_info.h"

#include "platform/ids.h"
#include "platform/text.h"

namespace qnm {

std::string TileCountText(const Project& project) {
    return Fmt("%d tiles of 8x8", int(project.tileHeader.count));
}

std::string MapSizeText(const Project& project) { return MapSizeText(project.mapData.Width(), project.mapData.Height()); }

std::string MapSizeText(uint32_t width, uint32_t height) { return Fmt("Size (in tile) : W%u x H%u", width, height); }

// The upper bits of a pixel byte give its line: 37 >> 4 is 2, so bit 2 is set. Bytes of 64 and up
// are skipped, as they would set bits above 3 and the test for 0xF, which ends the scan once all
// four lines are found, would then fail.
unsigned UsedPaletteLines(const Project& project) {
    unsigned lines = 0;
    for (uint8_t p : project.tileData) {
        if (p < 64) lines |= 1u << (p >> 4);
        if (lines == 0xF) break;
    }
    return lines;
}

MapInfoDialog::MapInfoDialog(const Project& project, std::vector<std::string> budget)
    : Dialog(kMapInfoDialog, "Map Info"), project_(project), budget_(std::move(budget)) {
    AddControl(kInfoSize, ControlKind::Label, "Size");
    AddControl(kInfoTiles, ControlKind::Label, "X tiles of WxH");
    AddControl(-1, ControlKind::Label, "Palette used :");
    for (int id = kInfoFirstSwatch; id <= kInfoLastSwatch; ++id) AddControl(id, ControlKind::Label);
    for (int id = kInfoFirstBudget; id <= kInfoLastBudget; ++id) AddControl(id, ControlKind::Label);
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
}

void MapInfoDialog::Init() {
    SetText(kInfoTiles, TileCountText(project_));
    SetText(kInfoSize, MapSizeText(project_));
    // Line 0 holds the backdrop and is always shown; the other lines where tiles use them.
    const unsigned lines = UsedPaletteLines(project_) | 1u;
    // Sixteen swatches in a row share one line's bit: the swatch at offset 20 gives 20 / 16 = 1
    // and is shown only if bit 1 is set.
    for (int id = kInfoFirstSwatch; id <= kInfoLastSwatch; ++id)
        SetShown(id, (lines >> ((id - kInfoFirstSwatch) / 16)) & 1u);
    for (int id = kInfoFirstBudget; id <= kInfoLastBudget; ++id) {
        const size_t line = size_t(id - kInfoFirstBudget);
        // A label without a budget line is blanked, so a shorter list is fine.
        SetText(id, line < budget_.size() ? budget_[line] : "");
    }
}

DialogAction MapInfoDialog::Input(int field, FieldInput) {
    if (field == kDialogOk) return DialogAction::EndOk;
    if (field == kDialogCancel) return DialogAction::EndCancel;
    return DialogAction::Stay;
}

void MapInfoDialog::DrawPaletteSwatch(int id, Surface& target, const Rect& rect) const {
    if (id < kInfoFirstSwatch || id > kInfoLastSwatch) return;
    target.FillRect(rect, project_.tileHeader.Colour(id - kInfoFirstSwatch));
}

void MapInfo::Show(std::vector<std::string> budget) {
    MapInfoDialog dialog(project_, std::move(budget));
    port_.RunDialog(dialog);
}

}  // namespace qnm
