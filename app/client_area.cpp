#include "client_area.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWheelEvent>
#include <algorithm>

#include "artwork.h"
#include "map_view_widget.h"
#include "prop_popup.h"
#include "slider_scroll_bar.h"
#include "splitter_handle.h"
#include "surface_view.h"
#include "values_page.h"

namespace qnm {
namespace {

// The pane's tab strip holds its four tabs in the narrowest left column: the tabs keep the
// window's look with less room beside their texts, so none scrolls out of sight.
class NarrowTabs : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int base = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? std::min(base, 10) : base;
    }
};

}  // namespace

ClientArea::ClientArea(Editor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    // The window's own background, the colour the map view shows beyond the map.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kScrollBarColour));
    setPalette(pal);
    setAutoFillBackground(true);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    autoScroll_ = new QTimer(this);
    autoScroll_->setInterval(Editor::kAutoScrollMs);
    connect(autoScroll_, &QTimer::timeout, this, [this] {
        editor_.AutoScrollStep();
        FollowAutoScroll();
    });

    AddTabBar(Part::MapTabs, false);
    AddScrollBar(Part::MapScrollV, Qt::Vertical);
    AddScrollBar(Part::MapScrollH, Qt::Horizontal);
    mapView_ = new MapViewWidget(editor_.mapView, this);
    parts_[int(Part::MapView)] = mapView_;
    AddTabBar(Part::PaneTabs, true);
    AddScrollBar(Part::PaneScroll, Qt::Vertical);
    tilePane_ = new SurfaceView(
        [this]() -> const Surface* {
            editor_.tilePane.Paint();
            return editor_.project.IsOpen() ? &editor_.tilePane.surface : nullptr;
        },
        this);
    parts_[int(Part::TilePane)] = tilePane_;
    // Not a part of its own: it takes the tile pane's place (PlaceParts, SyncValues).
    values_ = new ValuesPage(editor_, this);
    values_->hide();
    overview_ = new SurfaceView(
        [this]() -> const Surface* {
            editor_.overview.Paint();
            return editor_.project.IsOpen() ? &editor_.overview.surface : nullptr;
        },
        this);
    overview_->hide();
    parts_[int(Part::Overview)] = overview_;
    AddModeButton(Part::InfoButton, EditMode::Info, Artwork::Magnifier(), "Info");
    AddModeButton(Part::EditButton, EditMode::Edit, Artwork::Pencil(), "Edit");
    AddModeButton(Part::DeleteButton, EditMode::Delete, Artwork::Eraser(), "Delete");
    AddModeButton(Part::SelectButton, EditMode::Select, Artwork::RectangleSelection(), "Select");
    AddModeButton(Part::FillButton, EditMode::Fill, Artwork::Bucket(), "Fill");
    popup_ = new PropPopup(
        editor_.propTile,
        [this]() -> const Surface* {
            editor_.propTile.Paint();
            return editor_.project.IsOpen() ? &editor_.propTile.surface : nullptr;
        },
        [this](int step) { editor_.StepItem(step); }, this);
    parts_[int(Part::Popup)] = popup_;
    parts_[int(Part::Splitter)] = new SplitterHandle([this](int column) { editor_.MoveSplitter(column); }, this);
    editor_.mapView.ShowOn(mapView_);
    editor_.tilePane.ShowOn(tilePane_);
    editor_.overview.ShowOn(overview_);
    editor_.propTile.ShowOn(popup_);
}

ClientArea::~ClientArea() {
    editor_.mapView.ShowOn(nullptr);
    editor_.tilePane.ShowOn(nullptr);
    editor_.overview.ShowOn(nullptr);
    editor_.propTile.ShowOn(nullptr);
}

