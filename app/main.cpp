// quenmark: the tile-map editor's window. An optional argument names a project to open.

#include <QApplication>

#include "main_window.h"
#include "platform/program_paths.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quenmark");
    qnm::MainWindow window(nullptr, qnm::DefaultIniPath());
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) window.OpenProject(args.at(1).toStdString());
    return app.exec();
}
