#include "hyperlink_label.h"

#include <QMouseEvent>

#include "platform/surface.h"

namespace qnm {

HyperlinkLabel::HyperlinkLabel(const QString& text, std::function<void(const std::string&)> open, QWidget* parent)
    : QLabel(text, parent), url_(text.toStdString()), open_(std::move(open)) {
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(FromColorRef(kLinkColorRef)));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
}

void HyperlinkLabel::SetHot(bool hot) {
    QFont f = font();
    f.setUnderline(hot);
    setFont(f);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event) {
    SetHot(true);
    QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event) {
    SetHot(false);
    QLabel::leaveEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) open_(url_);
    event->accept();
}

}  // namespace qnm