QTabBar* ClientArea::AddTabBar(Part part, bool bottom) {
    auto* bar = new QTabBar(this);
    bar->setShape(bottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setExpanding(false);
    bar->setDrawBase(false);
    if (bottom) {
        auto* style = new NarrowTabs;
        style->setParent(bar);
        bar->setStyle(style);
    }
    // A click reports the tab before the bar moves to it; the wheel only moves it.
    auto picked = [this, part](int index) {
        if (index < 0) return;
        if (part == Part::MapTabs) editor_.SelectMapTab(index);
        else editor_.SelectPaneTab(PaneTab(index));
        SyncTabs();
    };
    connect(bar, &QTabBar::tabBarClicked, this, picked);
    connect(bar, &QTabBar::currentChanged, this, picked);
    parts_[int(part)] = bar;
    return bar;
}

QScrollBar* ClientArea::AddScrollBar(Part part, Qt::Orientation orientation) {
    auto* bar = new SliderScrollBar(orientation, this);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setEnabled(false);
    connect(bar, &QScrollBar::actionTriggered, this, [this, part](int action) { ScrollAction(part, action); });
    connect(bar, &QScrollBar::sliderReleased, this, [this, part, bar] {
        if (part == Part::MapScrollH) editor_.ScrollMapTo(bar->sliderPosition(), std::nullopt);
        else if (part == Part::MapScrollV) editor_.ScrollMapTo(std::nullopt, bar->sliderPosition());
        SyncScrollBars();
    });
    parts_[int(part)] = bar;
    return bar;
}

QPushButton* ClientArea::AddModeButton(Part part, EditMode mode, const QIcon& icon, const char* tip) {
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
    connect(button, &QPushButton::clicked, this, [this, mode] {
        editor_.SetMode(mode);
        // The editor says which button is pushed, not the click.
        SyncButtons();
    });
    parts_[int(part)] = button;
    return button;
}

void ClientArea::ScrollAction(Part part, int action) {
    auto* bar = static_cast<QScrollBar*>(parts_.value(int(part)));
    if (part == Part::PaneScroll) {
        // The tile pane moves a row at a time, by its arrows and its page areas alike; its
        // thumb moves nothing.
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
            case QAbstractSlider::SliderPageStepSub: editor_.ScrollPane(-1); break;
            case QAbstractSlider::SliderSingleStepAdd:
            case QAbstractSlider::SliderPageStepAdd: editor_.ScrollPane(1); break;
            case QAbstractSlider::SliderMove: editor_.ScrollPane(0); break;
            default: break;
        }
    } else {
        const bool across = part == Part::MapScrollH;
        const int page = editor_.MapScrollBar(across).page;
        int step = 0;
        switch (action) {
            case QAbstractSlider::SliderSingleStepSub: step = -1; break;
            case QAbstractSlider::SliderSingleStepAdd: step = 1; break;
            case QAbstractSlider::SliderPageStepSub: step = -page; break;
            case QAbstractSlider::SliderPageStepAdd: step = page; break;
            case QAbstractSlider::SliderMove:
                if (across) editor_.ScrollMapTo(bar->sliderPosition(), std::nullopt);
                else editor_.ScrollMapTo(std::nullopt, bar->sliderPosition());
                break;
            default: break;
        }
        if (step != 0) editor_.ScrollMap(across ? step : 0, across ? 0 : step);
    }
    // The bar ends where the editor put it, whatever the slider would have done alone.
    const ScrollBarState s = part == Part::PaneScroll ? editor_.PaneScrollBar()
                                                      : editor_.MapScrollBar(part == Part::MapScrollH);
    bar->setSliderPosition(s.position);
}

void ClientArea::PlaceParts() {
    for (auto it = parts_.begin(); it != parts_.end(); ++it) {
        if (it.key() == int(Part::Popup)) continue;
        const Rect& r = editor_.layout[Part(it.key())];
        it.value()->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
        // The overview's column is empty while it is hidden.
        if (it.key() == int(Part::Overview) && it.value()->isVisible() == r.Empty()) it.value()->setVisible(!r.Empty());
    }
    popup_->Place(editor_.layout);
    const Rect& pane = editor_.layout[Part::TilePane];
    values_->setGeometry(pane.left, pane.top, std::max(0, pane.Width()), std::max(0, pane.Height()));
}

void ClientArea::SyncValues() {
    const bool shown = editor_.project.IsOpen() && editor_.state().paneTab == PaneTab::Values;
    if (values_->isVisible() != shown) {
        // Hidden with the keyboard in it, the field gives the keyboard back to the area.
        if (!shown && values_->isAncestorOf(QApplication::focusWidget())) setFocus();
        values_->setVisible(shown);
        tilePane_->setVisible(!shown);
    }
    if (shown) values_->Sync();
}

