#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>

#include "accelerators.h"
#include "artwork.h"
#include "client_area.h"
#include "status_strip.h"
#include "document/project_files.h"
#include "platform/ids.h"
#include "settings/recent_projects.h"
#include "shell/input_codes.h"

namespace qnm {
namespace {

// The File menu's list of recent projects, a pop-up of its own.
constexpr int kRecentSubmenu = -1;

struct MenuEntry {
    int id;  // 0 for a separator, kRecentSubmenu for the recent projects
    const char* text;  // the text after the tab is the accelerator shown
    bool checkable;
};

struct MenuDef {
    const char* title;
    std::vector<MenuEntry> entries;
};

const std::vector<MenuDef>& MenuTable() {
    static const std::vector<MenuDef> table = {
        {"&File",
         {{kCmdNew, "&New\tCTRL+N", false},
          {kCmdNewMapFromImage, "New Map from Image...", false},
          {kCmdLoad, "&Load\tCTRL+L", false},
          {kRecentSubmenu, "Recent projects", false},
          {kCmdSave, "&Save\tCTRL+S", false},
          {kCmdSaveAs, "Save &As...\tCTRL+A", false},
          {0, "", false},
          {kCmdImportKorvel, "&Import Korvel Map\tCTRL+I", false},
          {kCmdExportBinary, "&Export Binary\tCTRL+E", false},
          {kCmdTestRom, "Export Test &Rom\tCTRL+R", false},
          {0, "", false},
          {kCmdExit, "E&xit\tCTRL+X", false}}},
        // The core names the step each item would move once there is one.
        {"&Edit", {{kCmdUndo, "&Undo\tCtrl+Z", false}, {kCmdRedo, "&Redo\tCtrl+Y", false}}},
        {"&Tools",
         {{kCmdMapInfo, "Map Info", false},
          {kCmdResizeMap, "Resize Map", false},
          {kCmdExportMapBitmap, "Export current field(s) Bitmap", false},
          {0, "", false},
          {kCmdExportTilesBitmap, "Export Tiles Bitmap", false},
          {kCmdAddTilesFromImage, "Add Tiles from Image...", false},
          {0, "", false},
          {kCmdAddSprite, "Add Sprite", false},
          {kCmdDeleteSprite, "Delete Sprite", false},
          {kCmdExportSpriteBitmap, "Export Sprite Bitmap", false},
          {0, "", false},
          {kCmdAddGroup, "Add Group", false},
          {kCmdEditGroup, "Edit Group", false},
          {kCmdDeleteGroup, "Delete Group", false},
          {kCmdExportGroupBitmap, "Export Group Bitmap", false}}},
        {"&Options",
         {{kCmdConfiguration, "Configuration...", false},
          {0, "", false},
          {kCmdVerticalFlip, "&Vertical Flip\tV", true},
          {kCmdHorizontalFlip, "&Horizontal Flip\tH", true},
          {kCmdPriority, "&Priority\tP", true},
          {0, "", false},
          {kCmdShowGrid, "Show &grid\tG", true},
          {kCmdShowPriority, "Show Pri&ority", true},
          {kCmdZoom, "&Zoom x2\tZ", true}}},
        {"&?", {{kCmdHelp, "&Help", false}, {kCmdAbout, "&About...", false}}},
    };
    return table;
}

}  // namespace

MainWindow::MainWindow(std::unique_ptr<QtPort> port, const std::string& iniFile)
    : port_(port ? std::move(port) : std::make_unique<QtPort>()) {
    port_->BindWindow(this);
    setWindowIcon(Artwork::WindowIcon());
    // A project file dropped on the window opens as Load would open it.
    setAcceptDrops(true);
    BuildMenus();
    editor_ = std::make_unique<Editor>(*port_, files_, iniFile);
    client_ = new ClientArea(*editor_, *port_, this);
    setCentralWidget(client_);
    port_->BindClient(client_);
    port_->BindFolders([this] { return editor_->dialogFolders.Start(editor_->project); },
                       [this](const std::string& path) { editor_->dialogFolders.Chosen(path); });
    BuildStatusBar();
    const QSize client = InitialClientSize();
    port_->SetClientSize({client.width(), client.height()});
    resize(client.width(), client.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    editor_->Start();
    client_->setFocus();
}

QSize MainWindow::InitialClientSize() const {
    // The template's size where the screen has room for it, else what the screen leaves after
    // the menu bar, the status bar and a window frame.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {kInitialWidth, kInitialHeight};
    constexpr int kFrame = 48;
    const QSize free = screen->availableGeometry().size() -
                       QSize(kFrame, kFrame + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    return {std::clamp(free.width(), 1, int(kInitialWidth)), std::clamp(free.height(), 1, int(kInitialHeight))};
}

void MainWindow::BuildStatusBar() {
    // One part each, as wide as its longest usual text.
    const char* widest[kStatusParts] = {"65535 tiles", "Field B: 65535 HV", "Field A: 65535 HV",
                                        "Sprite: 65535",  "Map: 65535 x 65535", "Zoom: 4"};
    QStringList texts;
    for (const char* w : widest) texts << QString::fromUtf8(w);
    auto* strip = new StatusStrip(texts, statusBar());
    strip->setObjectName("status");
    statusBar()->addWidget(strip);
    port_->BindStatus(strip);
    statusBar()->setSizeGripEnabled(true);
}

MainWindow::~MainWindow() {
    // The widgets go before the editor they forward to, and the port stops showing changes.
    port_->BindClient(nullptr);
    delete takeCentralWidget();
}

void MainWindow::BuildMenus() {
    int position = 0;
    for (const MenuDef& def : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.title));
        port_->BindMenu(position++, menu);
        for (const MenuEntry& e : def.entries) {
            if (e.id == 0) {
                menu->addSeparator();
                continue;
            }
            if (e.id == kRecentSubmenu) {
                // One item per entry; the core gives them their texts and hides the unused.
                recent_ = menu->addMenu(QString::fromUtf8(e.text));
                recent_->setEnabled(false);
                for (int id = kCmdRecentFirst; id <= kCmdRecentLast; ++id) AddAction(recent_, id, "", false);
                continue;
            }
            AddAction(menu, e.id, e.text, e.checkable);
        }
    }
}

void MainWindow::AddAction(QMenu* menu, int id, const char* text, bool checkable) {
    // No shortcut on the action: the keys go through the accelerator table, which leaves a
    // greyed item's key without effect.
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setCheckable(checkable);
    connect(a, &QAction::triggered, this, [this, id] { Command(id, false); });
    port_->BindAction(id, a);
    actions_[id] = a;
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
    if (editor_->OnDropFiles(DroppedFiles(event->mimeData()))) event->acceptProposedAction();
}

void MainWindow::Command(int id, bool accelerator) {
    if (accelerator) editor_->OnAccelerator(id);
    else editor_->OnCommand(id);
    if (editor_->ExitRequested()) close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Control) {
        editor_->OnKeyDown(kVkControl);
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
        editor_->OnKeyUp(kVkControl);
        return;
    }
    QMainWindow::keyReleaseEvent(event);
}

void MainWindow::ApplyMinimumSize() {
    const QRect outer = frameGeometry();
    const Rect current{outer.left(), outer.top(), outer.right() + 1, outer.bottom() + 1};
    Rect smallest{current.left, current.top, current.left, current.top};
    editor_->OnSizing(current, smallest);
    const QSize frame = outer.size() - size();
    setMinimumSize(smallest.Width() - frame.width(), smallest.Height() - frame.height());
}

void MainWindow::showEvent(QShowEvent* event) {
    ApplyMinimumSize();
    QMainWindow::showEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The editor decides: with unsaved changes it asks first, and No keeps the window open.
    // Closing never saves the project; the configuration is written once.
    if (!destroyed_ && !editor_->OnClose()) {
        event->ignore();
        return;
    }
    if (!destroyed_) editor_->OnDestroy();
    destroyed_ = true;
    event->accept();
}

}  // namespace qnm
