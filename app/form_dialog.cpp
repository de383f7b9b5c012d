#include "form_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <algorithm>

#include "dialog_forms.h"
#include "document/dialogs/map_info.h"
#include "hyperlink_label.h"
#include "platform/ids.h"
#include "platform/text.h"
#include "settings/config_dialog.h"
#include "surface_view.h"

namespace qnm {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The picture of an owner-drawn control as the dialog paints it (the Map Info palette
// swatches, the Configuration colour button); a null pixmap for every other control.
QPixmap OwnerDrawn(const Dialog& d, int id) {
    constexpr int kSide = 16;
    Surface s(kSide, kSide);
    const auto* info = dynamic_cast<const MapInfoDialog*>(&d);
    const auto* config = dynamic_cast<const ConfigDialog*>(&d);
    if (info && id >= kInfoFirstSwatch && id <= kInfoLastSwatch) info->DrawPaletteSwatch(id, s, s.Bounds());
    else if (config && id == kConfigColor) config->PaintColourButton(s, s.Bounds());
    else return {};
    // The surface goes away on return: the pixmap gets its own copy of the pixels.
    return QPixmap::fromImage(SurfaceView::Wrap(s).copy());
}

// The control that gets the focus when the window opens: the first of the tab order.
QWidget* FirstInTabOrder(QWidget* window) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) return w;
    return nullptr;
}

}  // namespace

int FormDialog::TitleWidth(const QString& title) {
    constexpr int kTitleBarButtons = 96;  // close box, icon and the frame's margins
    return QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + kTitleBarButtons;
}

QString FormDialog::ObjectName(int id) {
    return id < 0 ? QString("control_n%1").arg(-id) : QString("control_%1").arg(id);
}

FormDialog::FormDialog(Dialog& dialog, Port& port, QWidget* parent)
    : QDialog(parent), dialog_(dialog), port_(port) {
    built_ = BuildDialogForm(dialog.ResourceId(), this);
    // A dialog's frame: a title and a close box, nothing to minimise, maximise or ask about.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(Q(dialog.Caption()));
    if (!built_) return;
    for (int id : dialog.Order()) {
        QWidget* w = findChild<QWidget*>(ObjectName(id));
        if (!w) continue;
        widgets_[id] = w;
        const DialogControl& c = dialog.Control(id);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // Digits only, as a numeric edit control takes them.
            if (c.kind == ControlKind::NumberEdit)
                e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
            e->setReadOnly(c.kind == ControlKind::ReadOnlyEdit);
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // Enter presses OK wherever the focus is; the other buttons take Space.
            b->setDefault(id == kDialogOk);
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [this, id] { Handle(id, FieldInput::Pressed); });
        }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            connect(combo, &QComboBox::currentIndexChanged, this, [this, id] { Handle(id, FieldInput::Chosen); });
    }
}

std::vector<int> FormDialog::Unbound() const {
    std::vector<int> missing;
    for (int id : dialog_.Order())
        if (!widgets_.contains(id)) missing.push_back(id);
    return missing;
}

void FormDialog::Pull() {
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) dialog_.SetText(it.key(), e->text().toStdString());
        if (auto* b = qobject_cast<QCheckBox*>(it.value())) dialog_.SetChecked(it.key(), b->isChecked());
        if (auto* c = qobject_cast<QComboBox*>(it.value())) dialog_.SetSelection(it.key(), c->currentIndex());
    }
}

void FormDialog::Push() {
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it) {
        const DialogControl& c = dialog_.Control(it.key());
        QWidget* w = it.value();
        w->setEnabled(c.enabled);
        // Hidden before the window shows, a control leaves no room in its layout.
        if (w->isVisibleTo(this) != c.shown) w->setVisible(c.shown);
        const QPixmap drawn = OwnerDrawn(dialog_, it.key());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!drawn.isNull()) l->setPixmap(drawn);
            else l->setText(Q(c.text.empty() ? c.label : c.text));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            g->setTitle(Q(c.label));
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != Q(c.text)) e->setText(Q(c.text));
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (t->toPlainText() != Q(c.text)) t->setPlainText(Q(c.text));
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            b->setText(Q(c.label));
            b->setChecked(c.checked);
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const QSignalBlocker block(combo);
            QStringList items;
            for (const std::string& item : c.items) items << Q(item);
            QStringList shown;
            for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
            if (shown != items) {
                combo->clear();
                combo->addItems(items);
            }
            combo->setCurrentIndex(c.selection);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            if (!drawn.isNull()) {
                b->setIcon(QIcon(drawn));
                b->setIconSize(drawn.size());
            } else {
                b->setText(Q(c.label));
            }
        }
    }
}

void FormDialog::Handle(int field, FieldInput input) {
    Pull();
    const DialogAction action = dialog_.Input(field, input);
    // Every control is shown again, the owner-drawn ones it asked to redraw among them.
    Push();
    dialog_.TakeRedrawn();
    if (action == DialogAction::EndOk) {
        result_ = kDialogOk;
        accept();
    } else if (action == DialogAction::EndCancel) {
        result_ = kDialogCancel;
        QDialog::reject();
    }
}

// Escape and the close box are the Cancel button, whether or not the dialog shows one.
void FormDialog::reject() { Handle(kDialogCancel, FieldInput::Pressed); }

void FormDialog::FitSize() {
    if (layout()) layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Room for the caption beside the title bar's close box.
    const int wanted = TitleWidth(windowTitle());
    if (width() < wanted && layout()) {
        layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        setFixedSize(wanted, sizeHint().height());
    }
}

int FormDialog::Run() {
    if (!built_) {
        port_.MessageBox(Fmt("The dialog %d has no form", dialog_.ResourceId()), "Error", Icon::Error);
        return kDialogCancel;
    }
    dialog_.Init();
    Push();
    // Following a link is a command of its control: the procedure says what it opens.
    for (auto it = widgets_.begin(); it != widgets_.end(); ++it)
        if (auto* link = dynamic_cast<HyperlinkLabel*>(it.value())) {
            const int id = it.key();
            link->Convert([this, id](const std::string&) { Handle(id, FieldInput::Pressed); });
        }
    FitSize();
    // The first control of the tab order has the focus when the box opens; a field starts with
    // its text selected, as after a Tab, so typing replaces it.
    if (QWidget* first = FirstInTabOrder(this)) {
        first->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }
    exec();
    return result_;
}

}  // namespace qnm
