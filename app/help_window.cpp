/*
 * Joins a text browser to three buttons in both directions: clicks move the browser through its
 * pages, and the browser's signals enable or disable Back and Forward, so no code here tracks the
 * reader's position. ShowPage can be called again on the same window, whether it is open or
 * closed.
 */
#include "help_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace qnm {
namespace {

// The parent gives the icon its style and owns the button, so nothing here deletes it.
QToolButton* NavigationButton(QStyle::StandardPixmap icon, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setText(text);
    b->setToolTip(text);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle("Quenmark manual");
    setObjectName("manual");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("manualPage");
    // Links to the web go to the web browser; links between pages stay here.
    browser_->setOpenExternalLinks(true);
    back_ = NavigationButton(QStyle::SP_ArrowBack, "Back", this);
    forward_ = NavigationButton(QStyle::SP_ArrowForward, "Forward", this);
    home_ = NavigationButton(QStyle::SP_DirHomeIcon, "Contents", this);
    // The signals connected below report only later changes, so the state before any page is set
    // by hand.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(home_, &QToolButton::clicked, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addWidget(home_);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_);
    // A page's width of text, as much height as the screen gives.
    QSize size(760, 720);
    // On a screen with 1280 by 720 available, the limit is 1232 by 672 and the window becomes 760
    // by 672. Without a screen the full size stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(48, 48));
    resize(size);
}

void HelpWindow::ShowPage(const QString& path) {
    const QUrl page = QUrl::fromLocalFile(path);
    // Asking for the page already on view leaves the reader's place in it alone. Following a link
    // changes source(), so the page asked for is then loaded again.
    if (browser_->source() != page) {
        browser_->clearHistory();
        browser_->setSource(page);
    }
    // An open window may lie behind others, where show alone would leave it.
    show();
    raise();
    activateWindow();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape puts the manual away, as it closes a dialog.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace qnm
