#pragma once
// The properties pop-up in the top-left corner of the client area: the enlarged view of the
// current item, the label with its number and the two arrows of its up-down control.

#include <QFrame>
#include <functional>

#include "platform/port.h"
#include "surface_view.h"

class QLabel;
class QToolButton;

namespace qnm {

class PropPopup : public QFrame {
public:
    // draw paints the enlarged view; step gets 1 for the up arrow and -1 for the down arrow.
    PropPopup(SurfaceView::DrawFn draw, std::function<void(int)> step, QWidget* parent);

    // Moves the pop-up and its controls to the rectangles the port keeps (client pixels).
    void Place(const Port& port);
    // Shows the label's text as the port keeps it.
    void ShowLabel(const Port& port);
    SurfaceView* view() const { return view_; }
    QLabel* label() const { return label_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

private:
    SurfaceView* view_;
    QLabel* label_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace qnm
