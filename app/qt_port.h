#pragma once
// The Port on Qt widgets: message boxes, file and colour dialogs, dialogs built from their
// controls, and the menu and title state mirrored into the main window.

#include <QMainWindow>
#include <QMap>

#include "platform/port.h"

class QAction;
class QMenu;

namespace qnm {

class QtPort : public Port {
public:
    explicit QtPort(QMainWindow* window) : window_(window) {}

    // The window's actions and pop-ups by command id and menu position, so state changes reach them.
    void BindAction(int id, QAction* action) { actions_[id] = action; }
    void BindMenu(int position, QMenu* menu) { menus_[position] = menu; }

    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    void OpenUrl(const std::string& url) override;
    void ShowHelp(const std::string& file) override;
    int RunDialog(Dialog& dialog) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;

protected:
    void Changed(const char* what, int id) override;

private:
    QMainWindow* window_;
    QMap<int, QAction*> actions_;
    QMap<int, QMenu*> menus_;
};

}  // namespace qnm
