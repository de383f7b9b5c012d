// The window as the last run left it: its size and maximised state, the map's zoom, grid,
// priority marks and dimmed other layers, and the splitter that widens the tile pane, kept in section [Window] of the
// settings file and restored when the window opens again.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "fixtures.h"
#include "platform/ids.h"

namespace qnm::test {

class WindowStateTest : public QObject {
    Q_OBJECT

private:
    std::string Path(const std::string& name) const { return folder_->Path(name); }
    std::string Ini() const { return Path("settings.ini"); }
    // A press on the splitter, a drag by dx pixels and the release, as a mouse does it.
    static void DragSplitter(WindowRig& rig, int dx) {
        QWidget* handle = rig.Widget(Part::Splitter);
        QVERIFY(handle && handle->isVisible());
        // The pointer's path in the client area's pixels: the handle moves under it as it goes.
        const QPoint start = handle->mapToParent(QPoint(handle->width() / 2, handle->height() / 2));
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromParent(start));
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = handle->mapFromParent(start + QPoint(dx * step / 4, 3));
            QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromParent(start + QPoint(dx, 3)));
    }
    static QSize ClientSize(WindowRig& rig) { return rig.client()->size(); }

    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    // Dragging the splitter widens the tile pane, which lays out more tiles a row; the map's
    // parts move right of it.
    void theSplitterWidensTheTilePane() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 40, 30, 120));
        const int columns = rig.editor().tilePane.Columns();
        const int paneWidth = rig.Widget(Part::TilePane)->width();
        DragSplitter(rig, 96);
        QCOMPARE(rig.editor().state().leftColumn, 220 + 96);
        QCOMPARE(rig.Widget(Part::TilePane)->width(), paneWidth + 96);
        QCOMPARE(rig.Widget(Part::Splitter)->x(), 220 + 96);
        QCOMPARE(rig.Widget(Part::MapView)->x(), 220 + 96 + 5);
        // 96 pixels more: at the pane's zoom of 2, six more tiles a row.
        QCOMPARE(rig.editor().state().paneZoom, 2);
        QCOMPARE(rig.editor().tilePane.Columns(), columns + 6);
        // A click on the new last cell of the first row picks its tile.
        rig.Click(rig.PaneCell(columns + 5));
        QCOMPARE(rig.editor().state().currentTile, columns + 5);
    }

    // What the window was left with is what it opens with next time.
    void theWindowOpensAsItWasLeft() {
        {
            WindowRig rig(Ini());
            QTest::keyClick(&rig.window(), Qt::Key_Z);
            QTest::keyClick(&rig.window(), Qt::Key_G);
            rig.window().Action(kCmdShowPriority)->trigger();
            QVERIFY(rig.window().Action(kCmdShowOtherLayers)->isChecked());  // on at first
            QTest::keyClick(&rig.window(), Qt::Key_L);
            rig.window().resize(rig.window().size() - ClientSize(rig) + QSize(600, 450));
            QCoreApplication::processEvents();
            QCOMPARE(ClientSize(rig), QSize(600, 450));
            DragSplitter(rig, 60);
            QCOMPARE(rig.editor().state().leftColumn, 280);
            QVERIFY(rig.window().close());
        }
        const Bytes written = ReadFile(Ini());
        const std::string text(written.begin(), written.end());
        QVERIFY2(text.find("[Window]") != std::string::npos, text.c_str());
        WindowRig again(Ini());
        QCOMPARE(ClientSize(again), QSize(600, 450));
        QVERIFY(!again.window().isMaximized());
        QCOMPARE(again.editor().state().zoom, 2);
        QVERIFY(again.editor().state().grid);
        QVERIFY(again.editor().state().showPriority);
        QVERIFY(again.window().Action(kCmdZoom)->isChecked());
        QVERIFY(again.window().Action(kCmdShowGrid)->isChecked());
        QVERIFY(again.window().Action(kCmdShowPriority)->isChecked());
        QVERIFY(!again.editor().state().showOtherLayers);
        QVERIFY(!again.window().Action(kCmdShowOtherLayers)->isChecked());
        QCOMPARE(again.editor().layout.LeftColumn(), 280);
        QCOMPARE(again.Widget(Part::Splitter)->x(), 280);
    }

    // A maximised window opens maximised, and keeps the size it had before for when it is
    // restored.
    void aMaximisedWindowOpensMaximised() {
        {
            WindowRig rig(Ini());
            rig.window().resize(rig.window().size() - ClientSize(rig) + QSize(520, 400));
            QCoreApplication::processEvents();
            rig.window().showMaximized();
            QCoreApplication::processEvents();
            QVERIFY(rig.window().isMaximized());
            QVERIFY(rig.window().close());
        }
        WindowRig again(Ini());
        QVERIFY(again.window().isMaximized());
        QCOMPARE(again.editor().settings.window.width, 520);
        QCOMPARE(again.editor().settings.window.height, 400);
        again.window().showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(ClientSize(again), QSize(520, 400));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::WindowStateTest)
#include "window_state_test.moc"
