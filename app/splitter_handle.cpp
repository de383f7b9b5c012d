#include "splitter_handle.h"

#include <QMouseEvent>
#include <QPainter>

namespace qnm {

SplitterHandle::SplitterHandle(std::function<void(int)> moved, QWidget* parent)
    : QWidget(parent), moved_(std::move(moved)) {
    setCursor(Qt::SplitHCursor);
    setToolTip(QStringLiteral("Drag to widen the tile pane"));
}

void SplitterHandle::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    grab_ = event->position().toPoint().x();
    event->accept();
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event) {
    if (grab_ < 0 || !(event->buttons() & Qt::LeftButton)) return;
    // The strip's left edge is the column's right edge, in the parent's pixels.
    const int left = mapToParent(event->position().toPoint()).x() - grab_;
    if (moved_) moved_(left);
    event->accept();
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) grab_ = -1;
    event->accept();
}

void SplitterHandle::paintEvent(QPaintEvent*) {
    // A raised ridge down the middle, as toolkits draw a splitter's grip.
    QPainter p(this);
    const int x = width() / 2;
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x - 1, 0, x - 1, height());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(x, 0, x, height());
}

}  // namespace qnm
