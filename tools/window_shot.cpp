// qnm-window-shot WINDOW_ID FILE.png: saves what an X window shows, as the display has it,
// for the manual's screenshots (tools/manual_screenshots.sh). Runs on the xcb platform.

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: qnm-window-shot WINDOW_ID FILE.png\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long long window = std::strtoull(argv[1], &end, 0);
    if (!end || *end != '\0' || window == 0) {
        std::fprintf(stderr, "qnm-window-shot: not a window id: %s\n", argv[1]);
        return 2;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(WId(window)) : QPixmap();
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "qnm-window-shot: could not save window %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
