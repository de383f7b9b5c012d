#pragma once
// The properties pop-up in the top-left corner of the client area: the enlarged view of the
// current item, the label with its number and the two arrows of its up-down control, showing
// the core's pop-up as it is.

#include <QFrame>
#include <functional>

#include "platform/view_screen.h"
#include "shell/window_layout.h"
#include "surface_view.h"
#include "tilepane/prop_tile.h"

class QLabel;
class QToolButton;

namespace qnm {

class PropPopup : public QFrame, public ViewScreen {
public:
    // model outlives the pop-up; draw paints the enlarged view; step gets 1 for the up arrow
    // and -1 for the down arrow.
    PropPopup(const PropTile& model, SurfaceView::DrawFn draw, std::function<void(int)> step, QWidget* parent);

    // Moves the pop-up and its controls to the places the layout gives them (client pixels).
    void Place(const WindowLayout& layout);
    // The core's pop-up changed: shown or hidden, its label, its enlarged item.
    void RepaintAll() override;
    SurfaceView* view() const { return view_; }
    QLabel* label() const { return label_; }
    QToolButton* upArrow() const { return up_; }
    QToolButton* downArrow() const { return down_; }

private:
    const PropTile& model_;
    SurfaceView* view_;
    QLabel* label_;
    QToolButton* up_;
    QToolButton* down_;
};

}  // namespace qnm
