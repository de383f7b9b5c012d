#pragma once
// The Port on Qt widgets: message boxes, file and colour dialogs, dialogs built from their
// controls, pop-up menus and the manual's window. The dialog calls are virtual, so a test can
// answer them without a person.

#include <QMainWindow>
#include <functional>
#include <memory>

#include "platform/port.h"

namespace qnm {

class HelpWindow;

class QtPort : public Port {
public:
    // The window that owns the dialogs is bound once it exists.
    void BindWindow(QMainWindow* window) { window_ = window; }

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
    std::optional<int> ChooseFromList(const std::string& caption, const std::vector<std::string>& items) override;
    int ScrollBarThickness() const override;
    // The system clipboard, made at the first use (it needs the application running).
    Clipboard* SystemClipboard() const override;

protected:
    // A file dialog's answer: nothing for an empty path, else the path, once it was reported.
    std::optional<std::string> Chosen(const QString& path);

private:
    // The request's initial name in the start folder.
    QString StartPath(const FileRequest& request) const;

    QMainWindow* window_ = nullptr;
    HelpWindow* help_ = nullptr;  // made at the first ShowHelp, a child window of window_
    std::function<std::string()> startFolder_;
    std::function<void(const std::string&)> chosen_;
    mutable std::unique_ptr<Clipboard> clipboard_;
};

}  // namespace qnm
