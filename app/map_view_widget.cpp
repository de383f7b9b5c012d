#include "map_view_widget.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include "surface_view.h"

namespace qnm {

MapViewWidget::MapViewWidget(const MapView& view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void MapViewWidget::SetHint(const QString& hint) {
    if (hint == hint_) return;
    hint_ = hint;
    update();
}

void MapViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!hint_.isEmpty()) {
        // Nothing open: the empty view says how to begin, in the middle, wrapped to fit.
        painter.fillRect(rect(), QColor::fromRgb(kScrollBarColour));
        painter.setPen(palette().color(QPalette::WindowText));
        constexpr int kMargin = 24;
        painter.drawText(rect().adjusted(kMargin, kMargin, -kMargin, -kMargin), Qt::AlignCenter | Qt::TextWordWrap,
                         hint_);
        return;
    }
    // The core paints each part Qt asks for from the blocks it holds: a drag step is one cell,
    // a scroll the strip that came into view.
    for (const QRect& r : event->region()) {
        part_.ResetUnfilled(r.width(), r.height(), 0);
        view_.PaintView(part_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter.drawImage(r.topLeft(), SurfaceView::Wrap(part_));
    }
}

}  // namespace qnm
