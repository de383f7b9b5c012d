// Opening and saving as on any desktop: File > Recent projects, a project file dropped on the
// window, the conventional keys beside the table's own, Export Group Bitmap from the menu.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <memory>

#include "app_rig.h"
#include "fixtures.h"
#include "platform/ids.h"
#include "settings/recent_projects.h"

namespace qnm::test {

// Drives the main window by menu commands, keys, clicks and drops, then checks the open project,
// the window title, the messages asked and the files on disk. Each test builds its own WindowRig
// and works in folder_, which is made anew before every test function and removed after it. File
// dialogs and questions are answered from queues in the rig's port, so an answer has to be pushed
// before the action that asks for it. Maps of different widths tell the projects apart: a width of
// 4 or 6 shows which one is open.
class FilesTest : public QObject {
    Q_OBJECT

private:
    std::string Path(const std::string& name) const { return folder_->Path(name); }
    // Finds the submenu by its text among the File menu's actions; null when there is none, so the
    // caller checks before using it.
    static QMenu* RecentMenu(WindowRig& rig) {
        for (QAction* a : rig.window().menuBar()->actions()[kMenuFile]->menu()->actions())
            if (a->menu() && a->text() == "Recent projects") return a->menu();
        return nullptr;
    }
    static QStringList Shown(QMenu* menu) {
        QStringList texts;
        // Hidden actions are left out, so this lists what a user would see, not all that the menu
        // holds.
        for (QAction* a : menu->actions())
            if (a->isVisible()) texts << a->text();
        return texts;
    }
    // Drops the files on the window as a file manager would; whether the window took them.
    static bool Drop(WindowRig& rig, const QStringList& paths) {
        // Both events keep only a pointer to this data, so it has to outlive the two sendEvent
        // calls.
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        const QPoint at(100, 100);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rig.window(), &enter);
        // A refused enter ends the drag, as on a desktop, where no drop follows it.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&rig.window(), &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void recentProjectsListThemAndOpenThemAndAreKept() {
        const std::string ini = Path("settings.ini");
        const std::string a = MakeProject(Path("a"), 4, 3, 2), b = MakeProject(Path("b"), 6, 5, 2);
        {
            WindowRig rig(ini);
            QMenu* recent = RecentMenu(rig);
            QVERIFY(recent);
            QVERIFY(!recent->isEnabled());
            QVERIFY(Shown(recent).isEmpty());
            QVERIFY(rig.window().OpenProject(a));
            rig.port().openAnswers.push_back(b);
            QTest::keyClick(&rig.window(), Qt::Key_O, Qt::ControlModifier);  // Ctrl+O loads, as Ctrl+L does
            QCOMPARE(rig.editor().project.mapHeader().width, 6u);
            QVERIFY(recent->isEnabled());
            // The newest comes first: b was opened after a. The "&" makes the number the item's
            // access key.
            QCOMPARE(Shown(recent), (QStringList{"&1 " + QString::fromStdString(b), "&2 " + QString::fromStdString(a)}));
            // The second item opens a again.
            recent->actions()[1]->trigger();
            QCOMPARE(rig.editor().project.mapHeader().width, 4u);
            QCOMPARE(rig.window().windowTitle(), QString("QNM - a"));
            QCOMPARE(Shown(recent).first(), "&1 " + QString::fromStdString(a));
            rig.window().close();
        }
        // The first rig is gone by now, and this one starts from the same settings file. The list
        // still has two entries although a was opened twice.
        WindowRig again(ini);
        QCOMPARE(Shown(RecentMenu(again)),
                 (QStringList{"&1 " + QString::fromStdString(a), "&2 " + QString::fromStdString(b)}));
    }

