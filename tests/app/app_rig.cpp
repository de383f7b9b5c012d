/*
 * Drives a shown main window from a test, in place of the person at it. TestPort answers the
 * program's questions from queues filled beforehand, while OnNextModal deals with windows that run
 * their own event loop, so it has to be called before the command that opens one. A test makes a
 * TestFolder, then a WindowRig, and OpenNewProject writes a map to disk and opens it in that
 * window. MapCell and PaneCell then give the pixels to click, and SameImage compares a grabbed
 * picture with MapViewPicture.
 */
#include "app_rig.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdlib>
#include <filesystem>

#include "client_area.h"
#include "fake_port.h"
#include "fixtures.h"
#include "platform/files.h"
#include "platform/ids.h"

namespace qnm::test {

Answer TestPort::MessageBox(const std::string& text, const std::string& caption, Icon icon, Buttons buttons) {
    messages.push_back(text);
    // A box with only an Ok button returns here, so it uses up no queued answer and never opens
    // for real, even with realMessageBoxes set.
    if (buttons == Buttons::Ok) return Answer::Ok;
    // A question the test answers with the real box, by the keys or clicks it sends.
    if (realMessageBoxes) return QtPort::MessageBox(text, caption, icon, buttons);
    if (answers.empty()) return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> TestPort::OpenFileDialog(const FileRequest& request) {
    fileRequests.push_back(request);
    if (realFileDialogs) return QtPort::OpenFileDialog(request);
    // An empty queue and a queued nullopt both come back as nullopt; the queued one is used up, so
    // a test can cancel one dialog and answer the next.
    if (openAnswers.empty()) return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer ? Chosen(QString::fromStdString(*answer)) : std::nullopt;
}

std::optional<std::string> TestPort::SaveFileDialog(const FileRequest& request) {
    fileRequests.push_back(request);
    if (realFileDialogs) return QtPort::SaveFileDialog(request);
    if (saveAnswers.empty()) return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer ? Chosen(QString::fromStdString(*answer)) : std::nullopt;
}

void TestPort::OpenUrl(const std::string& url) { urls.push_back(url); }

int TestPort::TrackPopupMenu(const PopupMenu& menu, Point) {
    popups.push_back(menu.name);
    return 0;
}

void OnNextModal(std::function<void(QWidget*)> act) {
    // Polls, since the modal window only exists once the command that opens it runs its loop.
    auto* timer = new QTimer;
    // Shared because the lambda holds its captures by value and as const, while the count has to
    // grow from one tick to the next.
    auto tries = std::make_shared<int>(0);
    // A modal window already open at the call is not the one awaited, so a test can wait for a box
    // opened on top of a dialog.
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, tries, before, act] {
        QWidget* modal = QApplication::activeModalWidget();
        // At one tick every 10 ms, 300 tries come to about 3 seconds.
        if ((modal && modal != before && modal->isVisible()) || ++*tries > 300) {
            // Stopped before act runs: act may spin an event loop of its own, where another tick
            // would call it a second time.
            timer->stop();
            timer->deleteLater();
            if (!modal || modal == before) return;
            act(modal);
            // A check that failed left act early: the window goes, so the test does not hang.
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
        }
    });
    timer->start(10);
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeModalWidget();
    QTest::keyClick(target, Qt::Key(key), modifiers);
}

