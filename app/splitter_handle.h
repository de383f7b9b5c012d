#pragma once
// The strip between the left column and the map: dragged across, it asks for the left column's
// new width in client pixels; the editor decides what it becomes and the layout moves the strip.

#include <QWidget>
#include <functional>

namespace qnm {

class SplitterHandle : public QWidget {
public:
    // moved gets the width the column would have with the strip where the pointer drags it.
    SplitterHandle(std::function<void(int)> moved, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void(int)> moved_;
    // Where in the strip the press took it, so the strip does not jump to the pointer.
    int grab_ = -1;
};

}  // namespace qnm
