/*
 * Paints small pictures in code and hands them out as icons and a cursor. Each starts as a
 * transparent pixmap from Blank and is built up in layers, so the order of the drawing calls
 * decides what covers what. Nothing is cached: every call paints anew. QPixmap needs a running
 * QGuiApplication, so none of these may be called before it exists.
 */
#include "artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qnm {
namespace {

constexpr int kIconSize = 16;
constexpr int kCursorSize = 32;

// A new QPixmap has undefined contents, so without the fill stray pixels could show around the
// drawing.
QPixmap Blank(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QIcon Artwork::Magnifier() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(190, 225, 255));
    // The lens comes after the handle and hides its inner end: (10, 10) lies about 4.95 from the
    // centre, just inside the radius of 5.
    p.drawEllipse(QPointF(6.5, 6.5), 5.0, 5.0);
    p.setPen(QPen(Qt::white, 1.2));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so
    // this glint runs from twelve to nine o'clock.
    p.drawArc(QRectF(3.5, 3.5, 5.0, 5.0), 90 * 16, 90 * 16);
    return QIcon(pixmap);
}

QIcon Artwork::Pencil() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pencil lies from the lower-left tip to the upper-right end.
    p.translate(8, 8);
    // After the turn, x runs along the pencil towards the upper right. The parts span -8.5 to 8.5
    // around the icon's centre, so the point at -8.5 lands near pixel (2, 14).
    p.rotate(-45);
    p.setPen(QPen(QColor(60, 40, 10), 1));
    p.setBrush(QColor(250, 200, 40));
    p.drawRect(QRectF(-4.0, -2.5, 10.0, 5.0));
    p.setBrush(QColor(240, 140, 150));
    p.drawRect(QRectF(6.0, -2.5, 2.5, 5.0));
    QPainterPath tip;
    tip.moveTo(-4.0, -2.5);
    tip.lineTo(-8.5, 0.0);
    tip.lineTo(-4.0, 2.5);
    tip.closeSubpath();
    p.setBrush(QColor(235, 210, 170));
    p.drawPath(tip);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(-7.5, 0.0), 1.0, 1.0);
    return QIcon(pixmap);
}

QIcon Artwork::Eraser() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(8, 9);
    p.rotate(-30);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(250, 250, 250));
    p.drawRect(QRectF(-6.5, -3.0, 6.0, 6.0));
    p.setBrush(QColor(230, 90, 120));
    // Starts at -0.5, where the white part ends, so the two halves meet without a gap.
    p.drawRect(QRectF(-0.5, -3.0, 7.0, 6.0));
    return QIcon(pixmap);
}

QIcon Artwork::RectangleSelection() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    // A dashed frame, black dashes between white ones so it shows on any face.
    p.setPen(QPen(Qt::white, 1));
    // A one-pixel outline reaches one pixel beyond the rectangle's size, here columns 1 to 14 and
    // rows 2 to 13, which still fits in 16.
    p.drawRect(QRect(1, 2, 13, 11));
    QPen dashes(QColor(20, 20, 20), 1, Qt::CustomDashLine);
    dashes.setDashPattern({2.0, 2.0});
    p.setPen(dashes);
    p.drawRect(QRect(1, 2, 13, 11));
    return QIcon(pixmap);
}

QIcon Artwork::Bucket() {
    QPixmap pixmap = Blank(kIconSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A tipped pail with paint running out of its mouth.
    p.translate(7, 8);
    p.rotate(-30);
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(200, 200, 210));
    QPainterPath pail;
    pail.moveTo(-5.0, -4.0);
    pail.lineTo(5.0, -4.0);
    pail.lineTo(4.0, 5.0);
    pail.lineTo(-4.0, 5.0);
    pail.closeSubpath();
    p.drawPath(pail);
    p.setBrush(QColor(40, 110, 220));
    p.drawEllipse(QPointF(0.0, -4.0), 5.0, 1.6);
    // Back to plain icon pixels, so that the falling drop stands upright instead of tilting with
    // the pail.
    p.resetTransform();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 220));
    p.drawEllipse(QPointF(13.0, 12.5), 2.2, 3.0);
    return QIcon(pixmap);
}

QCursor Artwork::Pipette() {
    QPixmap pixmap = Blank(kCursorSize);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A glass tube from the tip at the lower left up to a rubber bulb at the upper right,
    // outlined in white so that it shows on dark tiles too.
    const QPointF tip(0.5, 31.5);
    const QPointF neck(19.0, 13.0);
    // The same line is drawn with pens 6, 4 and 2 wide, leaving a one-pixel white rim and a
    // one-pixel black rim around the glass. Drawn in another order, the wide pens would cover the
    // narrow ones.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip + QPointF(1.5, -1.5), neck);
    p.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip + QPointF(1.5, -1.5), neck);
    p.setPen(QPen(QColor(170, 220, 240), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip + QPointF(2.5, -2.5), neck);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(tip, tip + QPointF(2.0, -2.0));
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(16.0, 11.0, 5.0, 5.0));
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QPointF(25.0, 7.0), 5.5, 5.5);
    p.end();
    // The hot spot is pixel (0, 31), whose centre is the tip at (0.5, 31.5). Move the tip and this
    // must move with it.
    return QCursor(pixmap, 0, kCursorSize - 1);
}

QIcon Artwork::WindowIcon() {
    QIcon icon;
    for (int size : {16, 32, 64}) {
        QPixmap pixmap = Blank(size);
        QPainter p(&pixmap);
        // Four by four tiles of grass, water and stone, with a grid over them.
        static const QColor kTiles[4] = {QColor(60, 150, 60), QColor(40, 90, 200), QColor(150, 150, 150),
                                         QColor(220, 190, 90)};
        static const int kMap[16] = {0, 0, 1, 1, 0, 3, 3, 1, 2, 3, 0, 0, 2, 2, 0, 1};
        const int cell = size / 4;
        // i counts row by row: at size 32, i = 9 is column 1, row 2, so the tile with colour 3
        // starts at (8, 16).
        for (int i = 0; i < 16; ++i) p.fillRect((i % 4) * cell, (i / 4) * cell, cell, cell, kTiles[kMap[i]]);
        p.setPen(QPen(QColor(20, 20, 20), 1));
        for (int k = 0; k <= 4; ++k) {
            // The fifth line would fall at size, just outside the pixmap, so it is pulled in by
            // one: at size 16 the lines are at 0, 4, 8, 12 and 15.
            const int at = k == 4 ? size - 1 : k * cell;
            p.drawLine(at, 0, at, size - 1);
            p.drawLine(0, at, size - 1, at);
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

}  // namespace qnm
