#pragma once
// The About box on Qt widgets: its texts one under the other, the site address as a link,
// and OK. What the box shows and when it ends is the AboutBox's business.

#include <QDialog>

#include "platform/ids.h"
#include "platform/port.h"
#include "settings/about_box.h"

namespace qnm {

class AboutDialog : public QDialog {
public:
    // box and port outlive the dialog; a click on the link goes to port.OpenUrl.
    AboutDialog(AboutBox& box, Port& port, QWidget* parent);
    // Runs the box to its end: IDOK or IDCANCEL.
    int Run();

protected:
    void reject() override;

private:
    void Handle(int controlId);

    AboutBox& box_;
    int result_ = IDCANCEL;
};

}  // namespace qnm
