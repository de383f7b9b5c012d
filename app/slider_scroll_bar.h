#pragma once
// A scroll bar that repaints only where its slider was and now is when only its value moves
// (a wheel step, an arrow, a page): in Qt's own styles the groove, the arrows and the pages
// look the same at every value, and the style's gradients over the whole bar cost more than
// everything else a wheel step paints (their arrows look the same at the ends of the range
// too). In other styles, and for any other change (range, page, size, style, hover), it
// repaints as any scroll bar does.

#include <QScrollBar>

namespace qnm {

class SliderScrollBar : public QScrollBar {
    Q_OBJECT

public:
    SliderScrollBar(Qt::Orientation orientation, QWidget* parent);

    // Where the style puts the slider for the bar's present value, in the bar's pixels.
    QRect SliderRect() const;

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The slider before the last change, so that a move repaints both places.
    QRect slider_;
};

}  // namespace qnm
