// The status bar in the window as it first opens, showing long texts a person meets (a 255 x 255
// map at zoom 2, the pointer on its last cell, the console budget full, a screen frame far in
// the map): every part lies inside the bar, clear of the size grip, at least as wide as its
// text, and the message shows whole in the room they leave; the frame's part takes room only
// while a frame is chosen; the parts keep their places while the pointer moves to shorter
// texts, and a narrower or wider window lays them out again.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "fixtures.h"
#include "platform/ids.h"
#include "shell/status_bar.h"
#include "status_strip.h"

namespace qnm::test {
namespace {

constexpr unsigned kSide = 255;
constexpr uint16_t kTiles = 1600;

// kTiles tiles, tile t keeping to palette line t % 4 and showing all its 15 colours, no two
// alike under any mirroring (the first row and a half spell t in colours 1 and 2, the rest is
// a run of the 15 colours no mirroring maps onto itself).
Bytes FullLineTilePixels() {
    Bytes pixels(size_t(kTiles) * 64, 0);
    for (size_t t = 0; t < kTiles; ++t) {
        const uint8_t line = uint8_t(16 * (t % 4));
        for (size_t i = 0; i < 64; ++i)
            pixels[t * 64 + i] = uint8_t(line + (i < 12 ? 1 + ((t >> i) & 1) : 1 + (i * 7) % 15));
    }
    return pixels;
}

}  // namespace

class StatusFitTest : public QObject {
    Q_OBJECT

private:
    static StatusStrip* Strip(WindowRig& rig) { return rig.window().statusBar()->findChild<StatusStrip*>(); }

    // Every part that shows a text lies inside the status bar, left of the size grip, and is
    // at least as wide as its text; the parts follow one another in rows without overlapping.
    static void CheckPartsFit(WindowRig& rig) {
        StatusStrip* strip = Strip(rig);
        QVERIFY(strip);
        QStatusBar* bar = rig.window().statusBar();
        int right = bar->width();
        const QSizeGrip* grip = bar->findChild<QSizeGrip*>();
        if (grip && grip->isVisible()) right = grip->x();
        const QRect room(0, 0, right, bar->height());
        const QFontMetrics metrics = strip->fontMetrics();
        QRect previous;
        for (int part = 0; part < kStatusParts; ++part) {
            const QString text = QString::fromStdString(strip->Text(part));
            if (text.isEmpty()) continue;
            const QRect r = strip->PartRect(part);
            const QRect inBar(strip->mapTo(bar, r.topLeft()), r.size());
            QVERIFY2(room.contains(inBar), qPrintable(text));
            QVERIFY2(r.width() >= metrics.horizontalAdvance(text), qPrintable(text));
            // After the part before it in its row, or in a row below.
            QVERIFY2(previous.isNull() || r.top() > previous.bottom() ||
                         (r.top() == previous.top() && r.left() > previous.right()),
                     qPrintable(text));
            previous = r;
        }
    }

    // The message shows its whole text beside the parts, inside the bar and clear of the grip.
    static void CheckMessageFits(WindowRig& rig) {
        StatusStrip* strip = Strip(rig);
        QStatusBar* bar = rig.window().statusBar();
        auto* message = bar->findChild<QLabel*>("message");
        QVERIFY(message && message->isVisible());
        QVERIFY(!message->text().isEmpty());
        int right = bar->width();
        const QSizeGrip* grip = bar->findChild<QSizeGrip*>();
        if (grip && grip->isVisible()) right = grip->x();
        QVERIFY(QRect(0, 0, right, bar->height()).contains(message->geometry()));
        QVERIFY(message->width() >= message->fontMetrics().horizontalAdvance(message->text()));
        for (int part = 0; part < kStatusParts; ++part) {
            const QRect r = strip->PartRect(part);
            QVERIFY(!message->geometry().intersects(QRect(strip->mapTo(bar, r.topLeft()), r.size())));
        }
    }

    // Every part's place in the strip.
    static QList<QRect> Places(WindowRig& rig) {
        QList<QRect> places;
        for (int part = 0; part < kStatusParts; ++part) places << Strip(rig)->PartRect(part);
        return places;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }

    // The middle of map cell (column, row) as the view shows it now, in client pixels.
    static QPoint ShownCell(WindowRig& rig, int column, int row) {
        const Rect view = rig.editor().layout[Part::MapView];
        const int side = 8 * rig.editor().mapView.Zoom();
        const Point scroll = rig.editor().state().scroll;
        return {view.left + (column - scroll.x) * side + side / 2, view.top + (row - scroll.y) * side + side / 2};
    }

