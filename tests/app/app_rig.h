#pragma once
// The real main window on a Port that answers dialogs for the test, and small projects made on
// disk for it to open.

#include <QImage>
#include <QPoint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "main_window.h"
#include "qt_port.h"

class QTabBar;
class QScrollBar;
class QWidget;

namespace qnm {
class ClientArea;
}

namespace qnm::test {

// A QtPort whose message boxes, file dialogs and pop-up menus are answered from queues and
// recorded; the dialogs of the program run in their real forms. With realFileDialogs the file
// dialogs are the real Qt ones too.
class TestPort : public QtPort {
public:
    Answer MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) override;
    std::optional<std::string> OpenFileDialog(const FileRequest& request) override;
    std::optional<std::string> SaveFileDialog(const FileRequest& request) override;
    void OpenUrl(const std::string& url) override;
    int TrackPopupMenu(const PopupMenu& menu, Point screen) override;

    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    // Answers to questions, each used once; without one the answer is No.
    std::deque<Answer> answers;
    bool realFileDialogs = false;
    // Questions are asked in the real message box (answered by what the test sends it).
    bool realMessageBoxes = false;
    std::vector<FileRequest> fileRequests;
    std::vector<std::string> messages;
    std::vector<std::string> urls;
    std::vector<std::string> popups;
};

// Runs act on the next modal window (a dialog, a message box) once it is shown, from inside its
// own event loop; act is expected to end it (a dialog still open afterwards is cancelled). Gives
// up after a few seconds.
void OnNextModal(std::function<void(QWidget*)> act);
// Sends a key to whatever has the keyboard focus, as a person typing would.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(const QString& text);
// The object name of the widget that has the keyboard focus.
QString FocusName();

// A test's own folder, made the current folder, with the settings' home inside it, so that
// anything the window writes by itself lands there; both are put back when it goes.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    // A path in the folder.
    std::string Path(const std::string& name) const;

private:
    std::unique_ptr<TempDir> dir_;
};

// Writes a project of width x height empty cells over a tile set of count 8 x 8 tiles (their
// pixels given, or QntFile's) at stem + ".qnm" and its three companions; the map path.
std::string MakeProject(const std::string& stem, unsigned width, unsigned height, uint16_t count,
                        const Bytes* pixels = nullptr);

// Writes the project "proj" of width x height cells over count tiles into folder and opens it
// in window; false (with the failure recorded by Qt Test) when that did not work.
bool OpenNewProject(const TestFolder& folder, MainWindow& window, unsigned width, unsigned height, uint16_t count,
                    const Bytes* pixels = nullptr);

// What the core paints for the whole map view at the view's size: the picture the window
// must show.
Surface MapViewPicture(Editor& editor);

// Whether every pixel of shown (alpha aside) is the pixel of surface at the same place offset
// by (sx, sy): shown is that part of surface.
bool ShowsSurfaceAt(const QImage& shown, const Surface& surface, int sx = 0, int sy = 0);
// Whether shown and surface are the same size with the same pixels (alpha aside).
bool SameImage(const QImage& shown, const Surface& surface);

// One shown main window.
class WindowRig {
public:
    explicit WindowRig(const std::string& iniFile = {});
    ~WindowRig();

    MainWindow& window() { return *window_; }
    Editor& editor() { return window_->editor(); }
    TestPort& port() { return *port_; }
    ClientArea* client() const;
    // The widget of a window part.
    QWidget* Widget(Part part) const;
    QTabBar* TabBar(Part part) const;
    QScrollBar* ScrollBar(Part part) const;

    // The client pixel at the middle of map cell (column, row) as shown (zoom 1, no scroll).
    QPoint MapCell(int column, int row) const;
    // The client pixel at the middle of tile cell k of the tile pane's first row, at the pane's zoom.
    QPoint PaneCell(int k) const;
    // A left click at a client pixel, with modifiers.
    void Click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A click on tab index of a tab strip.
    void ClickTab(Part strip, int index);
    // A click on a mode button.
    void ClickButton(Part button);
    // The pointer moved to a client pixel with buttons held, as one move event.
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton);
    // One turn of the wheel by delta (120 a notch, positive away from the person) at a client
    // pixel, with modifiers.
    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

private:
    TestPort* port_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace qnm::test
