/*
 * Builds and runs the form for picking a PNG image and how its tiles are taken in, in two
 * variants: a new map, or tiles added to the open set. The constructor lays out the controls, Init
 * fills them, and Input reacts to each event. On OK, Input gathers the controls into an
 * ImageChoice, rejects bad combinations with a message, and hands the choice to the accept
 * callback, whose answer decides whether the dialog closes.
 */
#include "document/dialogs/image_dialog.h"

#include "document/operations/line_packer.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

// The order must match DedupeMode, since the mode is cast to a row of this list and the row back
// to a mode.
const std::vector<std::string>& DedupeChoices() {
    static const std::vector<std::string> choices = {"none: keep every tile", "exact: store copies once",
                                                     "flips: store copies and mirror images once"};
    return choices;
}

const std::vector<std::string>& LayerChoices() {
    static const std::vector<std::string> choices = {"Field B", "Field A"};
    return choices;
}

// Row 0 means no placing; Input takes row 2 as Field A and any other positive row as Field B.
const std::vector<std::string>& PlaceChoices() {
    static const std::vector<std::string> choices = {"nothing", "Field B", "Field A"};
    return choices;
}

namespace {

// The file dialog behind "Choose"; the chosen path, or nothing when cancelled.
std::optional<std::string> ChoosePngFile(Port& port) {
    FileRequest r;
    r.title = "Choose a PNG image...";
    r.filters = {{"PNG image(*.png)", "*.png"}};
    r.defaultExtension = "png";
    r.mustExist = true;
    return port.OpenFileDialog(r);
}

}  // namespace

ImageDialog::ImageDialog(bool newMap, DedupeMode mode, Port& port, Accept accept)
    : Dialog(newMap ? kNewMapImageDialog : kAddTilesImageDialog, newMap ? "New Map from Image..." : "Add Tiles from Image..."),
      newMap_(newMap),
      mode_(mode),
      port_(port),
      accept_(std::move(accept)) {
    // Labels get negative ids, distinct within the dialog; nothing here looks them up again.
    AddControl(-1, ControlKind::Label, "PNG image");
    AddControl(kImagePath, ControlKind::Edit);
    AddControl(kImageChoose, ControlKind::Button, "Choose");
    if (newMap_) {
        AddControl(-4, ControlKind::Label, "Field A image (optional)");
        AddControl(kImagePathA, ControlKind::Edit);
        AddControl(kImageChooseA, ControlKind::Button, "Choose");
    }
    AddControl(-2, ControlKind::Label, "Duplicate tiles");
    AddControl(kImageDedupe, ControlKind::Combo);
    if (newMap_) {
        AddControl(-3, ControlKind::Label, "Tiles on");
        AddControl(kImageLayer, ControlKind::Combo);
    } else {
        AddControl(-5, ControlKind::Label, "Place on");
        AddControl(kImagePlace, ControlKind::Combo);
        AddControl(-6, ControlKind::Label, "at cell X");
        AddControl(kImagePlaceX, ControlKind::NumberEdit);
        AddControl(-7, ControlKind::Label, "Y");
        AddControl(kImagePlaceY, ControlKind::NumberEdit);
    }
    AddControl(-8, ControlKind::Label, "Palette lines");
    // The boxes take consecutive ids from kImageLine0, so Init and Input reach line l as
    // kImageLine0 + l.
    for (int l = 0; l < kPaletteLines; ++l) AddControl(kImageLine0 + l, ControlKind::CheckBox, std::to_string(l));
    AddControl(kImageRepack, ControlKind::CheckBox, "Repack an indexed image's colours into these lines");
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void ImageDialog::Init() {
    SetText(kImagePath, "");
    // Items go in before the selection, which is an index into them.
    Control(kImageDedupe).items = DedupeChoices();
    SetSelection(kImageDedupe, int(mode_));
    for (int l = 0; l < kPaletteLines; ++l) SetChecked(kImageLine0 + l, true);
    SetChecked(kImageRepack, false);
    if (newMap_) {
        SetText(kImagePathA, "");
        Control(kImageLayer).items = LayerChoices();
        SetSelection(kImageLayer, 0);
    } else {
        Control(kImagePlace).items = PlaceChoices();
        SetSelection(kImagePlace, 0);
        SetText(kImagePlaceX, "0");
        SetText(kImagePlaceY, "0");
        // Nothing is placed at first, so this disables X and Y until another row is picked.
        EnablePlace();
    }
}

void ImageDialog::EnablePlace() {
    const bool placed = Selection(kImagePlace) > 0;
    SetEnabled(kImagePlaceX, placed);
    SetEnabled(kImagePlaceY, placed);
}

DialogAction ImageDialog::Input(int field, FieldInput) {
    switch (field) {
        case kImageChoose:
            // Cancelling the file dialog keeps the path already in the field.
            if (auto path = ChoosePngFile(port_)) SetText(kImagePath, *path);
            return DialogAction::Stay;
        case kImageChooseA:
            if (auto path = ChoosePngFile(port_)) SetText(kImagePathA, *path);
            return DialogAction::Stay;
        case kImagePlace:
            EnablePlace();
            return DialogAction::Stay;
        case kDialogOk: {
            ImageChoice choice;
            choice.path = Text(kImagePath);
            const int dedupe = Selection(kImageDedupe);
            // A selection outside the list, such as -1, falls back to the mode the dialog was
            // opened with.
            choice.mode = dedupe >= 0 && dedupe <= int(DedupeMode::Flips) ? DedupeMode(dedupe) : mode_;
            // Rebuilt from the ticks in ascending order: boxes 0 and 2 give {0, 2}.
            choice.lines.lines.clear();
            for (int l = 0; l < kPaletteLines; ++l)
                if (Checked(kImageLine0 + l)) choice.lines.lines.push_back(l);
            if (choice.lines.lines.empty()) {
                ShowError(port_, "Tick at least one palette line for the image's colours");
                return DialogAction::Stay;
            }
            choice.lines.repack = Checked(kImageRepack);
            if (newMap_) {
                choice.pathA = Text(kImagePathA);
                // Row 1 is Field A; any other selection, even none, counts as Field B.
                choice.layer = Selection(kImageLayer) == 1 ? Layer::FieldA : Layer::FieldB;
                // Two pictures fill both layers: the first is Field B's.
                if (!choice.pathA.empty() && choice.layer == Layer::FieldA) {
                    ShowError(port_, "With a Field A image the first image goes on Field B");
                    return DialogAction::Stay;
                }
            } else if (const int place = Selection(kImagePlace); place > 0) {
                // X and Y are parsed only when a place is chosen, so text left in the disabled
                // fields can't block OK.
                bool okX = false, okY = false;
                const unsigned x = ParseUnsigned(Text(kImagePlaceX), &okX);
                const unsigned y = ParseUnsigned(Text(kImagePlaceY), &okY);
                if (!okX || !okY) {
                    ShowError(port_, "The cell X and Y are numbers from 0");
                    return DialogAction::Stay;
                }
                choice.place = ImagePlace{place == 2 ? Layer::FieldA : Layer::FieldB, x, y};
            }
            // A refusal from the callback keeps the dialog open with its entries, so the user can
            // correct them and press OK again.
            return accept_(choice) ? DialogAction::EndOk : DialogAction::Stay;
        }
        case kDialogCancel:
            return DialogAction::EndCancel;
        default:
            return DialogAction::Stay;
    }
}

}  // namespace qnm
