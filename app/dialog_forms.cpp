#include "dialog_forms.h"

#include <QDialog>

#include "ui_about.h"
#include "ui_add_tiles_image.h"
#include "ui_configuration.h"
#include "ui_export_options.h"
#include "ui_map_info.h"
#include "ui_new_group.h"
#include "ui_new_map.h"
#include "ui_new_map_image.h"
#include "ui_resize_map.h"

namespace qnm {
namespace {

template <class Form>
void Build(QDialog* dialog) {
    // The generated form parents every widget to the dialog; its pointers are not needed
    // afterwards, as the binder finds the widgets by name.
    Form form;
    form.setupUi(dialog);
}

struct FormEntry {
    int resourceId;
    void (*build)(QDialog*);
};

constexpr FormEntry kForms[] = {
    {768, &Build<Ui::ExportOptionsForm>},   // Export options
    {1024, &Build<Ui::ConfigurationForm>},  // Configuration
    {1280, &Build<Ui::AboutForm>},          // About...
    {1536, &Build<Ui::NewGroupForm>},       // New Group...
    {1792, &Build<Ui::MapInfoForm>},        // Map Info
    {2560, &Build<Ui::NewMapForm>},         // New Map...
    {2562, &Build<Ui::NewMapImageForm>},    // New Map from Image...
    {2563, &Build<Ui::AddTilesImageForm>},  // Add Tiles from Image...
    {2816, &Build<Ui::ResizeMapForm>},      // Change size map
};

}  // namespace

bool BuildDialogForm(int resourceId, QDialog* dialog) {
    for (const FormEntry& f : kForms) {
        if (f.resourceId != resourceId) continue;
        f.build(dialog);
        return true;
    }
    return false;
}

}  // namespace qnm
