#pragma once
// The editor's main window: the menu bar of the command table, the accelerators, the client
// area with the panes, and the window's life: its first size, its smallest size and the
// configuration written when it closes.

#include <QMainWindow>
#include <QMap>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "qt_port.h"
#include "shell/editor.h"

class QAction;
class QLabel;
class QMenu;
class QMimeData;

namespace qnm {

class ClientArea;
class StatusStrip;

class MainWindow : public QMainWindow {
public:
    // port is the window's Port (a test passes one that answers dialogs itself); null makes
    // the ordinary one. iniFile is the settings file.
    MainWindow(std::unique_ptr<QtPort> port, const std::string& iniFile);
    ~MainWindow() override;

    Editor& editor() { return *editor_; }
    QtPort& port() { return *port_; }
    ClientArea* client() const { return client_; }
    // The menu-bar item of a command id, null for none.
    QAction* Action(int id) const;
    // The menu at a menu-bar position (kMenuFile ...).
    QMenu* MenuAt(int position) const { return menus_.value(position); }
    // Opens the project of a map file path, as File > Load does once a file is chosen (the
    // question about unsaved changes included). True when it opened.
    bool OpenProject(const std::string& path);

    // The first client size in pixels, where the screen has room for it.
    static constexpr int kInitialWidth = 782;
    static constexpr int kInitialHeight = 566;
    // The client size the window starts with: the one above, made smaller to fit the screen.
    QSize InitialClientSize() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    // One menu item of a command id.
    void AddAction(QMenu* menu, int id, const char* text, bool checkable);
    // Shows what a change touched: the title, the menus, the status bar and the client area.
    void Sync(const Change& change);
    // The menu items as the editor says they are.
    void SyncMenus(bool all);
    void SyncStatus();
    // The local files a drag carries.
    static std::vector<std::string> DroppedFiles(const QMimeData* data);
    // The status bar's parts, bound to the port.
    void BuildStatusBar();
    // The width a status bar barWidth pixels wide leaves its parts and the message: all of it
    // but its margins and the size grip.
    int StatusRoom(int barWidth) const;
    // Puts the message where the status bar's parts leave room.
    void PlaceMessage();
    // Runs a menu command or an accelerator and closes the window once Exit was chosen.
    void Command(int id, bool accelerator);
    // The smallest window the core allows, taken from its sizing rule.
    void ApplyMinimumSize();

    std::unique_ptr<QtPort> port_;
    DiskFiles files_;
    std::unique_ptr<Editor> editor_;
    ClientArea* client_ = nullptr;
    QMap<int, QAction*> actions_;
    QMap<int, QMenu*> menus_;
    QMenu* recent_ = nullptr;
    std::string shownTitle_;  // the title the window shows
    StatusStrip* status_ = nullptr;
    QLabel* message_ = nullptr;
    bool destroyed_ = false;
};

}  // namespace qnm