    // A 255 x 255 map whose first 1535 cells name 1535 tiles in the four lines (the budget
    // full: "VRAM 1535/1535", "Colours 15/15/15/15 of 15"), its last cell tiles with every
    // flip and the priority, at zoom 2, scrolled to its end, the pointer on its last cell.
    void OpenFullMap(WindowRig& rig) {
        const Bytes pixels = FullLineTilePixels();
        QVERIFY(OpenNewProject(*folder_, rig.window(), kSide, kSide, kTiles, &pixels));
        Project& p = rig.editor().project;
        for (uint32_t i = 0; i < 1535; ++i) p.Cell(i % kSide, i / kSide).fieldB = uint16_t(i + 1);
        MapCell& last = p.Cell(kSide - 1, kSide - 1);
        last.fieldB = 1534;
        last.fieldA = 1533;
        last.prop = uint16_t((kFlipH | kFlipV | kPriority) | (kFlipH | kFlipV | kPriority) << 8);
        last.sprite = 99;
        p.PublishOpened();
        rig.editor().Zoom(2);
        rig.editor().ScrollMapTo(int(kSide), int(kSide));
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window()));
        rig.Move(ShownCell(rig, kSide - 1, kSide - 1));
        Settle();
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void everyPartFitsTheFirstWindow() {
        WindowRig rig;
        // The first window's width, or less where the screen has no room for it (the
        // offscreen screen leaves 752 pixels): a narrower window makes the check harder.
        QVERIFY(rig.window().width() <= int(MainWindow::kInitialWidth));
        OpenFullMap(rig);
        StatusStrip* strip = Strip(rig);
        const auto text = [&](int part) { return QString::fromStdString(strip->Text(part)); };
        QCOMPARE(text(kStatusPlace), QString("254, 254"));
        QCOMPARE(text(kStatusFieldB), QString("Field B: 1534 HV P"));
        QCOMPARE(text(kStatusFieldA), QString("Field A: 1533 HV P"));
        QCOMPARE(text(kStatusSprite), QString("Sprite: 99"));
        QCOMPARE(text(kStatusMapSize), QString("Map: 255 x 255"));
        QCOMPARE(text(kStatusZoom), QString("Zoom: 2"));
        QCOMPARE(text(kStatusVram), QString("VRAM 1535/1535"));
        QCOMPARE(text(kStatusColours), QString("Colours 15/15/15/15 of 15"));

        // No frame: its part is empty and takes no room.
        QVERIFY(text(kStatusFrame).isEmpty());
        QCOMPARE(strip->PartRect(kStatusFrame).width(), 0);
        CheckPartsFit(rig);

        // A frame as far in the map as it goes: its part names the cell and fits beside the
        // others.
        rig.window().Action(kCmdFrameH40)->trigger();
        rig.Move(ShownCell(rig, kSide - 2, kSide - 1));
        rig.Move(ShownCell(rig, kSide - 1, kSide - 1));
        Settle();
        QCOMPARE(text(kStatusFrame), QString("Frame: 215, 227"));
        QVERIFY(strip->PartRect(kStatusFrame).width() > 0);
        CheckPartsFit(rig);

        // Shorter texts (the map's first cells, a frame at the map's corner) leave every part
        // where it was.
        const QList<QRect> places = Places(rig);
        for (const Point cell : {Point{kSide - 3, kSide - 2}, Point{kSide - 9, kSide - 5}}) {
            rig.Move(ShownCell(rig, cell.x, cell.y));
            Settle();
            QCOMPARE(Places(rig), places);
        }
        rig.editor().ScrollMapTo(0, 0);
        rig.Move(ShownCell(rig, 3, 2));
        Settle();
        QCOMPARE(text(kStatusPlace), QString("3, 2"));
        QCOMPARE(text(kStatusFrame), QString("Frame: 0, 0"));
        QCOMPARE(Places(rig), places);
        CheckPartsFit(rig);

        // A message (a click on the combined tab in Edit mode) shows whole beside the parts.
        rig.ClickButton(Part::EditButton);
        rig.Click(ShownCell(rig, 5, 2));
        QCOMPARE(rig.window().statusBar()->findChild<QLabel*>("message")->text(),
                 QString("Choose Field B, Field A or Sprites to paint"));
        CheckMessageFits(rig);

        // Back to none: the part goes again and leaves its room.
        rig.window().Action(kCmdFrameNone)->trigger();
        rig.Move(ShownCell(rig, 4, 2));
        Settle();
        QVERIFY(text(kStatusFrame).isEmpty());
        QCOMPARE(strip->PartRect(kStatusFrame).width(), 0);
        CheckPartsFit(rig);
        CheckMessageFits(rig);
    }

    // A window narrowed or widened lays the parts out again for its width: where the parts'
    // usual widths do not fit one row they go on in a second, each still showing its whole
    // text, and the map view keeps the rest of the window; a window wide enough has one row,
    // the same at any greater width.
    void theWindowsWidthLaysThePartsOutAgain_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::newRow("narrower") << 640 << 2;
        QTest::newRow("the first width") << int(MainWindow::kInitialWidth) << 2;
        QTest::newRow("wider") << 1000 << 2;
        QTest::newRow("wide enough") << 1300 << 1;
    }
    void theWindowsWidthLaysThePartsOutAgain() {
        QFETCH(int, width);
        QFETCH(int, rows);
        WindowRig rig;
        OpenFullMap(rig);
        rig.window().Action(kCmdFrameH40)->trigger();
        rig.Move(ShownCell(rig, kSide - 2, kSide - 1));
        rig.Move(ShownCell(rig, kSide - 1, kSide - 1));
        rig.window().resize(width, rig.window().height());
        Settle();
        QCOMPARE(rig.window().width(), width);
        CheckPartsFit(rig);
        StatusStrip* strip = Strip(rig);
        QSet<int> tops;
        for (int part = 0; part < kStatusParts; ++part) tops << strip->PartRect(part).top();
        QCOMPARE(int(tops.size()), rows);
        QCOMPARE(strip->height() > strip->fontMetrics().height(), rows > 1);
        // The bar is as tall as its rows, and the client area has what the menu bar and the
        // bar leave.
        QStatusBar* bar = rig.window().statusBar();
        QVERIFY(bar->geometry().contains(strip->mapTo(&rig.window(), QPoint(0, strip->height() - 1))));
        QCOMPARE(rig.client()->geometry().bottom() + 1, bar->y());
        QCOMPARE(rig.editor().layout.Client().y, rig.client()->height());
        if (rows == 1) {
            const QList<QRect> places = Places(rig);
            rig.window().resize(width + 300, rig.window().height());
            Settle();
            QCOMPARE(Places(rig), places);
            QVERIFY(strip->x() + strip->width() < bar->findChild<QLabel*>("message")->x());
        }
    }

private:
    std::unique_ptr<TestFolder> folder_;
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::StatusFitTest)
#include "status_fit_test.moc"
