#pragma once
// An owner-drawn view: on every paint it asks the core to draw and shows the core's surface
// as it is, wrapped without a copy, and only the part Qt repaints. It is opaque: nothing is
// painted beneath it. It takes no mouse input itself, so clicks and moves go to the window
// beneath it in that window's coordinates.

#include <QImage>
#include <QWidget>
#include <functional>

#include "platform/surface.h"
#include "platform/view_screen.h"

namespace qnm {

class SurfaceView : public QWidget, public ViewScreen {
public:
    // draw paints the view and returns the surface it painted, or null when nothing was
    // drawn (no project yet): then it shows the window's background colour.
    using DrawFn = std::function<const Surface*()>;
    SurfaceView(DrawFn draw, QWidget* parent);

    // The pixels of s as an image, without a copy: valid while s lives and keeps its size.
    static QImage Wrap(const Surface& s);
    // What the core's view asks: Qt repaints the widget, or a part of it.
    void RepaintAll() override { update(); }
    void Repaint(const Rect& r) override { update(r.left, r.top, r.Width(), r.Height()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DrawFn draw_;
};

}  // namespace qnm
