// Finding tiles in the window: a Ctrl+click on the map scrolls the tile pane to the picked
// tile, and Ctrl+G goes to a tile by its number.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "fixtures.h"
#include "platform/ids.h"

namespace qnm::test {

class FindTileTest : public QObject {
    Q_OBJECT

private:
    // The pane as the window shows it equals the pane the core paints.
    static bool PaneShowsCore(WindowRig& rig) {
        const QImage shown = rig.Widget(Part::TilePane)->grab().toImage();
        rig.editor().tilePane.Paint();
        return SameImage(shown, rig.editor().tilePane.surface);
    }
    // Whether the pane shows tile index.
    static bool Shown(WindowRig& rig, int index) {
        const int first = rig.editor().state().paneFirst;
        return index >= first && index < first + rig.editor().tilePane.Columns() * rig.editor().tilePane.Rows();
    }

    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void aPickScrollsThePaneToTheTile() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 10, 8, 1500));
        rig.editor().project.Cell(2, 1).fieldB = 1400;
        rig.editor().mapView.RedrawMap(true);
        QVERIFY(!Shown(rig, 1400));
        rig.ClickTab(Part::MapTabs, 1);
        rig.Click(rig.MapCell(2, 1), Qt::ControlModifier);
        QCOMPARE(rig.editor().state().currentTile, 1400);
        QVERIFY(Shown(rig, 1400));
        QCoreApplication::processEvents();
        QVERIFY(PaneShowsCore(rig));
        // The pane's bar shows where the pane went.
        QCOMPARE(rig.ScrollBar(Part::PaneScroll)->value(), rig.editor().state().paneFirst);
    }

    void ctrlGGoesToATileByNumber() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 10, 8, 1500));
        QString caption;
        OnNextModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            // The number field has the focus with its text selected: typing replaces it.
            QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
            TypeText("1234");
            PressKey(Qt::Key_Return);
        });
        QTest::keyClick(&rig.window(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(caption, QString("Go to Tile"));
        QCOMPARE(rig.editor().state().currentTile, 1234);
        QVERIFY(Shown(rig, 1234));
        QVERIFY(!rig.editor().state().grid);  // Ctrl+G is not G
        QCoreApplication::processEvents();
        QVERIFY(PaneShowsCore(rig));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::FindTileTest)
#include "find_tile_test.moc"
