/*
 * Shows the core's properties pop-up as a raised panel whose state stays in the model. Place lays
 * the panel and its parts out from the window layout, and RepaintAll copies the label and
 * visibility from the model, then repaints the view. The arrows change nothing here: they call
 * step with 1 or -1.
 */
#include "prop_popup.h"

#include <QLabel>
#include <QToolButton>


namespace qnm {
namespace {

// Child widgets are placed relative to their parent, so a part at x 12 in a pop-up at x 4 lands at
// 8.
QRect ToQRect(const Rect& r, const Rect& origin) {
    return {r.left - origin.left, r.top - origin.top, r.Width(), r.Height()};
}

QToolButton* Arrow(Qt::ArrowType type, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    // While an arrow is held down, clicked is emitted again and again, so step runs repeatedly.
    b->setAutoRepeat(true);
    return b;
}

}  // namespace

PropPopup::PropPopup(const PropTile& model, SurfaceView::DrawFn draw, std::function<void(int)> step,
                     QWidget* parent)
    : QFrame(parent),
      model_(model),
      view_(new SurfaceView(std::move(draw), this)),
      label_(new QLabel(this)),
      up_(Arrow(Qt::UpArrow, this)),
      down_(Arrow(Qt::DownArrow, this)) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    // A click on the pop-up belongs to the pop-up, never to the panes behind it.
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    connect(up_, &QToolButton::clicked, this, [step] { step(1); });
    connect(down_, &QToolButton::clicked, this, [step] { step(-1); });
    hide();
}

void PropPopup::Place(const WindowLayout& layout) {
    const Rect self = layout[Part::Popup];
    setGeometry(self.left, self.top, self.Width(), self.Height());
    view_->setGeometry(ToQRect(layout[Part::PopupView], self));
    label_->setGeometry(ToQRect(layout[Part::PopupLabel], self));
    const QRect arrows = ToQRect(layout[Part::PopupUpDown], self);
    // The down arrow takes the odd pixel: a height of 21 gives 10 above and 11 below, with no gap.
    const int half = arrows.height() / 2;
    up_->setGeometry(arrows.left(), arrows.top(), arrows.width(), half);
    down_->setGeometry(arrows.left(), arrows.top() + half, arrows.width(), arrows.height() - half);
}

void PropPopup::RepaintAll() {
    const QString label = QString::fromStdString(model_.Label());
    if (label_->text() != label) label_->setText(label);
    if (isVisible() != model_.Shown()) setVisible(model_.Shown());
    raise();
    view_->update();
}

}  // namespace qnm
