#pragma once
// The editor's main window: the menu bar of the command table, forwarding every command to
// the Editor. The panes arrive with the map view and tile pane.

#include <QMainWindow>
#include <memory>

#include "platform/files.h"
#include "qt_port.h"
#include "shell/editor.h"

namespace qnm {

class MainWindow : public QMainWindow {
public:
    MainWindow();
    ~MainWindow() override;
    Editor& editor() { return *editor_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();

    QtPort port_;
    DiskFiles files_;
    std::unique_ptr<Editor> editor_;
};

}  // namespace qnm