void TypeText(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

QString FocusName() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

TestFolder::TestFolder() : dir_(std::make_unique<TempDir>()) {
    std::filesystem::current_path(dir_->path());
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
}

// The current folder moves away first, because dir_ is destroyed only after this body has run.
TestFolder::~TestFolder() { std::filesystem::current_path(std::filesystem::temp_directory_path()); }

std::string TestFolder::Path(const std::string& name) const { return *dir_ / name; }

bool OpenNewProject(const TestFolder& folder, MainWindow& window, unsigned width, unsigned height, uint16_t count,
                    const Bytes* pixels) {
    const std::string map = MakeProject(folder.Path("proj"), width, height, count, pixels);
    return !map.empty() && window.OpenProject(map);
}

// Builds the project with a separate, windowless Editor and saves it, so the window under test
// reads it from disk. The tile set is written first because CreateMap is given its path. An empty
// string means that creating or saving the map failed.
std::string MakeProject(const std::string& stem, unsigned width, unsigned height, uint16_t count, const Bytes* pixels) {
    FakePort port;
    DiskFiles files;
    Editor maker(port, files);
    maker.Start();
    WriteFile(stem + "_tiles.qnt", QntFile(count, 8, 8, pixels));
    if (!maker.newMap.CreateMap(width, height, stem + "_tiles.qnt")) return {};
    maker.project.mapName = stem;
    if (!maker.projectFiles.Save()) return {};
    return stem + ".qnm";
}

WindowRig::WindowRig(const std::string& iniFile) {
    auto port = std::make_unique<TestPort>();
    // The raw pointer is taken before the move, which hands ownership to the window and leaves the
    // local pointer null.
    port_ = port.get();
    window_ = std::make_unique<MainWindow>(std::move(port), iniFile);
    window_->show();
    // Offscreen windows are exposed at once; the clicks need a shown window.
    (void)QTest::qWaitForWindowExposed(window_.get());
}

WindowRig::~WindowRig() = default;

ClientArea* WindowRig::client() const { return window_->client(); }

QWidget* WindowRig::Widget(Part part) const { return window_->client()->Widget(part); }

QTabBar* WindowRig::TabBar(Part part) const { return qobject_cast<QTabBar*>(Widget(part)); }

QScrollBar* WindowRig::ScrollBar(Part part) const { return qobject_cast<QScrollBar*>(Widget(part)); }

// Cells are 8 pixels wide and high, and 4 more reach the middle: cell (5, 4) gives the view's
// corner plus (44, 36).
QPoint WindowRig::MapCell(int column, int row) const {
    const Rect view = window_->editor().layout[Part::MapView];
    return {view.left + column * 8 + 4, view.top + row * 8 + 4};
}

// At zoom 2 a tile is 16 pixels wide, so k = 4 lies 4 * 16 + 8 = 72 pixels from the pane's left
// edge. A k past the last column does not wrap to the next row.
QPoint WindowRig::PaneCell(int k) const {
    const Rect pane = window_->editor().layout[Part::TilePane];
    const int side = 8 * window_->editor().state().paneZoom;
    return {pane.left + k * side + side / 2, pane.top + side / 2};
}

void WindowRig::Click(QPoint at, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(client(), Qt::LeftButton, modifiers, at);
}

void WindowRig::ClickTab(Part strip, int index) {
    QTabBar* bar = TabBar(strip);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

void WindowRig::ClickButton(Part button) { QTest::mouseClick(Widget(button), Qt::LeftButton); }

void WindowRig::Move(QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, client()->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(client(), &move);
}

void WindowRig::Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers) {
    // The empty point is the pixel delta; the turn travels only in the angle delta.
    QWheelEvent wheel(at, client()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(client(), &wheel);
}

Surface MapViewPicture(Editor& editor) {
    const Rect view = editor.layout[Part::MapView];
    Surface picture(view.Width(), view.Height());
    editor.mapView.PaintView(picture, picture.Bounds());
    return picture;
}

bool ShowsSurfaceAt(const QImage& shown, const Surface& surface, int sx, int sy) {
    // Only shown's own size bounds the loops, so the caller picks an offset that keeps them inside
    // surface.
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != (surface.GetPixel(x + sx, y + sy) & 0xFFFFFFu)) return false;
    return true;
}

bool SameImage(const QImage& shown, const Surface& surface) {
    // The sizes are compared first, since the pixel check alone would accept a surface larger than
    // shown.
    return shown.width() == surface.Width() && shown.height() == surface.Height() && ShowsSurfaceAt(shown, surface);
}

}  // namespace qnm::test
