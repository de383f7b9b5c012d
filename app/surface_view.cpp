#include "surface_view.h"

#include <QImage>
#include <QPainter>

namespace qnm {

SurfaceView::SurfaceView(DrawFn draw, QWidget* parent) : QWidget(parent), draw_(std::move(draw)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SurfaceView::paintEvent(QPaintEvent*) {
    const Surface* surface = draw_();
    if (!surface || surface->Empty()) return;
    // Surface pixels are 0xFFRRGGBB rows, exactly Format_RGB32.
    const QImage image(reinterpret_cast<const uchar*>(surface->Data()), surface->Width(), surface->Height(),
                       qsizetype(surface->Width()) * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}

}  // namespace qnm
