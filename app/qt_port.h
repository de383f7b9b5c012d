#pragma once
// The Port on Qt widgets: message boxes, file and colour dialogs, dialogs built from their
// controls, the menu and title state mirrored into the main window, and every other kept
// control state handed to the client area that shows it. The dialog calls are virtual, so a
// test can answer them without a person.

#include <QMainWindow>
#include <QMap>
#include <functional>

#include "platform/port.h"

class QAction;
class QMenu;

namespace qnm {

class ClientArea;
class HelpWindow;
class StatusStrip;

class QtPort : public Port {
public:
    // The window that owns the dialogs is bound once it exists.
    void BindWindow(QMainWindow* window) { window_ = window; }

    // The window's actions and pop-ups by command id and menu position, so state changes reach them.
    void BindAction(int id, QAction* action) { actions_[id] = action; }
    void BindMenu(int position, QMenu* menu) { menus_[position] = menu; }
    // The strip that shows the status bar's parts.
    void BindStatus(StatusStrip* strip) { status_ = strip; }
    // The client area that shows the controls; until it is bound, changes are only kept.
    void BindClient(ClientArea* client) { client_ = client; }
    // Where file dialogs start (a folder, "" for the current one) and who hears of every path
    // a person chose in one.
    void BindFolders(std::function<std::string()> startFolder, std::function<void(const std::string&)> chosen) {
        startFolder_ = std::move(startFolder);
        chosen_ = std::move(chosen);
    }

    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    std::optional<uint32_t> ChooseColour(uint32_t initial) override;
    void OpenUrl(const std::string& url) override;
    // Shows the manual page file in the manual's window.
    void ShowHelp(const std::string& file) override;
    // The manual's window, null before the first ShowHelp.
    HelpWindow* Help() const { return help_; }
    int RunDialog(Dialog& dialog) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;
    void Invalidate(int id) override;
    void InvalidateRect(int id, const Rect& r) override;
    void ScrollView(int id, int dx, int dy) override;
    Point ClientOrigin() const override;
    Point CursorPos() const override;
    int ScrollBarThickness() const override;

protected:
    void Changed(const char* what, int id) override;
    // A file dialog's answer: nothing for an empty path, else the path, once it was reported.
    std::optional<std::string> Chosen(const QString& path);

private:
    // The request's initial name in the start folder.
    QString StartPath(const FileRequest& request) const;

    QMainWindow* window_ = nullptr;
    QMap<int, QAction*> actions_;
    QMap<int, QMenu*> menus_;
    StatusStrip* status_ = nullptr;
    ClientArea* client_ = nullptr;
    HelpWindow* help_ = nullptr;  // made at the first ShowHelp, a child window of window_
    std::function<std::string()> startFolder_;
    std::function<void(const std::string&)> chosen_;
};

}  // namespace qnm
