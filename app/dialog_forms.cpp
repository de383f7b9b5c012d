/*
 * Turns a dialog's resource id into its widgets by searching a constant table, whose rows pair an
 * id with a function instantiated for one generated form class. FormDialog's constructor calls
 * this before it looks up any widget by name.
 */
#include "dialog_forms.h"

#include <QDialog>

#include "platform/ids.h"
#include "ui_about.h"
#include "ui_add_tiles_image.h"
#include "ui_configuration.h"
#include "ui_export_options.h"
#include "ui_go_to.h"
#include "ui_map_info.h"
#include "ui_new_group.h"
#include "ui_new_map.h"
#include "ui_new_map_image.h"
#include "ui_replace_tile.h"
#include "ui_resize_map.h"
#include "ui_shortcuts.h"

namespace qnm {
namespace {

template <class Form>
void Build(QDialog* dialog) {
    // The generated form parents every widget to the dialog; its pointers are not needed
    // afterwards, as the binder finds the widgets by name.
    Form form;
    form.setupUi(dialog);
}

// A plain function pointer is enough, since a Build instance keeps no state.
struct FormEntry {
    int resourceId;
    void (*build)(QDialog*);
};

// The ids must differ: the search stops at the first match, so a second row with the same id would
// never be used.
constexpr FormEntry kForms[] = {
    {kExportDialog, &Build<Ui::ExportOptionsForm>},
    {kConfigDialog, &Build<Ui::ConfigurationForm>},
    {kAboutDialog, &Build<Ui::AboutForm>},
    {kShortcutsDialog, &Build<Ui::ShortcutsForm>},
    {kNewGroupDialog, &Build<Ui::NewGroupForm>},
    {kMapInfoDialog, &Build<Ui::MapInfoForm>},
    {kNewMapDialog, &Build<Ui::NewMapForm>},
    {kNewMapImageDialog, &Build<Ui::NewMapImageForm>},
    {kAddTilesImageDialog, &Build<Ui::AddTilesImageForm>},
    {kGoToDialog, &Build<Ui::GoToForm>},
    {kResizeDialog, &Build<Ui::ResizeMapForm>},
    {kReplaceTileDialog, &Build<Ui::ReplaceTileForm>},
};

}  // namespace

bool BuildDialogForm(int resourceId, QDialog* dialog) {
    for (const FormEntry& f : kForms) {
        if (f.resourceId != resourceId) continue;
        f.build(dialog);
        return true;
    }
    // Nothing was added to dialog here; FormDialog::Run then shows an error and returns
    // kDialogCancel.
    return false;
}

}  // namespace qnm
