// quenmark: the tile-map editor's window. An optional argument names a project to open.

#include <QApplication>

#include "main_window.h"
#include "document/project_files.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quenmark");
    qnm::MainWindow window;
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1) {
        auto name = qnm::SplitChosenPath(args.at(1).toStdString(), "qnm");
        window.editor().projectFiles.LoadStem(name.stem, name.title);
    }
    return app.exec();
}
