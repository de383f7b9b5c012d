/*
 * Answers the core's requests for dialogs, pop-up menus, help and the clipboard with Qt widgets.
 * Message boxes, choosers and menus belong to window_ and block until the person answers, so their
 * results are plain return values. A file dialog starts where StartPath says, and the path picked
 * passes through Chosen, which reports it to the chosen_ callback; startFolder_ and chosen_ may
 * both be unset.
 */
#include "qt_port.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QListWidget>
#include <QVBoxLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QUrl>

#include "form_dialog.h"
#include "qt_clipboard.h"
#include "help_window.h"

namespace qnm {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The filter line a Qt file dialog shows: "Korvel tile (*.tle)". The dialog adds the
// patterns itself, so a description that already ends with them loses its own copy.
QString FilterText(const FileRequest& r) {
    QStringList parts;
    for (const auto& [description, pattern] : r.filters) {
        QString p = Q(pattern);
        // Qt separates the patterns of one filter by spaces and the filters by two semicolons, so
        // "*.bmp;*.dib" becomes "*.bmp *.dib".
        p.replace(';', ' ');
        QString text = Q(description).trimmed();
        // The description may spell its patterns either way, with semicolons or with spaces.
        if (text.endsWith("(" + Q(pattern) + ")", Qt::CaseInsensitive) ||
            text.endsWith("(" + p + ")", Qt::CaseInsensitive))
            text = text.left(text.lastIndexOf('(')).trimmed();
        parts << text + " (" + p + ")";
    }
    return parts.join(";;");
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
        // Closing the box without choosing counts as No.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    if (buttons == Buttons::SaveDontSaveCancel) {
        QPushButton* save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        // Enter and Escape keep the work: only a deliberate choice saves or loses it.
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        // Here Answer::Yes means going on without saving and Answer::No means Cancel, so a caller
        // must test for Save separately.
        if (box.clickedButton() == save) return Answer::Save;
        return box.clickedButton() == discard ? Answer::Yes : Answer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

QString QtPort::StartPath(const FileRequest& r) const {
    const QString folder = startFolder_ ? Q(startFolder_()) : QString();
    const QString name = Q(r.initialPath);
    // An absolute name overrides the folder, and without a folder the name goes to Qt as it is.
    // Otherwise "a.map" with the folder "/maps" gives "/maps/a.map", and an empty name gives the
    // folder alone.
    if (folder.isEmpty() || QFileInfo(name).isAbsolute()) return name;
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

std::optional<std::string> QtPort::Chosen(const QString& path) {
    // An empty path is a cancelled dialog: the callback isn't told, so the remembered folder
    // stays.
    if (path.isEmpty()) return std::nullopt;
    if (chosen_) chosen_(path.toStdString());
    return path.toStdString();
}

std::optional<std::string> QtPort::OpenFileDialog(const FileRequest& r) {
    return Chosen(QFileDialog::getOpenFileName(window_, Q(r.title), StartPath(r), FilterText(r)));
}

std::optional<std::string> QtPort::SaveFileDialog(const FileRequest& r) {
    QFileDialog dialog(window_, Q(r.title), StartPath(r), FilterText(r));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(Q(r.defaultExtension));
    // A name typed without an extension gets the one of the filter shown (PNG beside BMP),
    // so the file is what the person picked.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &r](const QString& chosen) {
        // FilterText writes one filter per request entry in the same order, so the index in the
        // dialog is also the index in r.filters.
        const int i = int(dialog.nameFilters().indexOf(chosen));
        if (i < 0 || size_t(i) >= r.filters.size()) return;
        const QString pattern = Q(r.filters[size_t(i)].second);
        // "*.png" gives the suffix "png". A filter with several patterns names no single
        // extension, so the suffix set before stays.
        if (pattern.startsWith("*.") && !pattern.contains(';')) dialog.setDefaultSuffix(pattern.mid(2));
    });
    if (!r.overwritePrompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return Chosen(dialog.selectedFiles().first());
}

std::optional<uint32_t> QtPort::ChooseColour(uint32_t initial) {
    // Colours are packed with red in the lowest byte: 0x203040 is red 0x40, green 0x30, blue 0x20.
    // The top byte is ignored on the way in and is zero in the result.
    QColor c = QColorDialog::getColor(QColor(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF), window_);
    // A cancelled colour dialog returns an invalid colour.
    if (!c.isValid()) return std::nullopt;
    return uint32_t(c.red()) | (uint32_t(c.green()) << 8) | (uint32_t(c.blue()) << 16);
}

void QtPort::OpenUrl(const std::string& url) { QDesktopServices::openUrl(QUrl(Q(url))); }

void QtPort::ShowHelp(const std::string& file) {
    // The help window is made at the first request and used again for later pages.
    if (!help_) help_ = new HelpWindow(window_);
    help_->ShowPage(QFileInfo(Q(file)).absoluteFilePath());
}

int QtPort::RunDialog(Dialog& d) { return FormDialog(d, *this, window_).Run(); }

int QtPort::TrackPopupMenu(const PopupMenu& m, Point screen) {
    QMenu menu(window_);
    for (const PopupItem& item : m.items) {
        // Id 0 marks a separator, and 0 is also the result when the menu is dismissed, so no real
        // item can use it.
        if (item.id == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(Q(item.text));
        a->setData(item.id);
        a->setEnabled(item.enabled);
        // Only a checked item is made checkable, and this must come before setChecked, which has
        // no effect on an action that isn't checkable.
        a->setCheckable(item.checked);
        a->setChecked(item.checked);
    }
    QAction* chosen = menu.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toInt() : 0;
}

std::optional<int> QtPort::ChooseFromList(const std::string& caption, const std::vector<std::string>& items) {
    QDialog dialog(window_);
    dialog.setWindowTitle(Q(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("budget_list");
    for (const std::string& item : items) list->addItem(Q(item));
    // With no items the list holds one explanatory row, which the click handler ignores, so it is
    // never returned as an index.
    if (items.empty()) list->addItem(QObject::tr("Nothing is over the console's limits"));
    layout->addWidget(list);
    std::optional<int> chosen;
    // A click on an entry acts on it at once, as a link would.
    QObject::connect(list, &QListWidget::itemClicked, &dialog, [&](QListWidgetItem* item) {
        if (items.empty()) return;
        // Rows were added in the order of items, so the row is the index into items. Closing the
        // dialog without a click leaves the result empty.
        chosen = list->row(item);
        dialog.accept();
    });
    dialog.resize(460, 300);
    dialog.exec();
    return chosen;
}

int QtPort::ScrollBarThickness() const { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

Clipboard* QtPort::SystemClipboard() const {
    // Made at first use and owned by the port, so callers get the same pointer each time and must
    // not delete it.
    if (!clipboard_) clipboard_ = std::make_unique<QtClipboard>();
    return clipboard_.get();
}

}  // namespace qnm
