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

void MapViewWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor beyond = QColor::fromRgb(kScrollBarColour);
    const std::optional<Point> origin = view_.ViewOrigin();
    if (origin) {
        // The surface as it is, placed at the scroll offset; beyond it the scroll-bar colour.
        const Surface& surface = view_.workSurface;
        const QRect shown = QRect(0, 0, surface.Width(), surface.Height()).translated(-origin->x, -origin->y);
        const QImage image = SurfaceView::Wrap(surface);
        for (const QRect& r : event->region()) {
            const QRect covered = r & shown;
            if (!covered.isEmpty()) painter.drawImage(covered.topLeft(), image, covered.translated(origin->x, origin->y));
            for (const QRect& rest : QRegion(r).subtracted(covered)) painter.fillRect(rest, beyond);
        }
        return;
    }
    for (const QRect& r : event->region()) {
        part_.Reset(r.width(), r.height(), kScrollBarColour);
        view_.PaintView(part_, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        painter.drawImage(r.topLeft(), SurfaceView::Wrap(part_));
    }
}

}  // namespace qnm
