#pragma once
// The Port on Qt widgets: message boxes, file and colour dialogs, dialogs built from their
// controls, the menu and title state mirrored into the main window, and every other kept
// control state handed to the client area that shows it. The dialog calls are virtual, so a
// test can answer them without a person.

#include <QMainWindow>
#include <QMap>

#include "platform/port.h"

class QAction;
class QMenu;

namespace qnm {

class ClientArea;

class QtPort : public Port {
public:
    // The window that owns the dialogs is bound once it exists.
    void BindWindow(QMainWindow* window) { window_ = window; }

    // The window's actions and pop-ups by command id and menu position, so state changes reach them.
    void BindAction(int id, QAction* action) { actions_[id] = action; }
    void BindMenu(int position, QMenu* menu) { menus_[position] = menu; }
    // The client area that shows the controls; until it is bound, changes are only kept.
    void BindClient(ClientArea* client) { client_ = client; }

    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    void OpenUrl(const std::string& url) override;
    void ShowHelp(const std::string& file) override;
    int RunDialog(Dialog& dialog) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;
    void Invalidate(int id) override;
    Point ClientOrigin() const override;
    Point CursorPos() const override;
    int ScrollBarThickness() const override;

protected:
    void Changed(const char* what, int id) override;

private:
    QMainWindow* window_ = nullptr;
    QMap<int, QAction*> actions_;
    QMap<int, QMenu*> menus_;
    ClientArea* client_ = nullptr;
};

}  // namespace qnm
