/*
 * Collects a size and a tile file path for a new map and leaves the work to its owner, a NewMap.
 * OK passes the fields to CreateMap, and only when that returns true are the placeholder names set
 * and published and the dialog ended. The dialog keeps no values of its own: the text fields are
 * the only state, so a failed try can be corrected and repeated.
 */
#include "document/dialogs/new_map_dialog.h"

#include "document/io/project_files.h"
#include "document/operations/new_map.h"
#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/text.h"

namespace qnm {

NewMapDialog::NewMapDialog(NewMap& owner) : Dialog(kNewMapDialog, "New Map..."), owner_(owner) {
    AddControl(-1, ControlKind::Label, "SizeH");
    AddControl(kNewMapWidth, ControlKind::NumberEdit);
    AddControl(-2, ControlKind::Label, "SizeV");
    AddControl(kNewMapHeight, ControlKind::NumberEdit);
    AddControl(-3, ControlKind::Label, "Import Tiles file");
    AddControl(kNewMapPath, ControlKind::Edit);
    AddControl(kNewMapChoose, ControlKind::Button, "Choose");
    AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    AddControl(kDialogCancel, ControlKind::Button, "Cancel");
}

void NewMapDialog::Init() {
    SetText(kNewMapWidth, "32");
    SetText(kNewMapHeight, "32");
    SetText(kNewMapPath, "");
}

DialogAction NewMapDialog::Input(int field, FieldInput) {
    switch (field) {
        case kNewMapChoose:
            // When no file is chosen the result is empty, and a path typed earlier stays in the
            // field.
            if (auto path = owner_.ChooseTileFile()) SetText(kNewMapPath, *path);
            return DialogAction::Stay;
        case kDialogOk: {
            // The question about unsaved changes comes inside CreateMap, once the input
            // has been checked; a refusal or No keeps the dialog open for another try.
            const unsigned height = ParseUnsigned(Text(kNewMapHeight));
            const unsigned width = ParseUnsigned(Text(kNewMapWidth));
            if (!owner_.CreateMap(width, height, Text(kNewMapPath))) return DialogAction::Stay;
            // The names are written after CreateMap has succeeded, so a refusal does not rename
            // the project that is still open. PublishNamed comes last, when both names are in
            // place.
            owner_.project().mapName = "<noname>";
            owner_.project().titleName = "<noname>";
            owner_.project().PublishNamed();
            return DialogAction::EndOk;
        }
        case kDialogCancel:
            return DialogAction::EndCancel;
        default:
            return DialogAction::Stay;
    }
}

}  // namespace qnm
