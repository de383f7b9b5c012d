#include "client_area.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>

#include "artwork.h"
#include "platform/ids.h"
#include "prop_popup.h"
#include "shell/input_codes.h"
#include "map_view_widget.h"
#include "slider_scroll_bar.h"
#include "surface_view.h"

namespace qnm {
namespace {

unsigned KeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned keys = 0;
    if (buttons & Qt::LeftButton) keys |= kMkLButton;
    if (buttons & Qt::RightButton) keys |= kMkRButton;
    if (modifiers & Qt::ShiftModifier) keys |= kMkShift;
    if (modifiers & Qt::ControlModifier) keys |= kMkControl;
    return keys;
}

bool Is(const char* what, const char* name) { return std::strcmp(what, name) == 0; }

}  // namespace

ClientArea::ClientArea(Editor& editor, Port& port, QWidget* parent)
    : QWidget(parent), editor_(editor), port_(port) {
    // The window's own background, the colour the map view shows beyond the map.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kScrollBarColour));
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    AddTabBar(kTabMap, false);
    AddScrollBar(kScrollMapV, Qt::Vertical);
    AddScrollBar(kScrollMapH, Qt::Horizontal);
    controls_[kDrawMap] = new MapViewWidget(editor_.mapView, this);
    AddTabBar(kTabTile, true);
    AddScrollBar(kScrollTile, Qt::Vertical);
    controls_[kDrawTiles] = new SurfaceView(
        [this]() -> const Surface* {
            editor_.OnDrawItem(kDrawTiles);
            return editor_.project.IsOpen() ? &editor_.tilePane.hDrawTiles : nullptr;
        },
        this);
    AddModeButton(kButtonInfo, Artwork::Magnifier(), "Info");
    AddModeButton(kButtonEdit, Artwork::Pencil(), "Edit");
    AddModeButton(kButtonDelete, Artwork::Eraser(), "Delete");
    popup_ = new PropPopup(
        [this]() -> const Surface* {
            editor_.OnDrawItem(kPropTileDraw);
            return editor_.project.IsOpen() ? &editor_.propTile.hPropTileDraw : nullptr;
        },
        [this](int step) { editor_.OnUpDownArrow(step); }, this);
}

QTabBar* ClientArea::AddTabBar(int id, bool bottom) {
    auto* bar = new QTabBar(this);
    bar->setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setExpanding(false);
    bar->setDrawBase(false);
    // A click reports the tab before the bar moves to it; the wheel only moves it.
    connect(bar, &QTabBar::tabBarClicked, this, [this, id](int index) { TabPicked(id, index); });
    connect(bar, &QTabBar::currentChanged, this, [this, id](int index) { TabPicked(id, index); });
    controls_[id] = bar;
    return bar;
}

QScrollBar* ClientArea::AddScrollBar(int id, Qt::Orientation orientation) {
    auto* bar = new SliderScrollBar(orientation, this);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setEnabled(false);
    connect(bar, &QScrollBar::actionTriggered, this, [this, id](int action) { ScrollAction(id, action); });
    connect(bar, &QScrollBar::sliderReleased, this, [this, id, bar] {
        if (id == kScrollMapH) editor_.OnHScroll(kSbThumbPosition, bar->sliderPosition(), id);
        else editor_.OnVScroll(kSbThumbPosition, bar->sliderPosition(), id);
        SyncScroll(id);
    });
    controls_[id] = bar;
    return bar;
}

QPushButton* ClientArea::AddModeButton(int id, const QIcon& icon, const char* tip) {
    auto* button = new QPushButton(this);
    button->setIcon(icon);
    button->setToolTip(QString::fromUtf8(tip));
    button->setAccessibleName(QString::fromUtf8(tip));
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(false);
    // The pushed mode must be plain to see: a sunken, highlighted face with a dark rim.
    button->setStyleSheet(
        "QPushButton:checked { background-color: palette(highlight); border: 2px solid palette(shadow);"
        " border-radius: 3px; padding: 2px; }");
    connect(button, &QPushButton::clicked, this, [this, id] {
        editor_.OnCommand(id, kNotifyClicked);
        // The core says which button is pushed, not the click.
        for (int b : {kButtonInfo, kButtonEdit, kButtonDelete}) Mirror("push", b);
    });
    controls_[id] = button;
    return button;
}

void ClientArea::TabPicked(int id, int index) {
    if (index < 0 || index == port_.Control(id).selection) return;
    // As the tab control does: the strip shows the new tab, then tells its owner.
    port_.SetTabSelection(id, index);
    editor_.OnNotify(id, kTcnSelChange);
    SyncTabs(id);
}

void ClientArea::ScrollAction(int id, int action) {
    auto* bar = static_cast<QScrollBar*>(controls_.value(id));
    int code = -1;
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = kSbLineUp; break;
        case QAbstractSlider::SliderSingleStepAdd: code = kSbLineDown; break;
        case QAbstractSlider::SliderPageStepSub: code = kSbPageUp; break;
        case QAbstractSlider::SliderPageStepAdd: code = kSbPageDown; break;
        case QAbstractSlider::SliderToMinimum: code = kSbTop; break;
        case QAbstractSlider::SliderToMaximum: code = kSbBottom; break;
        case QAbstractSlider::SliderMove: code = kSbThumbTrack; break;
        default: break;
    }
    if (code >= 0) {
        if (id == kScrollMapH) editor_.OnHScroll(code, bar->sliderPosition(), id);
        else editor_.OnVScroll(code, bar->sliderPosition(), id);
    }
    // The bar ends where the core put it, whatever the slider would have done alone.
    bar->setSliderPosition(port_.Control(id).scroll.position);
}