void ClientArea::SyncTabs() {
    const std::vector<std::string> titles = editor_.MapTabTitles();
    auto* mapBar = static_cast<QTabBar*>(parts_.value(int(Part::MapTabs)));
    auto* paneBar = static_cast<QTabBar*>(parts_.value(int(Part::PaneTabs)));
    const QSignalBlocker blockMap(mapBar), blockPane(paneBar);
    if (titles != mapTabs_ || mapBar->count() != int(titles.size())) {
        while (mapBar->count() > 0) mapBar->removeTab(mapBar->count() - 1);
        for (const std::string& title : titles) mapBar->addTab(QString::fromStdString(title));
        mapTabs_ = titles;
    }
    if (mapBar->currentIndex() != editor_.MapTabIndex()) mapBar->setCurrentIndex(editor_.MapTabIndex());
    if (paneBar->count() == 0)
        for (const std::string& title : Editor::PaneTabTitles()) paneBar->addTab(QString::fromStdString(title));
    const int pane = int(editor_.state().paneTab);
    if (paneBar->currentIndex() != pane) paneBar->setCurrentIndex(pane);
}

void ClientArea::SyncScrollBars() {
    for (Part part : {Part::MapScrollV, Part::MapScrollH, Part::PaneScroll}) {
        auto* bar = static_cast<QScrollBar*>(parts_.value(int(part)));
        const ScrollBarState s = part == Part::PaneScroll ? editor_.PaneScrollBar()
                                                          : editor_.MapScrollBar(part == Part::MapScrollH);
        const QSignalBlocker block(bar);
        if (bar->maximum() != std::max(0, s.maximum) || bar->minimum() != 0) bar->setRange(0, std::max(0, s.maximum));
        if (bar->pageStep() != std::max(1, s.page)) bar->setPageStep(std::max(1, s.page));
        if (bar->singleStep() != 1) bar->setSingleStep(1);
        if (bar->value() != s.position) bar->setValue(s.position);
        if (bar->isEnabled() != s.enabled) bar->setEnabled(s.enabled);
    }
}

void ClientArea::SyncButtons() {
    const std::array<std::pair<Part, EditMode>, 5> buttons = {{{Part::InfoButton, EditMode::Info},
                                                               {Part::EditButton, EditMode::Edit},
                                                               {Part::DeleteButton, EditMode::Delete},
                                                               {Part::SelectButton, EditMode::Select},
                                                               {Part::FillButton, EditMode::Fill}}};
    for (const auto& [part, mode] : buttons) {
        auto* b = static_cast<QPushButton*>(parts_.value(int(part)));
        const bool enabled = editor_.ModeEnabled(mode), pushed = editor_.state().mode == mode;
        if (b->isEnabled() != enabled) b->setEnabled(enabled);
        if (b->isChecked() != pushed) b->setChecked(pushed);
    }
}

void ClientArea::Sync(const Change& c) {
    if (c.state & kStateSize) PlaceParts();
    mapView_->SetHint(QString::fromStdString(editor_.MapHint()));
    // Each control follows only what it shows: a drag step or a scroll leaves the rest alone.
    const bool libraries = c.opened || c.groupAdded >= 0 || c.groupRemoved >= 0;
    if (libraries || (c.state & (kStateMapTab | kStatePaneTab))) SyncTabs();
    if (libraries || c.resized || c.tilesFrom >= 0 ||
        (c.state & (kStateScroll | kStateZoom | kStateMapTab | kStateSize | kStatePane | kStatePaneTab)))
        SyncScrollBars();
    // Select and Fill are not there on "Group Edit".
    if (libraries || (c.state & (kStateMode | kStatePaneTab | kStateMapTab))) SyncButtons();
    if (libraries || c.settings || (c.state & (kStatePaneTab | kStateValue))) SyncValues();
}

void ClientArea::SyncCursor() {
    const Cursor shape = editor_.PointerShape();
    if (shape == cursor_) return;
    cursor_ = shape;
    setCursor(shape == Cursor::Pipette ? Artwork::Pipette() : QCursor(Qt::ArrowCursor));
}

