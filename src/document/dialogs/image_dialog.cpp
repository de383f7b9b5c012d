#include "document/dialogs/image_dialog.h"

#include "platform/ids.h"

namespace qnm {

const std::vector<std::string>& DedupeChoices() {
    static const std::vector<std::string> choices = {"none: keep every tile", "exact: store copies once",
                                                     "flips: store copies and mirror images once"};
    return choices;
}

const std::vector<std::string>& LayerChoices() {
    static const std::vector<std::string> choices = {"Field B", "Field A"};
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
    AddControl(-1, ControlKind::Label, "PNG image");
    AddControl(kImagePath, ControlKind::Edit);
    AddControl(kImageChoose, ControlKind::Button, "Choose");
    AddControl(-2, ControlKind::Label, "Duplicate tiles");
    AddControl(kImageDedupe, ControlKind::Combo);
    if (newMap_) {
        AddControl(-3, ControlKind::Label, "Tiles on");
        AddControl(kImageLayer, ControlKind::Combo);
    }
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void ImageDialog::Init() {
    SetText(kImagePath, "");
    Control(kImageDedupe).items = DedupeChoices();
    SetSelection(kImageDedupe, int(mode_));
    if (newMap_) {
        Control(kImageLayer).items = LayerChoices();
        SetSelection(kImageLayer, 0);
    }
}

DialogAction ImageDialog::Input(int field, FieldInput) {
    switch (field) {
        case kImageChoose:
            if (auto path = ChoosePngFile(port_)) SetText(kImagePath, *path);
            return DialogAction::Stay;
        case kDialogOk: {
            const int dedupe = Selection(kImageDedupe);
            const DedupeMode mode = dedupe >= 0 && dedupe <= int(DedupeMode::Flips) ? DedupeMode(dedupe) : mode_;
            const Layer layer = newMap_ && Selection(kImageLayer) == 1 ? Layer::FieldA : Layer::FieldB;
            return accept_(Text(kImagePath), mode, layer) ? DialogAction::EndOk : DialogAction::Stay;
        }
        case kDialogCancel:
            return DialogAction::EndCancel;
        default:
            return DialogAction::Stay;
    }
}

}  // namespace qnm
