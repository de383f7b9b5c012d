#include "surface_view.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace qnm {

SurfaceView::SurfaceView(DrawFn draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Opaque: the view paints every pixel itself, so Qt paints nothing beneath it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

QImage SurfaceView::Wrap(const Surface& s) {
    // Surface pixels are 0xFFRRGGBB rows, exactly Format_RGB32.
    return QImage(reinterpret_cast<const uchar*>(s.Data()), s.Width(), s.Height(), qsizetype(s.Width()) * 4,
                  QImage::Format_RGB32);
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    const Surface* surface = draw_();
    QPainter painter(this);
    QRegion rest = event->region();
    if (surface && !surface->Empty()) {
        const QImage image = Wrap(*surface);
        const QRect shown = event->rect() & image.rect();
        painter.drawImage(shown.topLeft(), image, shown);
        rest -= shown;
    }
    // Where the core drew nothing, the window's own background, as if the view were not there.
    for (const QRect& r : rest) painter.fillRect(r, palette().window());
}

}  // namespace qnm
