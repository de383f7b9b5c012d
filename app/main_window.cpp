#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMenuBar>

#include "platform/ids.h"

namespace qnm {
namespace {

struct MenuEntry {
    int id;  // 0 for a separator
    const char* text;
    const char* shortcut;
    bool checkable;
};

struct MenuDef {
    const char* title;
    std::vector<MenuEntry> entries;
};

const std::vector<MenuDef>& MenuTable() {
    static const std::vector<MenuDef> table = {
        {"&File",
         {{kCmdNew, "&New", "Ctrl+N", false},
          {kCmdLoad, "&Load", "Ctrl+L", false},
          {kCmdSave, "&Save", "Ctrl+S", false},
          {kCmdSaveAs, "Save &As...", "Ctrl+A", false},
          {0, "", "", false},
          {kCmdImportKorvel, "&Import Korvel Map", "Ctrl+I", false},
          {kCmdExportBinary, "&Export Binary", "Ctrl+E", false},
          {kCmdTestRom, "Export Test &Rom", "Ctrl+R", false},
          {0, "", "", false},
          {kCmdExit, "E&xit", "Ctrl+X", false}}},
        {"&Tools",
         {{kCmdMapInfo, "Map Info", "", false},
          {kCmdResizeMap, "Resize Map", "", false},
          {kCmdExportMapBitmap, "Export current field(s) Bitmap", "", false},
          {0, "", "", false},
          {kCmdExportTilesBitmap, "Export Tiles Bitmap", "", false},
          {0, "", "", false},
          {kCmdAddSprite, "Add Sprite", "", false},
          {kCmdDeleteSprite, "Delete Sprite", "", false},
          {kCmdExportSpriteBitmap, "Export Sprite Bitmap", "", false},
          {0, "", "", false},
          {kCmdAddGroup, "Add Group", "", false},
          {kCmdEditGroup, "Edit Group", "", false},
          {kCmdDeleteGroup, "Delete Group", "", false},
          {kCmdExportGroupBitmap, "Export Group Bitmap", "", false}}},
        {"&Options",
         {{kCmdConfiguration, "Configuration...", "", false},
          {0, "", "", false},
          {kCmdVerticalFlip, "&Vertical Flip", "V", true},
          {kCmdHorizontalFlip, "&Horizontal Flip", "H", true},
          {0, "", "", false},
          {kCmdShowGrid, "Show &grid", "G", true},
          {kCmdZoom, "&Zoom x2", "Z", true}}},
        {"&?", {{kCmdHelp, "&Help", "", false}, {kCmdAbout, "&About...", "", false}}},
    };
    return table;
}

}  // namespace

MainWindow::MainWindow() : port_(this) {
    resize(782, 566);
    BuildMenus();
    editor_ = std::make_unique<Editor>(port_, files_);
    editor_->Start();
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
    int position = 0;
    for (const MenuDef& def : MenuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(def.title));
        port_.BindMenu(position++, menu);
        for (const MenuEntry& e : def.entries) {
            if (e.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(QString::fromUtf8(e.text));
            if (*e.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
            a->setCheckable(e.checkable);
            const int id = e.id;
            connect(a, &QAction::triggered, this, [this, id] {
                editor_->OnCommand(id);
                if (editor_->ExitRequested()) close();
            });
            port_.BindAction(id, a);
        }
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    editor_->OnDestroy();
    event->accept();
}

}  // namespace qnm
