// quenmark: the tile-map editor's window. An optional argument names a project to open.

#include <QApplication>
#include <QThreadPool>

#include "main_window.h"
#include "platform/program_paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Qt hands the larger fills of its painting (the scroll bars' gradients among them) to its
    // pool of threads; waking many threads for a few thousand pixels costs more than painting
    // them, so one helper thread is enough. The map itself is drawn by the program's own code.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QApplication::setApplicationName("Quenmark");
    qnm::MainWindow window(nullptr, qnm::DefaultIniPath());
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.OpenProject(args.at(1).toStdString());
    return app.exec();
}