void ClientArea::SyncTabs(int id) {
    auto* bar = static_cast<QTabBar*>(controls_.value(id));
    const ControlState& c = port_.Control(id);
    QSignalBlocker block(bar);
    bool same = bar->count() == int(c.items.size());
    for (int i = 0; same && i < bar->count(); ++i) same = bar->tabText(i).toStdString() == c.items[size_t(i)];
    if (!same) {
        while (bar->count() > 0) bar->removeTab(bar->count() - 1);
        for (const std::string& item : c.items) bar->addTab(QString::fromStdString(item));
    }
    if (c.selection >= 0) bar->setCurrentIndex(c.selection);
}

void ClientArea::SyncScroll(int id) {
    auto* bar = static_cast<QScrollBar*>(controls_.value(id));
    const ScrollInfo& s = port_.Control(id).scroll;
    QSignalBlocker block(bar);
    bar->setRange(s.minimum, std::max(s.minimum, s.maximum));
    bar->setPageStep(std::max(1, s.page));
    bar->setSingleStep(1);
    bar->setValue(s.position);
    bar->setEnabled(s.arrowsEnabled);
}

void ClientArea::Mirror(const char* what, int id) {
    const ControlState& c = port_.Control(id);
    if (Is(what, "cursor")) {
        setCursor(port_.CurrentCursor() == Cursor::Pipette ? Artwork::Pipette() : QCursor(Qt::ArrowCursor));
        return;
    }
    if (id == kPropTileDlg || id == kPropTileDraw || id == kPropTileLabel || id == kPropTileUpDown) {
        if (Is(what, "rect")) popup_->Place(port_);
        if (Is(what, "text")) popup_->ShowLabel(port_);
        return;
    }
    QWidget* w = controls_.value(id);
    if (!w) return;
    if (Is(what, "rect")) {
        w->setGeometry(c.rect.left, c.rect.top, std::max(0, c.rect.Width()), std::max(0, c.rect.Height()));
    } else if (Is(what, "tabs") || Is(what, "tabsel")) {
        SyncTabs(id);
    } else if (Is(what, "scroll")) {
        SyncScroll(id);
    } else if (Is(what, "enable")) {
        w->setEnabled(c.enabled);
    } else if (Is(what, "push")) {
        if (auto* b = qobject_cast<QPushButton*>(w)) b->setChecked(c.pushed);
    }
}

void ClientArea::RepaintPart(int id, const Rect& r) {
    if (QWidget* w = controls_.value(id)) w->update(r.left, r.top, r.Width(), r.Height());
}

void ClientArea::ScrollView(int id, int dx, int dy) {
    if (QWidget* w = controls_.value(id)) w->scroll(dx, dy);
}

void ClientArea::Repaint(int id) {
    if (id == kPropTileDlg) {
        popup_->setVisible(editor_.propTile.Shown());
        popup_->raise();
        popup_->update();
    } else if (id == kPropTileDraw) {
        popup_->view()->update();
    } else if (QWidget* w = controls_.value(id)) {
        w->update();
    }
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    editor_.OnLButtonDown(KeyState(event->buttons(), event->modifiers()), p.x(), p.y());
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    editor_.OnLButtonUp(KeyState(event->buttons(), event->modifiers()), p.x(), p.y());
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    editor_.OnMouseMove(KeyState(event->buttons(), event->modifiers()), p.x(), p.y());
    // A held key repeats its key-down, so Ctrl shows the pipette as soon as the mouse comes
    // over the map; Qt repeats no modifier key, so the move stands in for the repeat.
    if (event->modifiers() & Qt::ControlModifier) editor_.OnKeyDown(kVkControl);
}

// The window takes double clicks as their own message and has no use for them: the second
// press of a double click edits nothing.
void ClientArea::mouseDoubleClickEvent(QMouseEvent*) {}

// Over the menu bar and the frame the window shows the arrow, whatever Ctrl does.
void ClientArea::leaveEvent(QEvent*) { editor_.OnMouseLeave(); }

void ClientArea::wheelEvent(QWheelEvent* event) {
    const QPoint p = event->position().toPoint();
    const QPoint turn = event->angleDelta();
    // A sideways wheel (or a touchpad's sideways swipe) scrolls across.
    const bool sideways = turn.y() == 0 && turn.x() != 0;
    editor_.OnMouseWheel(KeyState(event->buttons(), event->modifiers()), p.x(), p.y(), sideways ? turn.x() : turn.y(),
                         sideways);
    event->accept();
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard) {
        editor_.OnContextMenu(kKeyboardMenuPos, kKeyboardMenuPos);
        return;
    }
    editor_.OnContextMenu(event->globalPos().x(), event->globalPos().y());
}

void ClientArea::resizeEvent(QResizeEvent*) {
    port_.SetClientSize({width(), height()});
    editor_.OnSize();
}

}  // namespace qnm
