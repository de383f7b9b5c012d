#pragma once
// What a view of the core (the map view, the tile pane, the pop-up's enlarged item) asks of the
// window that shows it: a repaint of all or part of it, or that what it shows moved. The Qt
// widgets implement it; a view without one (the command line shows none) draws nothing.

#include "platform/surface.h"

namespace qnm {

class ViewScreen {
public:
    virtual ~ViewScreen() = default;
    // The whole view is to be repainted.
    virtual void RepaintAll() = 0;
    // The part r of the view (its own pixels) is to be repainted; a window that cannot
    // repaint a part repaints the whole view.
    virtual void Repaint(const Rect& r) { (void)r; RepaintAll(); }
    // The view's content moved by dx, dy pixels (positive right and down): what stays in the
    // view is moved and only the strip it uncovers is repainted; without such a move the whole
    // view is repainted.
    virtual void Moved(int dx, int dy) { (void)dx; (void)dy; RepaintAll(); }
};

}  // namespace qnm