    void aDroppedProjectFileOpensAndUnsavedWorkIsAskedFor() {
        WindowRig rig;
        const std::string a = MakeProject(Path("a"), 4, 3, 2), b = MakeProject(Path("b"), 6, 5, 2);
        // A tile file alone is refused and opens nothing.
        QVERIFY(!Drop(rig, {QString::fromStdString(Path("a.qnt"))}));
        QVERIFY(!rig.editor().project.IsOpen());
        // The project file is found although another file stands before it in the drop.
        QVERIFY(Drop(rig, {QString::fromStdString(Path("notes.txt")), QString::fromStdString(a)}));
        QCOMPARE(rig.editor().project.mapHeader().width, 4u);
        // Unsaved work: the question, answered No, keeps the project.
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(1));
        rig.Click(rig.MapCell(1, 1));
        QVERIFY(rig.window().windowTitle().endsWith("*"));
        // True means only that the window took the drop; the width below shows that the project
        // stayed.
        QVERIFY(Drop(rig, {QString::fromStdString(b)}));
        QCOMPARE(rig.port().messages.back(), std::string("Close current map and lose changes ?"));
        QCOMPARE(rig.editor().project.mapHeader().width, 4u);
        rig.port().answers.push_back(Answer::Yes);
        QVERIFY(Drop(rig, {QString::fromStdString(b)}));
        QCOMPARE(rig.editor().project.mapHeader().width, 6u);
    }

    void conventionalKeysSaveAsAndQuit() {
        WindowRig rig;
        QVERIFY(rig.window().OpenProject(MakeProject(Path("a"), 4, 3, 2)));
        rig.port().saveAnswers.push_back(Path("copy.qnm"));
        QTest::keyClick(&rig.window(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(FileExists(Path("copy.qnm")));
        // The title follows the new name, so the window goes on with the copy.
        QCOMPARE(rig.window().windowTitle(), QString("QNM - copy"));
        QTest::keyClick(&rig.window(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!rig.window().isVisible());
    }

    void exportGroupBitmapWorksFromTheToolsMenu() {
        WindowRig rig;
        QVERIFY(rig.window().OpenProject(MakeProject(Path("a"), 6, 4, 3)));
        rig.ClickTab(Part::PaneTabs, 2);
        // Set up before the trigger, because the trigger does not return until the dialog is
        // closed.
        OnNextModal([](QWidget*) {
            TypeText("2");
            PressKey(Qt::Key_Tab);
            TypeText("1");
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdAddGroup)->trigger();
        rig.ClickTab(Part::PaneTabs, 2);
        QAction* item = rig.window().Action(kCmdExportGroupBitmap);
        QVERIFY(item->isEnabled());
        rig.port().saveAnswers.push_back(Path("group.bmp"));
        item->trigger();
        const Bytes bmp = ReadFile(Path("group.bmp"));
        // The bitmap headers take 14 + 40 = 54 bytes. The 2 by 1 group of 8x8 tiles is 16 by 8
        // pixels at 4 bytes each, 512 bytes, so 566 in all.
        QCOMPARE(bmp.size(), size_t(54 + 16 * 8 * 4));
    }

    // File > Export Tiled Map... writes the map, its tileset and its image; File > Import Tiled
    // Map... brings them back as a new project once the unsaved work may go.
    void tiledMapsGoOutAndComeBackThroughTheFileMenu() {
        WindowRig rig;
        QStringList file;
        for (QAction* a : rig.window().menuBar()->actions()[kMenuFile]->menu()->actions()) file << a->text();
        // indexOf gives -1 for a missing text, which can never equal the neighbour's index plus
        // one, so this checks both presence and place.
        QCOMPARE(file.indexOf("Import Tiled Map..."), file.indexOf("&Import Korvel Map\tCTRL+I") + 1);
        QCOMPARE(file.indexOf("Export Tiled Map..."), file.indexOf("&Export Binary\tCTRL+E") + 1);
        QVERIFY(!rig.window().Action(kCmdExportTiled)->isEnabled());
        QVERIFY(rig.window().Action(kCmdImportTiled)->isEnabled());
        // Tiles whose pixels keep to the console's entries, as the PNG import takes them back.
        const std::string map = MakeProject(Path("a"), 6, 4, 5);
        Bytes pixels(5 * 64);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(16 * (i / 64 % 4) + i % 5);
        // Written after MakeProject and before OpenProject, so that the project opens with these
        // pixels.
        WriteFile(Path("a.qnt"), QntFile(5, 8, 8, &pixels));
        QVERIFY(rig.window().OpenProject(map));
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        // Paints tile 4 at cell 2, 1. This is the value looked for after the round trip, and also
        // the unsaved work that makes the import ask.
        rig.Click(rig.PaneCell(4));
        rig.Click(rig.MapCell(2, 1));
        QCOMPARE(rig.editor().project.mapData.At(2, 1).fieldB, uint16_t(4));
        QVERIFY(rig.window().Action(kCmdExportTiled)->isEnabled());
        rig.port().saveAnswers.push_back(Path("level.tmx"));
        rig.window().Action(kCmdExportTiled)->trigger();
        for (const char* name : {"level.tmx", "level.tsx", "level_tiles.png"}) QVERIFY2(FileExists(Path(name)), name);
        rig.port().openAnswers.push_back(Path("level.tmx"));
        // Needed even after the export, which does not count as saving the project.
        rig.port().answers.push_back(Answer::Yes);
        rig.window().Action(kCmdImportTiled)->trigger();
        QCOMPARE(rig.port().messages.back(), std::string("Close current map and lose changes ?"));
        // The import has no project file yet, hence no name and the star.
        QCOMPARE(rig.window().windowTitle(), QString("QNM - <noname> *"));
        QCOMPARE(rig.editor().project.mapData.At(2, 1).fieldB, uint16_t(4));
        // The edit left the map tabs on 1; the import brings them back to the first.
        QCOMPARE(rig.TabBar(Part::MapTabs)->currentIndex(), 0);
    }
};

}  // namespace qnm::test

// The class is declared with Q_OBJECT in a .cpp file, so the moc output has to be included here as
// well.
QTEST_MAIN(qnm::test::FilesTest)
#include "files_test.moc"
