#include "slider_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>

namespace qnm {
namespace {
constexpr int kRim = 3;

// Qt's own styles draw the groove and the pages alike at every value; a style from elsewhere
// may shade a page along its length, so its bars repaint whole.
bool PlainGroove(const QStyle* style) {
    const QString name = style->name();
    return name.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}
}  // namespace

SliderScrollBar::SliderScrollBar(Qt::Orientation orientation, QWidget* parent) : QScrollBar(orientation, parent) {}

QRect SliderScrollBar::SliderRect() const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
}

void SliderScrollBar::sliderChange(SliderChange change) {
    const QRect now = SliderRect();
    // A bar that comes and goes with scrolling redraws itself its own way.
    const bool plain = PlainGroove(style()) && !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    if (change == SliderValueChange && plain && !slider_.isNull()) {
        // Styles draw the slider's rim and shadow a pixel or two beyond its rectangle.
        update((slider_ | now).adjusted(-kRim, -kRim, kRim, kRim));
    } else {
        QScrollBar::sliderChange(change);
    }
    slider_ = now;
}

void SliderScrollBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    slider_ = SliderRect();
}

}  // namespace qnm
