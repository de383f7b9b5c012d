#pragma once
// The program's own pictures, drawn with QPainter so that no image file has to travel with
// the executable: the five mode-button icons, the pipette cursor and the window icon.

#include <QCursor>
#include <QIcon>

namespace qnm {

class Artwork {
public:
    // 16 x 16 icons of the "Info", "Edit", "Delete", "Select" and "Fill" buttons.
    static QIcon Magnifier();
    static QIcon Pencil();
    static QIcon Eraser();
    static QIcon RectangleSelection();
    static QIcon Bucket();
    // The cursor shown over the map while Ctrl is held; its hot spot is the lower-left tip.
    static QCursor Pipette();
    // The window icon: a small tile map.
    static QIcon WindowIcon();
};

}  // namespace qnm
