#include "qt_port.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <cstring>

#include "about_dialog.h"
#include "client_area.h"
#include "platform/ids.h"
#include "settings/config_dialog.h"
#include "settings/map_info.h"

namespace qnm {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QString FilterText(const FileRequest& r) {
    QStringList parts;
    for (const auto& [description, pattern] : r.filters) {
        QString p = Q(pattern);
        p.replace(';', ' ');
        parts << Q(description) + " (" + p + ")";
    }
    return parts.join(";;");
}

// The picture of an owner-drawn dialog control as the dialog paints it (the Map Info palette
// swatches, the Configuration colour button); a null pixmap for every other control.
QPixmap OwnerDrawn(const Dialog& d, int id) {
    constexpr int kSide = 16;
    Surface s(kSide, kSide);
    const auto* info = dynamic_cast<const MapInfoDialog*>(&d);
    const auto* config = dynamic_cast<const ConfigDialog*>(&d);
    if (info && id >= kInfoFirstSwatch && id <= kInfoLastSwatch) info->DrawTilePal(id, s, s.Bounds());
    else if (config && id == kConfigColor) config->RefreshColor(s, s.Bounds());
    else return {};
    const QImage image(reinterpret_cast<const uchar*>(s.Data()), kSide, kSide, kSide * 4, QImage::Format_RGB32);
    // The surface goes away on return: the pixmap gets its own copy of the pixels.
    return QPixmap::fromImage(image.copy());
}

}  // namespace

