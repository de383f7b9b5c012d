#include "main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSizeGrip>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>

#include "accelerators.h"
#include "artwork.h"
#include "client_area.h"
#include "document/io/project_files.h"
#include "platform/ids.h"
#include "settings/recent_projects.h"
#include "shell/command_table.h"
#include "status_strip.h"

namespace qnm {

MainWindow::MainWindow(std::unique_ptr<QtPort> port, const std::string& iniFile)
    : port_(port ? std::move(port) : std::make_unique<QtPort>()) {
    port_->BindWindow(this);
    setWindowIcon(Artwork::WindowIcon());
    // A project file dropped on the window opens as Load would open it.
    setAcceptDrops(true);
    BuildMenus();
    editor_ = std::make_unique<Editor>(*port_, files_, iniFile);
    client_ = new ClientArea(*editor_, this);
    setCentralWidget(client_);
    // After the editor's own views: the window shows what they made of a change.
    editor_->project.changes.Listen([this](const Change& c) {
        if (client_) Sync(c);
    });
    port_->BindFolders([this] { return editor_->dialogFolders.Start(editor_->project); },
                       [this](const std::string& path) { editor_->dialogFolders.Chosen(path); });
    BuildStatusBar();
    client_->pointerMoved = [this] { SyncStatus(); };
    // The settings first: they say how big the window was left.
    editor_->Start();
    // The status bar's rows for the window's width first, and the bar made as tall as they are
    // now rather than on its next layout: the client area's height depends on it.
    status_->SetRoom(StatusRoom(InitialClientSize().width()));
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(statusBar(), &relayout);
    const QSize client = InitialClientSize();
    editor_->ResizeWindow({client.width(), client.height()});
    resize(client.width(), client.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    if (editor_->settings.window.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    client_->setFocus();
}

QSize MainWindow::InitialClientSize() const {
    // The size the last run left where there is one, else the template's; either where the
    // screen has room for it, else what the screen leaves after the menu bar, the status bar
    // and a window frame.
    const WindowSettings& kept = editor_->settings.window;
    const QSize wanted = kept.width > 0 && kept.height > 0 ? QSize(kept.width, kept.height)
                                                             : QSize(kInitialWidth, kInitialHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return wanted;
    constexpr int kFrame = 48;
    const QSize free = screen->availableGeometry().size() -
                       QSize(kFrame, kFrame + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    return {std::clamp(free.width(), 1, wanted.width()), std::clamp(free.height(), 1, wanted.height())};
}

void MainWindow::BuildStatusBar() {
    // One part each, as wide as its longest usual text (the sprite's part names the cell's
    // value on the value tabs).
    const char* widest[kStatusParts] = {"65535 tiles", "Field B: 65535 HV P", "Field A: 65535 HV P",
                                        "Specials: 65535",  "Map: 65535 x 65535", "Zoom: 4",
                                        "VRAM 65535/1535", "Colours 15/15/15/15 of 15", "Frame: 65535, 65535"};
    QStringList texts;
    for (const char* w : widest) texts << QString::fromUtf8(w);
    auto* strip = new StatusStrip(texts, statusBar());
    strip->setObjectName("status");
    statusBar()->addWidget(strip);
    status_ = strip;
    // The frame's cell is named only while a screen frame is chosen; the rest of the time its
    // part leaves the room to the others and the message.
    strip->CollapseWhenEmpty(kStatusFrame);
    connect(strip, &StatusStrip::partClicked, this, [this](int part) {
        editor_->ClickStatusPart(part);
        SyncMenus(true);
    });
    // The message takes the room the parts leave at the end of their last row, over the strip
    // where that row is shorter than the first, so it shows in a window too narrow for one row.
    message_ = new QLabel(statusBar());
    message_->setObjectName("message");
    message_->raise();
    connect(strip, &StatusStrip::laidOut, this, &MainWindow::PlaceMessage);
    statusBar()->setSizeGripEnabled(true);
    // The parts fit the bar's width as the window is resized, up to the grip wherever the bar
    // puts it.
    statusBar()->installEventFilter(this);
    strip->installEventFilter(this);
    if (auto* grip = statusBar()->findChild<QSizeGrip*>()) grip->installEventFilter(this);
}

void MainWindow::PlaceMessage() {
    const QRect room = status_->LeftOver();
    message_->setGeometry(QRect(status_->mapTo(statusBar(), room.topLeft()), room.size()));
}

int MainWindow::StatusRoom(int barWidth) const {
    QStatusBar* bar = statusBar();
    // The bar keeps 2 pixels before the strip; the parts and the message end 6 before the
    // grip, where the bar has placed it (before its first layout, where it will).
    int right = barWidth;
    const QSizeGrip* grip = bar->findChild<QSizeGrip*>();
    if (grip && grip->isVisibleTo(bar))
        right = barWidth == bar->width() && grip->x() > 0 ? grip->x() : barWidth - grip->sizeHint().width() - 4;
    return std::max(1, right - 2 - 6);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool grip = qobject_cast<QSizeGrip*>(watched) != nullptr;
    const QEvent::Type type = event->type();
    if (status_ && ((watched == statusBar() && (type == QEvent::Resize || type == QEvent::Show)) ||
                    (grip && (type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide)))) {
        status_->SetRoom(StatusRoom(statusBar()->width()));
        PlaceMessage();
    }
    // The bar moves the strip as its height changes.
    if (watched == status_ && event->type() == QEvent::Move) PlaceMessage();
    return QMainWindow::eventFilter(watched, event);
}

MainWindow::~MainWindow() {
    // The widgets go before the editor they forward to, and stop showing its changes.
    delete takeCentralWidget();
    client_ = nullptr;
}

void MainWindow::BuildMenus() {
    int position = 0;
    for (const Menu& def : MenuBar()) {
        QMenu* top = menuBar()->addMenu(QString::fromUtf8(def.title));
        menus_[position++] = top;
        QMenu* inner = nullptr;  // the pop-up the last item went into
        for (const MenuItem& e : def.items) {
            // Items in a row with the same pop-up title go into one pop-up inside the menu.
            if (!e.within) inner = nullptr;
            else if (!inner || inner->title() != QString::fromUtf8(e.within))
                inner = top->addMenu(QString::fromUtf8(e.within));
            QMenu* menu = inner ? inner : top;
            if (e.command == 0) {
                menu->addSeparator();
                continue;
            }
            if (e.command == kRecentProjectsMenu) {
                // One item per entry; the editor gives them their texts and hides the unused.
                recent_ = menu->addMenu(QString::fromUtf8(e.text));
                recent_->setEnabled(false);
                for (int id = kCmdRecentFirst; id <= kCmdRecentLast; ++id) AddAction(recent_, id, "", false);
                continue;
            }
            AddAction(menu, e.command, e.text, e.checkable);
        }
    }
}

void MainWindow::AddAction(QMenu* menu, int id, const char* text, bool checkable) {
    // No shortcut on the action: the keys go through the accelerator table, which leaves a
    // greyed item's key without effect.
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id] { Command(id, false); });
    actions_[id] = a;
}

void MainWindow::SyncMenus(bool all) {
    for (auto it = actions_.begin(); it != actions_.end(); ++it) {
        const int id = it.key();
        // A change of map cells alone can only change what Undo and Redo say.
        if (!all && id != kCmdUndo && id != kCmdRedo) continue;
        QAction* a = it.value();
        const bool enabled = editor_->CommandEnabled(id);
        if (a->isEnabled() != enabled) a->setEnabled(enabled);
        const QString text = QString::fromStdString(editor_->CommandText(id));
        if (!text.isEmpty() && a->text() != text) a->setText(text);
        if (a->isCheckable() && a->isChecked() != editor_->CommandChecked(id)) a->setChecked(editor_->CommandChecked(id));
        const bool shown = editor_->CommandShown(id);
        if (a->isVisible() != shown) a->setVisible(shown);
    }
    if (!all) return;
    for (auto it = menus_.begin(); it != menus_.end(); ++it) {
        const bool enabled = editor_->MenuEnabled(it.key());
        if (it.value()->menuAction()->isEnabled() != enabled) it.value()->menuAction()->setEnabled(enabled);
    }
    // The recent projects' pop-up is greyed while it has no item to show.
    if (recent_) {
        bool any = false;
        for (QAction* item : recent_->actions()) any = any || item->isVisible();
        if (recent_->isEnabled() != any) recent_->setEnabled(any);
    }
}

void MainWindow::SyncStatus() {
    // While the button is held the pointer changes the texts at nearly every step: they are
    // shown at the strip's pace, and at once when the button goes up.
    status_->SetPaced(editor_->InGesture());
    for (int part = 0; part < kStatusParts; ++part) {
        status_->SetText(part, editor_->statusBar.Text(part));
        status_->SetWarning(part, editor_->statusBar.Warns(part));
    }
    const QString message = QString::fromStdString(editor_->statusBar.Message());
    if (message_->text() != message) message_->setText(message);
}

void MainWindow::Sync(const Change& c) {
    const std::string title = editor_->Title();
    if (title != shownTitle_) {
        shownTitle_ = title;
        setWindowTitle(QString::fromStdString(title));
    }
    // The menus show the project's commands (open, named, its libraries), the pane tab's, the
    // Options' checks, the recent projects, the region verbs and Undo and Redo; a scroll, a
    // zoom of the pane or a new current item changes none of them. While a gesture paints,
    // Undo and Redo wait for its end, which syncs them: a drag step costs the menus nothing.
    // The overview's check follows its panel, the region verbs the selection, and Paste and
    // the selection options the clipboard and the settings, Console View's and the screen frame's
    // their choice (a frame moving with the pointer changes no item).
    const uint32_t shown = kStateMapTab | kStatePaneTab | kStateBrush | kStateMarks | kStateZoom | kStateRecent |
                           kStateGesture | kStateMode | kStateOverview | kStateSelection | kStateOptions |
                           kStateConsole | kStateFrame;
    const bool stores = c.opened || c.saved || c.resized || c.tilesFrom >= 0 || c.objectAdded >= 0 ||
                        c.objectRemoved >= 0 || c.groupAdded >= 0 || c.groupRemoved >= 0;
    if (stores || (c.state & shown)) SyncMenus(true);
    else if (c.state == 0 && !editor_->InGesture()) SyncMenus(false);
    SyncStatus();
    client_->Sync(c);
}

QAction* MainWindow::Action(int id) const { return actions_.value(id); }

bool MainWindow::OpenProject(const std::string& path) {
    // The project is known by its full path, so its folder is where file dialogs start and
    // the recent projects can open it from anywhere.
    return editor_->OpenProjectFile(QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
}

std::vector<std::string> MainWindow::DroppedFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (Editor::AcceptsDrop(DroppedFiles(event->mimeData()))) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (editor_->OpenDropped(DroppedFiles(event->mimeData()))) event->acceptProposedAction();
}

void MainWindow::Command(int id, bool accelerator) {
    if (accelerator) editor_->CommandByKey(id);
    else editor_->Command(id);
    // A command may leave a message without changing anything the feed reports.
    SyncStatus();
    if (editor_->ExitRequested()) close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) {
        // Over the map the pointer becomes the pipette while Ctrl is held.
        const QPoint p = client_->mapFromGlobal(QCursor::pos());
        editor_->PointerAt(client_->rect().contains(p) ? std::optional<Point>(Point{p.x(), p.y()}) : std::nullopt);
        editor_->PipetteKey(true);
        client_->SyncCursor();
        SyncStatus();
        return;
    }
    if (const int id = Accelerators::CommandOf(*event)) {
        Command(id, true);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) {
        editor_->PipetteKey(false);
        client_->SyncCursor();
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::ApplyMinimumSize() {
    const QSize frame = frameGeometry().size() - size();
    setMinimumSize(WindowLayout::kSmallestWindow.x - frame.width(), WindowLayout::kSmallestWindow.y - frame.height());
}

void MainWindow::showEvent(QShowEvent* event) {
    ApplyMinimumSize();
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The editor decides: with unsaved changes it asks first, and No keeps the window open.
    // Closing never saves the project; the configuration is written once.
    if (!destroyed_ && !editor_->RequestClose()) {
        event->ignore();
        return;
    }
    if (!destroyed_) {
        // The size the window has when it is not maximised: its normal frame less what lies
        // around the client area (the menu bar, the status bar).
        const QSize around = size() - client_->size();
        const QSize normal = (isMaximized() || isFullScreen() ? normalGeometry().size() : size()) - around;
        editor_->WindowPlaced({normal.width(), normal.height()}, isMaximized());
        editor_->Shutdown();
    }
    destroyed_ = true;
    event->accept();
}

}  // namespace qnm
