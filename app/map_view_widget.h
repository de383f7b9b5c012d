#pragma once
// The map view on screen. It keeps no picture of its own: each repaint has the core paint just
// the parts Qt asks for, and it is opaque, so nothing is painted under it first. A scroll moves
// what stays visible and paints only the strip that comes into view. It takes no mouse input
// itself: clicks and moves go to the window beneath it.

#include <QWidget>

#include "mapview/map_view.h"
#include "platform/surface.h"
#include "platform/view_screen.h"

namespace qnm {

class MapViewWidget : public QWidget, public ViewScreen {
public:
    // The map view outlives the widget.
    MapViewWidget(const MapView& view, QWidget* parent);

    // What the map view asks: Qt repaints the view or a part of it, or moves what stays
    // visible and repaints the strip that comes into view.
    void RepaintAll() override { update(); }
    void Repaint(const Rect& r) override { update(r.left, r.top, r.Width(), r.Height()); }
    void Moved(int dx, int dy) override { scroll(dx, dy); }
    // A line the view shows over its middle ("" for none): how to begin, while no project is open.
    void SetHint(const QString& hint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MapView& view_;
    // The parts the core paints, one at a time.
    Surface part_;
    QString hint_;
};

}  // namespace qnm
