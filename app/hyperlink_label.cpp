#include "hyperlink_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "platform/surface.h"

namespace qnm {

// Focusable from the start, so a form's tab order can place it like any control.
HyperlinkLabel::HyperlinkLabel(QWidget* parent) : QLabel(parent) { setFocusPolicy(Qt::StrongFocus); }

void HyperlinkLabel::Convert(std::function<void(const std::string&)> open) {
    url_ = text().toStdString();
    open_ = std::move(open);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgb(FromBgr(kLinkBgr)));
    setPalette(pal);
    setCursor(Qt::PointingHandCursor);
    // A focus frame needs a pixel or two around the text.
    setContentsMargins(2, 1, 2, 1);
}

void HyperlinkLabel::UpdateHot() {
    QFont f = font();
    f.setUnderline(mouseOver_ || hasFocus());
    setFont(f);
}

void HyperlinkLabel::Open() {
    if (open_) open_(url_);
}

void HyperlinkLabel::enterEvent(QEnterEvent* event) {
    mouseOver_ = true;
    UpdateHot();
    QLabel::enterEvent(event);
}

void HyperlinkLabel::leaveEvent(QEvent* event) {
    mouseOver_ = false;
    UpdateHot();
    QLabel::leaveEvent(event);
}

void HyperlinkLabel::focusInEvent(QFocusEvent* event) {
    UpdateHot();
    QLabel::focusInEvent(event);
}

void HyperlinkLabel::focusOutEvent(QFocusEvent* event) {
    UpdateHot();
    QLabel::focusOutEvent(event);
}

void HyperlinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Open();
    event->accept();
}

void HyperlinkLabel::keyPressEvent(QKeyEvent* event) {
    // The link is the focused control: Enter opens it rather than pressing the default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Open();
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void HyperlinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace qnm
