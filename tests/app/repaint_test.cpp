// What the window repaints: an edit repaints the cells it changed, a scroll paints only the
// strip that comes into view and moves the rest, the status bar's parts repaint only when their
// text changes, and what is shown afterwards is still the core's picture.

#include <QApplication>
#include <QPaintEvent>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "platform/ids.h"
#include "shell/status_bar.h"
#include "status_strip.h"

namespace qnm::test {

// Records the region of every paint event a widget gets.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return false;
    }
};

class RepaintTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

    // A 100 x 100 map on "Field B" with tile 2 current in "Edit" mode, shown and painted once.
    void Prepare(WindowRig& rig) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), 100, 100, 4));
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        QApplication::processEvents();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    static StatusStrip* Status(WindowRig& rig) { return rig.window().statusBar()->findChild<StatusStrip*>(); }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void aDragStepRepaintsTheCellItPaintedOnly() {
        WindowRig rig;
        Prepare(rig);
        QWidget* view = rig.client()->Widget(Part::MapView);
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(3, 2));
        Settle();
        for (int column = 4; column <= 6; ++column) {
            PaintLog log(view);
            rig.Move(rig.MapCell(column, 2), Qt::LeftButton);
            Settle();
            QCOMPARE(int(rig.editor().project.Cell(uint32_t(column), 2).fieldB), 2);
            QCOMPARE(log.painted, QRegion(column * 8, 2 * 8, 8, 8));
        }
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(6, 2));
        QVERIFY(SameImage(view->grab().toImage(), MapViewPicture(rig.editor())));
    }

    void aScrollPaintsOnlyTheStripThatComesIntoView() {
        WindowRig rig;
        Prepare(rig);
        QWidget* view = rig.client()->Widget(Part::MapView);
        for (uint32_t i = 0; i < 100 * 100; i += 7) rig.editor().project.Cell(i % 100, i / 100).fieldB = uint16_t(1 + i % 3);
        rig.editor().mapView.RedrawMap(true);
        Settle();
        const QPoint at(view->x() + 40, view->y() + 40);
        PaintLog log(view);
        rig.Wheel(at, -120);
        Settle();
        QCOMPARE(rig.editor().state().scroll.y, 3);
        // Three rows of 8 pixels come in at the bottom; the rest of the view was moved. (In
        // mode Edit the brush's preview shows at the cell under the wheel too.)
        QVERIFY(log.paints > 0);
        QCOMPARE(log.painted, QRegion(0, view->height() - 24, view->width(), 24) + QRegion(40, 40, 8, 8));
        QVERIFY(SameImage(view->grab().toImage(), MapViewPicture(rig.editor())));
    }

    void theStatusBarRepaintsAPartOnlyWhenItsTextChanges() {
        WindowRig rig;
        Prepare(rig);
        rig.Move(rig.MapCell(2, 2));
        Settle();
        StatusStrip* status = Status(rig);
        PaintLog log(status);
        // Within one cell nothing the status bar says changes.
        rig.Move(rig.MapCell(2, 2) + QPoint(1, 1));
        Settle();
        QCOMPARE(log.paints, 0);
        // In the next cell the place changes, and only its part is repainted: the tiles there
        // and the map's size are the same.
        rig.Move(rig.MapCell(3, 2));
        Settle();
        QCOMPARE(QString::fromStdString(status->Text(kStatusPlace)), QString("3, 2"));
        QVERIFY(log.paints > 0);
        QCOMPARE(log.painted, QRegion(status->PartRect(kStatusPlace)));
    }

    // While a drag paints, the place the pointer names reaches the screen at the strip's pace,
    // not at every step; what the strip says and shows is the last place all along, and the
    // screen gets it as soon as the button goes up.
    void aDragShowsItsPlaceAtThePaceAndTheLastOneWhenTheButtonGoesUp() {
        WindowRig rig;
        Prepare(rig);
        StatusStrip* status = Status(rig);
        // A pace no test outlasts: nothing between the first showing and the release.
        status->SetPace(600000);
        rig.Move(rig.MapCell(2, 2));
        Settle();
        PaintLog log(status);
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(3, 2));
        Settle();
        for (int column = 4; column <= 6; ++column) {
            rig.Move(rig.MapCell(column, 2), Qt::LeftButton);
            Settle();
            QCOMPARE(QString::fromStdString(status->Text(kStatusPlace)), QString("%1, 2").arg(column));
        }
        QCOMPARE(log.paints, 0);
        // A grab (what a screenshot or an assistive tool reads) shows the last place already.
        StatusStrip fresh({"65535 tiles"}, nullptr);
        fresh.setFont(status->font());
        fresh.SetText(0, "6, 2");
        const QRect place = status->PartRect(kStatusPlace);
        QCOMPARE(status->grab(place).toImage().convertToFormat(QImage::Format_RGB32),
                 fresh.grab(fresh.PartRect(0)).toImage().convertToFormat(QImage::Format_RGB32));
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(6, 2));
        Settle();
        QVERIFY(log.paints > 0);
        QVERIFY(log.painted.contains(place));
        QCOMPARE(QString::fromStdString(status->Text(kStatusPlace)), QString("6, 2"));
    }

    // The pointer resting with the button still held brings the last place to the screen
    // without any further input.
    void aDragThatRestsShowsItsLastPlaceWithTheButtonStillHeld() {
        WindowRig rig;
        Prepare(rig);
        StatusStrip* status = Status(rig);
        status->SetPace(20);
        rig.Move(rig.MapCell(2, 2));
        Settle();
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(3, 2));
        rig.Move(rig.MapCell(4, 2), Qt::LeftButton);
        PaintLog log(status);
        rig.Move(rig.MapCell(5, 2), Qt::LeftButton);
        QTRY_VERIFY(log.painted.contains(status->PartRect(kStatusPlace)));
        QVERIFY(rig.editor().InGesture());
        QCOMPARE(QString::fromStdString(status->Text(kStatusPlace)), QString("5, 2"));
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(5, 2));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::RepaintTest)
#include "repaint_test.moc"
