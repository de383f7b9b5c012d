// Region editing in the real window: the Select and Fill buttons and keys, Select-mode drags
// with Shift and Ctrl, Ctrl+C and Ctrl+V through the system clipboard with the floating paste
// put down by a click, Escape and Del, a Fill-mode click; after each, what the window shows is
// what a full redraw of the map shows, the selection's outline drawn and erased cell by cell.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "document/io/region_format.h"
#include "platform/ids.h"

namespace qnm::test {

class RegionsWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

    // A 40 x 30 map whose Field B holds 1 + (x + y) % 3, on the "Field B" tab.
    void Prepare(WindowRig& rig) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), 40, 30, 5));
        Project& p = rig.editor().project;
        for (uint32_t y = 0; y < 30; ++y)
            for (uint32_t x = 0; x < 40; ++x) p.Cell(x, y).fieldB = uint16_t(1 + (x + y) % 3);
        rig.ClickTab(Part::MapTabs, 1);
        QApplication::processEvents();
    }
    static QPushButton* Button(WindowRig& rig, Part part) {
        return qobject_cast<QPushButton*>(rig.client()->Widget(part));
    }
    static void Mouse(WindowRig& rig, QEvent::Type type, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers keys) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, rig.client()->mapToGlobal(at), button, held, keys);
        QApplication::sendEvent(rig.client(), &e);
    }
    // A drag from cell a to cell b with the keys held throughout.
    static void Drag(WindowRig& rig, QPoint a, QPoint b, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        Mouse(rig, QEvent::MouseButtonPress, rig.MapCell(a.x(), a.y()), Qt::LeftButton, keys);
        Mouse(rig, QEvent::MouseMove, rig.MapCell(b.x(), b.y()), Qt::LeftButton, keys);
        Mouse(rig, QEvent::MouseButtonRelease, rig.MapCell(b.x(), b.y()), Qt::NoButton, keys);
    }
    // What the window shows of the map equals the view after a full redraw.
    static bool ShowsAFullRedraw(WindowRig& rig) {
        QApplication::processEvents();
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        rig.editor().mapView.RedrawMap(false);
        return SameImage(shown, MapViewPicture(rig.editor()));
    }
    static std::string Selected(WindowRig& rig) {
        std::string text;
        const CellSet& s = rig.editor().state().selection;
        const Rect box = s.Bounds();
        for (int y = box.top; y < box.bottom; ++y)
            s.ForEachRun(uint32_t(y), [&](int x0, int x1) {
                text += std::to_string(y) + ":" + std::to_string(x0) + "-" + std::to_string(x1 - 1) + " ";
            });
        return text;
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void theFiveModeButtonsAndTheirKeys() {
        WindowRig rig;
        const Part parts[] = {Part::InfoButton, Part::EditButton, Part::DeleteButton, Part::SelectButton, Part::FillButton};
        for (Part part : parts) {
            QVERIFY(Button(rig, part));
            QVERIFY(!Button(rig, part)->icon().isNull());
            QVERIFY(!Button(rig, part)->isEnabled());
            QCOMPARE(Button(rig, part)->width(), 40);
        }
        QCOMPARE(Button(rig, Part::SelectButton)->toolTip(), QString("Select"));
        QCOMPARE(Button(rig, Part::FillButton)->toolTip(), QString("Fill"));
        Prepare(rig);
        QTest::keyClick(&rig.window(), Qt::Key_S);
        QCOMPARE(rig.editor().state().mode, EditMode::Select);
        QVERIFY(Button(rig, Part::SelectButton)->isChecked());
        QTest::keyClick(&rig.window(), Qt::Key_F);
        QCOMPARE(rig.editor().state().mode, EditMode::Fill);
        QVERIFY(Button(rig, Part::FillButton)->isChecked());
        QVERIFY(!Button(rig, Part::SelectButton)->isChecked());
        // On "Groups" Select stays and Fill goes.
        rig.ClickTab(Part::PaneTabs, 2);
        QVERIFY(Button(rig, Part::SelectButton)->isEnabled());
        QVERIFY(!Button(rig, Part::FillButton)->isEnabled());
        // The Edit menu's items, keys in its own style.
        QStringList edit;
        for (QAction* a : rig.window().MenuAt(kMenuEdit)->actions()) edit << a->text();
        QCOMPARE(edit, (QStringList{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "", "Cut\tShift+Del", "Copy\tCtrl+C",
                                    "Paste\tCtrl+V", "Delete\tDel", "", "Select All\tCtrl+Shift+A",
                                    "Select None\tCtrl+D", "Invert Selection", "Select Same Tile", "Contiguous",
                                    "Match Flips", "", "Flip Horizontally", "Flip Vertically", "Priority On",
                                    "Priority Off"}));
        QVERIFY(rig.window().Action(kCmdContiguous)->isCheckable());
        QVERIFY(!rig.window().Action(kCmdCopy)->isEnabled());
    }

    void selectDragsDrawTheOutlineCellByCellAndAClickErasesIt() {
        WindowRig rig;
        Prepare(rig);
        const QImage plain = rig.client()->Widget(Part::MapView)->grab().toImage();
        rig.ClickButton(Part::SelectButton);
        Drag(rig, {6, 5}, {2, 3});
        QCOMPARE(Selected(rig), std::string("3:2-6 4:2-6 5:2-6 "));
        QVERIFY(rig.window().Action(kCmdCopy)->isEnabled());
        QVERIFY(ShowsAFullRedraw(rig));
        QVERIFY(rig.client()->Widget(Part::MapView)->grab().toImage() != plain);
        Drag(rig, {10, 8}, {11, 9}, Qt::ShiftModifier);
        QCOMPARE(Selected(rig), std::string("3:2-6 4:2-6 5:2-6 8:10-11 9:10-11 "));
        QVERIFY(ShowsAFullRedraw(rig));
        Drag(rig, {4, 4}, {10, 8}, Qt::ControlModifier);
        QCOMPARE(Selected(rig), std::string("3:2-6 4:2-3 5:2-3 8:11-11 9:10-11 "));
        QVERIFY(ShowsAFullRedraw(rig));
        // A plain click on a cell that is not selected clears it all, and the map shows as before.
        rig.Click(rig.MapCell(20, 20));
        QCOMPARE(Selected(rig), std::string());
        QVERIFY(ShowsAFullRedraw(rig));
        QApplication::processEvents();
        QCOMPARE(rig.client()->Widget(Part::MapView)->grab().toImage(), plain);
        QVERIFY(!rig.editor().project.modified.IsModified());
    }

    void copyAndAFloatingPastePutDownByAClickEscapeDropsItAndDelErases() {
        WindowRig rig;
        Prepare(rig);
        rig.ClickButton(Part::SelectButton);
        Drag(rig, {1, 1}, {3, 2});
        QTest::keyClick(&rig.window(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QString::fromLatin1(kRegionMimeType)));
        QVERIFY(data->hasFormat("image/png"));
        QCOMPARE(QImage::fromData(data->data("image/png"), "PNG").size(), QSize(24, 16));
        // Ctrl+V floats the cells at the pointer; the window shows them over the map. (Ctrl
        // going down tells the editor where the system's pointer is: it is put there too.)
        QCursor::setPos(rig.client()->mapToGlobal(rig.MapCell(10, 12)));
        rig.Move(rig.MapCell(10, 12));
        QTest::keyClick(&rig.window(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(rig.editor().state().floating.has_value());
        QCOMPARE(rig.editor().state().floating->at, (Point{10, 12}));
        QVERIFY(ShowsAFullRedraw(rig));
        rig.Move(rig.MapCell(12, 13));
        QCOMPARE(rig.editor().state().floating->at, (Point{12, 13}));
        QVERIFY(ShowsAFullRedraw(rig));
        rig.Click(rig.MapCell(12, 13));
        QVERIFY(!rig.editor().state().floating.has_value());
        const Project& p = rig.editor().project;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(int(p.Cell(uint32_t(12 + x), uint32_t(13 + y)).fieldB), 1 + (1 + x + 1 + y) % 3);
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Paste\tCtrl+Z"));
        QVERIFY(ShowsAFullRedraw(rig));
        // Escape drops the next one and nothing is written.
        QTest::keyClick(&rig.window(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(rig.editor().state().floating.has_value());
        QTest::keyClick(&rig.window(), Qt::Key_Escape);
        QVERIFY(!rig.editor().state().floating.has_value());
        QVERIFY(ShowsAFullRedraw(rig));
        // Del empties the selected cells.
        QTest::keyClick(&rig.window(), Qt::Key_Delete);
        for (int y = 1; y <= 2; ++y)
            for (int x = 1; x <= 3; ++x) QCOMPARE(int(p.Cell(uint32_t(x), uint32_t(y)).fieldB), 0);
        QCOMPARE(int(p.Cell(4, 1).fieldB), 1 + 5 % 3);
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Delete\tCtrl+Z"));
        QVERIFY(ShowsAFullRedraw(rig));
    }

    void aFillModeClickFloodsTheCellsOfOneTile() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 20, 12, 5));
        Project& p = rig.editor().project;
        for (uint32_t y = 0; y < 12; ++y) p.Cell(7, y).fieldB = 2;  // a wall
        rig.ClickTab(Part::MapTabs, 1);
        rig.Click(rig.PaneCell(4));
        rig.ClickButton(Part::FillButton);
        QCOMPARE(rig.editor().state().mode, EditMode::Fill);
        rig.Click(rig.MapCell(2, 3));
        for (uint32_t y = 0; y < 12; ++y)
            for (uint32_t x = 0; x < 20; ++x)
                QCOMPARE(int(p.Cell(x, y).fieldB), x < 7 ? 4 : x == 7 ? 2 : 0);
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Fill\tCtrl+Z"));
        QVERIFY(ShowsAFullRedraw(rig));
    }

    // The "Flags" tab clicked in the window shows the "Values" pane tab; an Edit drag puts the
    // value to paint into the flags of the cells it passes, Ctrl+C and Ctrl+V move them through
    // the system clipboard, and Del zeroes the selected cells' flags only.
    void onTheFlagsTabDragsAndTheClipboardWriteTheCellsFlags() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 20, 12, 5));
        Project& p = rig.editor().project;
        for (uint32_t y = 0; y < 12; ++y)
            for (uint32_t x = 0; x < 20; ++x) p.Cell(x, y).specials = 100 + x;
        rig.ClickTab(Part::MapTabs, 4);
        QCOMPARE(rig.editor().state().mapTab, MapTab::Flags);
        QCOMPARE(rig.TabBar(Part::PaneTabs)->currentIndex(), 3);
        rig.editor().SetValue(0x89ABCDEFu);
        rig.ClickButton(Part::EditButton);
        Drag(rig, {2, 3}, {5, 3});
        for (uint32_t x = 0; x < 8; ++x) QCOMPARE(p.Cell(x, 3).flags, x >= 2 && x <= 5 ? 0x89ABCDEFu : 0u);
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Paint\tCtrl+Z"));
        rig.ClickButton(Part::SelectButton);
        Drag(rig, {1, 3}, {3, 3});
        QTest::keyClick(&rig.window(), Qt::Key_C, Qt::ControlModifier);
        QCursor::setPos(rig.client()->mapToGlobal(rig.MapCell(10, 8)));
        rig.Move(rig.MapCell(10, 8));
        QTest::keyClick(&rig.window(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(rig.editor().state().floating.has_value());
        rig.Click(rig.MapCell(10, 8));
        QCOMPARE(p.Cell(10, 8).flags, 0u);
        QCOMPARE(p.Cell(11, 8).flags, 0x89ABCDEFu);
        QCOMPARE(p.Cell(12, 8).flags, 0x89ABCDEFu);
        QTest::keyClick(&rig.window(), Qt::Key_Delete);
        for (uint32_t x = 1; x <= 3; ++x) QCOMPARE(p.Cell(x, 3).flags, 0u);
        QCOMPARE(p.Cell(4, 3).flags, 0x89ABCDEFu);
        for (uint32_t x = 0; x < 20; ++x) QCOMPARE(p.Cell(x, 3).specials, 100 + x);
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Delete\tCtrl+Z"));
        // Back on a tile tab, the values on the clipboard are refused.
        rig.ClickTab(Part::MapTabs, 1);
        QTest::keyClick(&rig.window(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!rig.editor().state().floating.has_value());
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::RegionsWindowTest)
#include "regions_test.moc"
