#pragma once
// The designed form of every modal dialog, by the dialog's resource id. A form is a Qt
// Designer file in app/forms/ whose widgets are named after the control ids of the dialog's
// struct ("control_40960"; a negative id such as -1 as "control_n1"): FormDialog binds them
// by those names, so a form holds only the look (grouping, order, sizes, tab order) and the
// core keeps every text, state and rule. A new dialog brings a form and one line in the table
// of dialog_forms.cpp.

class QDialog;

namespace qnm {

// Builds the form of dialog resourceId into dialog; false when no form has that id.
bool BuildDialogForm(int resourceId, QDialog* dialog);

}  // namespace qnm