Answer QtPort::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    QMessageBox box(window_);
    box.setWindowTitle(Q(caption));
    box.setText(Q(text));
    switch (icon) {
        case Icon::Error: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::None: break;
    }
    if (buttons == Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

std::optional<std::string> QtPort::OpenFileDialog(const FileRequest& r) {
    QString path = QFileDialog::getOpenFileName(window_, Q(r.title), Q(r.initialPath), FilterText(r));
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtPort::SaveFileDialog(const FileRequest& r) {
    QFileDialog dialog(window_, Q(r.title), Q(r.initialPath), FilterText(r));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(r.defaultExtension));
    if (!r.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

std::optional<uint32_t> QtPort::ChooseColour(uint32_t initial) {
    QColor c = QColorDialog::getColor(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF), window_);
    if (!c.isValid()) return std::nullopt;
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

void QtPort::OpenUrl(const std::string& url) { QDesktopServices::openUrl(QUrl(Q(url))); }

void QtPort::ShowHelp(const std::string& file) {
    // The help file is looked for in the current folder; without it nothing more happens.
    const QFileInfo help(Q(file));
    if (help.exists()) QDesktopServices::openUrl(QUrl::fromLocalFile(help.absoluteFilePath()));
}

int QtPort::RunDialog(Dialog& d) {
    if (auto* about = dynamic_cast<AboutBox*>(&d)) return AboutDialog(*about, *this, window_).Run();
    QDialog dialog(window_);
    dialog.setWindowTitle(Q(d.Caption()));
    auto* form = new QFormLayout;
    auto* buttons = new QHBoxLayout;
    QMap<int, QWidget*> widgets;
    QString pendingLabel;
    QHBoxLayout* swatchRow = nullptr;
    for (int id : d.Order()) {
        const DialogControl& c = d.Control(id);
        QWidget* w = nullptr;
        switch (c.kind) {
            case ControlKind::Label:
                if (id < 0) {
                    pendingLabel = Q(c.label);
                    continue;
                }
                w = new QLabel(Q(c.label));
                break;
            case ControlKind::Edit:
            case ControlKind::NumberEdit:
            case ControlKind::ReadOnlyEdit: {
                auto* e = new QLineEdit;
                if (c.kind == ControlKind::NumberEdit) e->setValidator(new QIntValidator(0, 999999, e));
                e->setReadOnly(c.kind == ControlKind::ReadOnlyEdit);
                w = e;
                break;
            }
            case ControlKind::CheckBox: w = new QCheckBox(Q(c.label)); break;
            case ControlKind::Combo: w = new QComboBox; break;
            case ControlKind::Button:
            case ControlKind::DefaultButton: {
                auto* b = new QPushButton(Q(c.label));
                b->setDefault(c.kind == ControlKind::DefaultButton && id == IDOK);
                b->setAutoDefault(false);
                w = b;
                break;
            }
        }
        widgets[id] = w;
        if (c.kind == ControlKind::Button || c.kind == ControlKind::DefaultButton) {
            if (id == IDOK || id == IDCANCEL) {
                buttons->addWidget(w);
                continue;
            }
        }
        // Owner-drawn labels that follow each other (the palette swatches) share one row.
        const bool drawn = c.kind == ControlKind::Label && !OwnerDrawn(d, id).isNull();
        if (drawn && swatchRow) {
            swatchRow->addWidget(w);
            continue;
        }
        swatchRow = nullptr;
        if (drawn) {
            swatchRow = new QHBoxLayout;
            swatchRow->addWidget(w);
            if (!pendingLabel.isEmpty()) form->addRow(pendingLabel, swatchRow);
            else form->addRow(swatchRow);
            pendingLabel.clear();
            continue;
        }
        if (!pendingLabel.isEmpty()) {
            form->addRow(pendingLabel, w);
            pendingLabel.clear();
        } else {
            form->addRow(w);
        }
    }
    auto pull = [&] {
        for (auto it = widgets.begin(); it != widgets.end(); ++it) {
            if (auto* e = qobject_cast<QLineEdit*>(it.value())) d.SetText(it.key(), e->text().toStdString());
            if (auto* c = qobject_cast<QCheckBox*>(it.value())) d.SetChecked(it.key(), c->isChecked());
            if (auto* c = qobject_cast<QComboBox*>(it.value())) d.SetSelection(it.key(), c->currentIndex());
        }
    };
    auto push = [&] {
        for (auto it = widgets.begin(); it != widgets.end(); ++it) {
            const DialogControl& c = d.Control(it.key());
            it.value()->setEnabled(c.enabled);
            const QPixmap drawn = OwnerDrawn(d, it.key());
            if (auto* l = qobject_cast<QLabel*>(it.value())) {
                if (drawn.isNull()) l->setText(Q(c.text.empty() ? c.label : c.text));
                else l->setPixmap(drawn);
            }
            if (auto* b = qobject_cast<QPushButton*>(it.value()); b && !drawn.isNull()) b->setIcon(QIcon(drawn));
            if (auto* e = qobject_cast<QLineEdit*>(it.value())) e->setText(Q(c.text));
            if (auto* b = qobject_cast<QCheckBox*>(it.value())) b->setChecked(c.checked);
            if (auto* b = qobject_cast<QComboBox*>(it.value())) {
                QSignalBlocker block(b);
                b->clear();
                for (const auto& item : c.items) b->addItem(Q(item));
                b->setCurrentIndex(c.selection);
            }
        }
    };
    int result = IDCANCEL;
    auto handle = [&](int id, int code) {
        pull();
        DialogAction a = d.Command(id, code);
        push();
        if (a == DialogAction::EndOk) {
            result = IDOK;
            dialog.accept();
        } else if (a == DialogAction::EndCancel) {
            result = IDCANCEL;
            dialog.reject();
        }
    };
    for (auto it = widgets.begin(); it != widgets.end(); ++it) {
        const int id = it.key();
        if (auto* b = qobject_cast<QPushButton*>(it.value()))
            QObject::connect(b, &QPushButton::clicked, &dialog, [&, id] { handle(id, kNotifyClicked); });
        if (auto* c = qobject_cast<QComboBox*>(it.value()))
            QObject::connect(c, &QComboBox::currentIndexChanged, &dialog, [&, id] { handle(id, kNotifySelChange); });
    }
    d.Init();
    push();
    auto* top = new QVBoxLayout(&dialog);
    top->addLayout(form);
    top->addLayout(buttons);
    // Escape and the window's close box end the dialog with the IDCANCEL it started with.
    dialog.exec();
    return result;
}

int QtPort::TrackPopupMenu(const PopupMenu& m, Point screen) {
    QMenu menu(window_);
    for (const PopupItem& item : m.items) {
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(Q(item.text));
        a->setData(item.id);
        a->setEnabled(item.enabled);
        a->setCheckable(item.checked);
        a->setChecked(item.checked);
    }
    QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toInt() : 0;
}

void QtPort::Changed(const char* what, int id) {
    if (std::strcmp(what, "menu") == 0) {
        if (QAction* a = actions_.value(id)) {
            a->setEnabled(MenuItemEnabled(id));
            if (a->isCheckable()) a->setChecked(MenuItemChecked(id));
        }
    } else if (std::strcmp(what, "popup") == 0) {
        if (QMenu* m = menus_.value(id)) m->menuAction()->setEnabled(MenuPopupEnabled(id));
    } else if (std::strcmp(what, "title") == 0) {
        if (window_) window_->setWindowTitle(Q(WindowTitle()));
    } else if (client_) {
        client_->Mirror(what, id);
    }
}

void QtPort::Invalidate(int id) {
    if (client_) client_->Repaint(id);
}

Point QtPort::ClientOrigin() const {
    if (!client_) return {0, 0};
    const QPoint origin = client_->mapToGlobal(QPoint(0, 0));
    return {origin.x(), origin.y()};
}

Point QtPort::CursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

int QtPort::ScrollBarThickness() const { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

}  // namespace qnm
