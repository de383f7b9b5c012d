#include "prop_popup.h"

#include <QLabel>
#include <QToolButton>

#include "tilepane/prop_tile.h"

namespace qnm {
namespace {

QRect ToQRect(const Rect& r, const Rect& origin) {
    return {r.left - origin.left, r.top - origin.top, r.Width(), r.Height()};
}

QToolButton* Arrow(Qt::ArrowType type, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    return b;
}

}  // namespace

PropPopup::PropPopup(SurfaceView::DrawFn draw, std::function<void(int)> step, QWidget* parent)
    : QFrame(parent),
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

void PropPopup::Place(const Port& port) {
    const Rect self = port.Control(kPropTileDlg).rect;
    setGeometry(self.left, self.top, self.Width(), self.Height());
    view_->setGeometry(ToQRect(port.Control(kPropTileDraw).rect, self));
    label_->setGeometry(ToQRect(port.Control(kPropTileLabel).rect, self));
    const QRect arrows = ToQRect(port.Control(kPropTileUpDown).rect, self);
    const int half = arrows.height() / 2;
    up_->setGeometry(arrows.left(), arrows.top(), arrows.width(), half);
    down_->setGeometry(arrows.left(), arrows.top() + half, arrows.width(), arrows.height() - half);
}

void PropPopup::ShowLabel(const Port& port) {
    label_->setText(QString::fromStdString(port.Control(kPropTileLabel).text));
}

}  // namespace qnm
