#pragma once
// The main window's client area: the tab strips, scroll bars, owner-drawn views, mode buttons
// and properties pop-up, each at the rectangle the core's layout gave it. It forwards every
// click, move, tab change and scroll action to the Editor in client pixels and mirrors the
// state the core keeps in the Port back into the widgets; it decides nothing itself.

#include <QMap>
#include <QWidget>

#include "shell/editor.h"

class QPushButton;
class QScrollBar;
class QTabBar;

namespace qnm {

class PropPopup;
class SurfaceView;

class ClientArea : public QWidget {
public:
    // The editor and the port outlive the area.
    ClientArea(Editor& editor, Port& port, QWidget* parent);

    // The port's kept state of control id changed (what as in Port::Changed): show it.
    void Mirror(const char* what, int id);
    // The core asked for a repaint of view id (or the pop-up's visibility changed).
    void Repaint(int id);
    // The core asked for a repaint of the part r (the view's pixels) of view id.
    void RepaintPart(int id, const Rect& r);
    // The content of view id moved by dx, dy pixels: Qt moves what stays visible and repaints
    // the strip that comes into view.
    void ScrollView(int id, int dx, int dy);

    // The child widget of a control id (kTabMap ... kButtonDelete), null for others.
    QWidget* Control(int id) const { return controls_.value(id); }
    PropPopup* Popup() const { return popup_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* AddTabBar(int id, bool bottom);
    QScrollBar* AddScrollBar(int id, Qt::Orientation orientation);
    QPushButton* AddModeButton(int id, const QIcon& icon, const char* tip);
    void SyncTabs(int id);
    void SyncScroll(int id);
    // A person picked tab index of strip id.
    void TabPicked(int id, int index);
    // A person acted on scroll bar id (a QAbstractSlider::SliderAction).
    void ScrollAction(int id, int action);

    Editor& editor_;
    Port& port_;
    QMap<int, QWidget*> controls_;
    PropPopup* popup_ = nullptr;
};

}  // namespace qnm
