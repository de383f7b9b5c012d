#pragma once
// A modal dialog of the core shown in its designed form: every control of the dialog's struct
// is bound to the form's widget of the same id, the dialog gets every click and choice as an
// input, and the widgets show what the dialog left in its fields after each one.
// Enter presses OK (the form's default button), Escape and the close box send Cancel's
// command, the window has no minimise or maximise button and takes the size of its content,
// wide enough for its title.

#include <QDialog>
#include <QMap>
#include <vector>

#include "platform/dialog.h"
#include "platform/ids.h"
#include "platform/port.h"

namespace qnm {

class FormDialog : public QDialog {
public:
    // dialog and port outlive the window. Following the link of a form (the About box's) is a
    // click command of the link's control.
    FormDialog(Dialog& dialog, Port& port, QWidget* parent);

    // Runs the dialog to its end: kDialogOk or kDialogCancel. Without a form for the dialog the person
    // is told so and the result is kDialogCancel.
    int Run();
    // Controls of the dialog that its form has no widget for; empty when the form is complete.
    std::vector<int> Unbound() const;
    // The widget name of control id in a form.
    static QString ObjectName(int id);
    // The width in pixels a window needs to show title whole in its title bar.
    static int TitleWidth(const QString& title);

protected:
    void reject() override;

private:
    // Copies what the person typed, ticked and chose into the struct, and back.
    void Pull();
    void Push();
    // Passes an input to the dialog and ends the window when the dialog says so.
    void Handle(int field, FieldInput input);
    // The size of the content, at least as wide as the title needs.
    void FitSize();

    Dialog& dialog_;
    Port& port_;
    bool built_ = false;
    QMap<int, QWidget*> widgets_;
    int result_ = kDialogCancel;
};

}  // namespace qnm