void ClientArea::PointerStep(QPoint p, Qt::KeyboardModifiers keys) {
    const Point client{p.x(), p.y()};
    if (editor_.mapView.Contains(client)) {
        const Point cell = editor_.mapView.CellAt(client).AsPoint();
        if (keys & Qt::ControlModifier) editor_.PickAt(cell);
        else editor_.PaintAt(cell, keys & Qt::ShiftModifier);
        return;
    }
    // A drag from the map past its edge scrolls the map and paints on at the edge.
    if (editor_.DragPastMap(client)) {
        FollowAutoScroll();
        return;
    }
    editor_.LeaveMap();
    if (editor_.tilePane.Contains(client)) editor_.ClickPaneTile(editor_.tilePane.TileAt(client));
}

void ClientArea::OverviewStep(QPoint p) {
    if (const std::optional<Point> cell = editor_.overview.CellAt({p.x(), p.y()})) editor_.ScrollMapAround(*cell);
}

void ClientArea::FollowAutoScroll() {
    if (editor_.AutoScrolling() && !autoScroll_->isActive()) autoScroll_->start();
    else if (!editor_.AutoScrolling() && autoScroll_->isActive()) autoScroll_->stop();
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    if (editor_.overview.Contains({p.x(), p.y()})) {
        overviewDrag_ = true;
        OverviewStep(p);
        return;
    }
    // Everything the button does until it is let go is one step of the history.
    editor_.BeginGesture();
    PointerStep(p, event->modifiers());
    editor_.PointerAt(Point{p.x(), p.y()});
    SyncCursor();
    if (pointerMoved) pointerMoved();
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    if (overviewDrag_) {
        overviewDrag_ = false;
        return;
    }
    editor_.EndGesture();
    FollowAutoScroll();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A release that never came ends the overview's drag as it ends a gesture.
    if (!(event->buttons() & Qt::LeftButton)) overviewDrag_ = false;
    if (overviewDrag_) {
        // Beyond the panel too: the view follows to the map's edge.
        OverviewStep(p);
    } else if (event->buttons() & Qt::LeftButton) {
        // Dragging repeats the click at every position it passes, so drags paint and pick.
        if (!editor_.InGesture()) editor_.BeginGesture();
        PointerStep(p, event->modifiers());
    } else if (editor_.InGesture()) {
        // The button is up although its release never came (it was let go elsewhere).
        editor_.EndGesture();
    }
    // Qt repeats no modifier key, so every move says whether Ctrl is held: over the map the
    // pointer is the pipette as soon as it comes there with Ctrl down.
    editor_.PipetteKey(event->modifiers() & Qt::ControlModifier);
    editor_.PointerAt(Point{p.x(), p.y()});
    SyncCursor();
    if (pointerMoved) pointerMoved();
}

// The window takes double clicks as their own event and has no use for them: the second
// press of a double click edits nothing.
void ClientArea::mouseDoubleClickEvent(QMouseEvent*) {}

// Over the menu bar and the frame the window shows the arrow, whatever Ctrl does.
void ClientArea::leaveEvent(QEvent*) {
    editor_.PointerAt(std::nullopt);
    SyncCursor();
    if (pointerMoved) pointerMoved();
}

void ClientArea::wheelEvent(QWheelEvent* event) {
    const QPoint p = event->position().toPoint();
    const QPoint turn = event->angleDelta();
    // A sideways wheel (or a touchpad's sideways swipe) scrolls across.
    const bool sideways = turn.y() == 0 && turn.x() != 0;
    const Qt::KeyboardModifiers keys = event->modifiers();
    editor_.TurnWheel({p.x(), p.y()}, sideways ? turn.x() : turn.y(), sideways, keys & Qt::ControlModifier,
                      keys & Qt::ShiftModifier);
    event->accept();
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    // A menu asked for from the keyboard has no place to show: none is shown.
    if (event->reason() == QContextMenuEvent::Keyboard) return;
    editor_.ContextMenu({event->pos().x(), event->pos().y()}, {event->globalPos().x(), event->globalPos().y()});
    // The chosen command may have left a message.
    if (pointerMoved) pointerMoved();
}

void ClientArea::resizeEvent(QResizeEvent*) { editor_.ResizeWindow({width(), height()}); }

}  // namespace qnm
