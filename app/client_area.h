#pragma once
// The main window's client area: the tab strips, scroll bars, views, mode buttons and
// properties pop-up, each where the core's layout puts it. It turns Qt's input into the
// Editor's intents (a press on the map becomes a paint or a pick at the cell under it, a tab
// click selects the tab, a scroll-bar arrow scrolls) and shows the editing state as the change
// feed reports it; it decides nothing itself.

#include <QMap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "document/model/change.h"
#include "shell/editor.h"

class QPushButton;
class QScrollBar;
class QTabBar;

namespace qnm {

class MapViewWidget;
class PropPopup;
class SurfaceView;
class ValuesPage;

class ClientArea : public QWidget {
public:
    // The editor outlives the area.
    ClientArea(Editor& editor, QWidget* parent);
    ~ClientArea() override;

    // Shows what a change touched: the parts' places, the tab strips, the scroll bars, the mode
    // buttons.
    void Sync(const Change& change);
    // The pointer's shape as the editor says.
    void SyncCursor();

    // Called after the pointer moved over the area or left it: the status bar's texts follow
    // the pointer without a change of the project or of the editing state.
    std::function<void()> pointerMoved;

    // The widget of a window part, null for the pop-up's inner parts.
    QWidget* Widget(Part part) const { return parts_.value(int(part)); }
    PropPopup* Popup() const { return popup_; }
    // The "Values" pane tab's page, shown in the tile pane's place while that tab is chosen.
    ValuesPage* Values() const { return values_; }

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
    QTabBar* AddTabBar(Part part, bool bottom);
    QScrollBar* AddScrollBar(Part part, Qt::Orientation orientation);
    QPushButton* AddModeButton(Part part, EditMode mode, const QIcon& icon, const char* tip);
    // Every part at the place the layout gives it.
    void PlaceParts();
    void SyncTabs();
    void SyncScrollBars();
    void SyncButtons();
    // The "Values" page in place of the tile pane while its tab is chosen, showing the value.
    void SyncValues();
    // A press or a drag step at p (client pixels) with the keys held: on the map a paint (Shift
    // told) or with Ctrl a pick at the cell there, on the tile pane a click on its tile.
    void PointerStep(QPoint p, Qt::KeyboardModifiers keys);
    // A person acted on a scroll bar (a QAbstractSlider::SliderAction).
    void ScrollAction(Part part, int action);
    // A press or a drag step at p (client pixels) that began on the overview: the view moves
    // around the cell there.
    void OverviewStep(QPoint p);
    // Runs the auto-scroll's timer while the editor wants the map to scroll under a drag held
    // past the view's edge, and stops it once it does not.
    void FollowAutoScroll();

    Editor& editor_;
    QMap<int, QWidget*> parts_;
    PropPopup* popup_ = nullptr;
    MapViewWidget* mapView_ = nullptr;
    SurfaceView* tilePane_ = nullptr;
    SurfaceView* overview_ = nullptr;
    ValuesPage* values_ = nullptr;
    // The left button went down on the overview: until it goes up, moves steer the view.
    bool overviewDrag_ = false;
    // What the tab strips show, so a change that leaves them alone costs nothing.
    std::vector<std::string> mapTabs_;
    Cursor cursor_ = Cursor::Arrow;
    QTimer* autoScroll_ = nullptr;
};

}  // namespace qnm
