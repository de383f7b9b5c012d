/*
 * Builds a widget for each control in the AboutBox's order and sends clicks back to it by control
 * id. Handle asks the box what a click means and closes the dialog only on an end action; after
 * any other answer it stays open. Run returns the code Handle stored.
 */
#include "about_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hyperlink_label.h"
#include "platform/ids.h"

namespace qnm {

AboutDialog::AboutDialog(AboutBox& box, Port& port, QWidget* parent) : QDialog(parent), box_(box) {
    setWindowTitle(QString::fromStdString(box.Caption()));
    box_.Init();
    auto* layout = new QVBoxLayout(this);
    for (int id : box_.Order()) {
        const DialogControl& c = box_.Control(id);
        // A control without a text of its own shows its label instead.
        const QString text = QString::fromStdString(c.text.empty() ? c.label : c.text);
        QWidget* w = nullptr;
        if (c.kind == ControlKind::Label) {
            QLabel* label = id == kAboutSite
                                ? new HyperlinkLabel(text, [&port](const std::string& url) { port.OpenUrl(url); }, this)
                                : new QLabel(text, this);
            label->setAlignment(Qt::AlignCenter);
            w = label;
        } else {
            auto* button = new QPushButton(text, this);
            button->setDefault(c.kind == ControlKind::DefaultButton);
            connect(button, &QPushButton::clicked, this, [this, id] { Handle(id); });
            w = button;
        }
        w->setObjectName(QString("control_%1").arg(id));
        layout->addWidget(w, 0, Qt::AlignHCenter);
    }
}

void AboutDialog::Handle(int controlId) {
    const DialogAction action = box_.Command(controlId, kNotifyClicked);
    if (action == DialogAction::EndOk) {
        result_ = IDOK;
        accept();
    } else if (action == DialogAction::EndCancel) {
        result_ = IDCANCEL;
        // The base class's reject is named outright because this class's own reject calls Handle
        // again, which would recurse for as long as the box answers EndCancel.
        QDialog::reject();
    }
}

// Escape and the close box are Cancel, as they are for any dialog.
void AboutDialog::reject() { Handle(IDCANCEL); }

int AboutDialog::Run() {
    exec();
    return result_;
}

}  // namespace qnm
