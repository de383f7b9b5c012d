// The status bar's strip: each part shows its text as the painter draws it, whatever the part
// showed before, and a text beyond the glyphs drawn ahead is still shown; the parts go on in
// rows where the room ends, a long text widens its part, a part can take no room while empty,
// and a new text that fits repaints its part alone.

#include <QApplication>
#include <QPaintEvent>
#include <QSet>
#include <QPainter>
#include <QTest>

#include "status_strip.h"

namespace qnm::test {

// Records the region of every paint event a widget gets.
class StripPaints : public QObject {
public:
    explicit StripPaints(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class StatusStripTest : public QObject {
    Q_OBJECT

private:
    static QStringList Widest() { return {"65535 tiles", "Field B: 65535 HV", "Sprite: 65535"}; }
    // Every part's place.
    static QList<QRect> Places(const StatusStrip& strip, int parts) {
        QList<QRect> places;
        for (int part = 0; part < parts; ++part) places << strip.PartRect(part);
        return places;
    }
    // The parts lie in reading order, row after row, inside the strip, none wider than room
    // unless it is alone in its row.
    static void CheckRows(const StatusStrip& strip, int parts, int room) {
        QRect previous;
        for (int part = 0; part < parts; ++part) {
            const QRect r = strip.PartRect(part);
            if (r.isEmpty()) continue;
            QVERIFY(strip.rect().contains(r));
            const bool newRow = !previous.isNull() && r.top() > previous.bottom();
            QVERIFY(previous.isNull() || newRow || (r.top() == previous.top() && r.left() > previous.right()));
            if (newRow || previous.isNull()) QCOMPARE(r.left(), 0);
            QVERIFY(room == 0 || r.right() < room || r.left() == 0);
            previous = r;
        }
    }
    static QStringList Five() {
        return {"65535 tiles", "Field B: 65535 HV", "Sprite: 65535", "Zoom: 4", "Colours 15/15/15/15 of 15"};
    }
    // What part shows, cut out of the strip's picture on screen.
    static QImage Shown(StatusStrip& strip, int part) {
        return strip.grab(strip.PartRect(part)).toImage().convertToFormat(QImage::Format_RGB32);
    }
    // text drawn by a painter as a label draws one line, on a part-sized picture.
    static QImage Painted(const StatusStrip& strip, int part, const QString& text) {
        QImage image(strip.PartRect(part).size(), QImage::Format_RGB32);
        image.fill(strip.palette().color(strip.backgroundRole()));
        QPainter painter(&image);
        painter.setFont(strip.font());
        painter.setPen(strip.palette().color(strip.foregroundRole()));
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignVCenter, text);
        return image;
    }

private slots:
    void aPartShowsItsTextAsThePainterDrawsIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("place") << "12, 5";
        QTest::newRow("tile count") << "1024 tiles";
        QTest::newRow("every digit") << "9876543210";
        QTest::newRow("letters and flips") << "Field B: 17 HV P";
        QTest::newRow("beyond the glyphs drawn ahead") << QString::fromUtf8("Tile n\u00b02 \u00e9");
    }
    void aPartShowsItsTextAsThePainterDrawsIt() {
        QFETCH(QString, text);
        StatusStrip strip(Widest(), nullptr);
        strip.SetText(1, text.toStdString());
        QCOMPARE(Shown(strip, 1), Painted(strip, 1, text));
        // The parts beside it show nothing.
        QCOMPARE(Shown(strip, 0), Painted(strip, 0, QString()));
        QCOMPARE(Shown(strip, 2), Painted(strip, 2, QString()));
    }

    void aPartShowsTheSameWhateverItShowedBefore_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("shorter") << "65535 tiles" << "3, 2";
        QTest::newRow("longer") << "1, 1" << "65535 tiles";
        QTest::newRow("emptied") << "Field B: 17 HV" << "";
        QTest::newRow("from a text beyond the glyphs") << QString::fromUtf8("\u00e9\u00e9\u00e9") << "7";
    }
    void aPartShowsTheSameWhateverItShowedBefore() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        StatusStrip used(Widest(), nullptr), fresh(Widest(), nullptr);
        used.SetText(0, before.toStdString());
        used.SetText(0, after.toStdString());
        fresh.SetText(0, after.toStdString());
        QCOMPARE(QString::fromStdString(used.Text(0)), after);
        QCOMPARE(Shown(used, 0), Shown(fresh, 0));
    }

    void aNewFontResizesThePartsAndDrawsThemAgain() {
        StatusStrip strip(Widest(), nullptr);
        strip.SetText(0, "42 tiles");
        const int narrow = strip.PartRect(0).width();
        QFont larger = strip.font();
        larger.setPointSize(larger.pointSize() * 2);
        strip.setFont(larger);
        QVERIFY(strip.PartRect(0).width() > narrow);
        QCOMPARE(strip.PartRect(1).left(), strip.PartRect(0).right() + 7);
        QCOMPARE(Shown(strip, 0), Painted(strip, 0, "42 tiles"));
    }

    // The room the bar leaves: with room for one row the parts keep the places they have
    // with no limit; with less they go on in rows, each whole; a room narrower than one part
    // gives each part a row of its own.
    void thePartsGoOnInRowsWhereTheRoomEnds_data() {
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("rows");
        StatusStrip probe(Five(), nullptr);
        const int oneRow = probe.width();
        QTest::newRow("no limit") << 0 << 1;
        QTest::newRow("just one row") << oneRow << 1;
        QTest::newRow("a pixel short") << oneRow - 1 << 2;
        QTest::newRow("about half") << oneRow / 2 << 3;
        QTest::newRow("narrower than a part") << 10 << 5;
    }
    void thePartsGoOnInRowsWhereTheRoomEnds() {
        QFETCH(int, room);
        QFETCH(int, rows);
        StatusStrip strip(Five(), nullptr);
        const QList<QRect> unlimited = Places(strip, 5);
        for (int part = 0; part < 5; ++part) strip.SetText(part, Five()[part].toStdString());
        strip.SetRoom(room);
        CheckRows(strip, 5, room);
        QSet<int> tops;
        for (const QRect& r : Places(strip, 5)) tops << r.top();
        QCOMPARE(int(tops.size()), rows);
        QCOMPARE(strip.height(), rows * strip.fontMetrics().height() + (rows - 1) * 2);
        // Every part as wide as with no limit, and showing its text as it does there.
        StatusStrip oneRow(Five(), nullptr);
        for (int part = 0; part < 5; ++part) {
            oneRow.SetText(part, Five()[part].toStdString());
            QCOMPARE(strip.PartRect(part).size(), unlimited[part].size());
            QCOMPARE(Shown(strip, part), Shown(oneRow, part));
        }
        if (rows == 1) QCOMPARE(Places(strip, 5), unlimited);
        // Back to no limit: one row again.
        strip.SetRoom(0);
        QCOMPARE(Places(strip, 5), unlimited);
    }

    // A text longer than its part's usual one widens the part, moving the ones after it, and
    // the part narrows again once its text fits the usual width.
    void aLongTextWidensItsPartUntilItIsShortAgain() {
        StatusStrip strip(Widest(), nullptr), fresh(Widest(), nullptr);
        const QList<QRect> usual = Places(strip, 3);
        const QString longer = "Field B: 65535 HV P and more";
        strip.SetText(1, longer.toStdString());
        QVERIFY(strip.PartRect(1).width() >= strip.fontMetrics().horizontalAdvance(longer));
        QCOMPARE(strip.PartRect(1).left(), usual[1].left());
        QVERIFY(strip.PartRect(2).left() > usual[2].left());
        // As a part made for the longer text shows it.
        StatusStrip roomy({Widest()[0], longer, Widest()[2]}, nullptr);
        roomy.SetText(1, longer.toStdString());
        QCOMPARE(strip.PartRect(1).size(), roomy.PartRect(1).size());
        QCOMPARE(Shown(strip, 1), Shown(roomy, 1));
        strip.SetText(1, "Field B: 3");
        fresh.SetText(1, "Field B: 3");
        QCOMPARE(Places(strip, 3), usual);
        QCOMPARE(strip.grab().toImage(), fresh.grab().toImage());
    }

    // A part made to take no room while empty: no width and no gap until it has a text, then
    // its usual width after the others; emptied, it goes again.
    void aPartCanTakeNoRoomWhileEmpty() {
        StatusStrip strip(Widest(), nullptr);
        const QList<QRect> usual = Places(strip, 3);
        const int full = strip.width();
        strip.CollapseWhenEmpty(1);
        QCOMPARE(strip.PartRect(1).width(), 0);
        QCOMPARE(strip.PartRect(2).left(), usual[1].left());
        QCOMPARE(strip.width(), full - usual[1].width() - (usual[2].left() - usual[1].right() - 1));
        strip.SetText(1, "Field B: 7");
        QCOMPARE(Places(strip, 3), usual);
        QCOMPARE(strip.width(), full);
        QCOMPARE(Shown(strip, 1), Painted(strip, 1, "Field B: 7"));
        strip.SetText(1, "");
        QCOMPARE(strip.PartRect(1).width(), 0);
        QCOMPARE(strip.PartRect(2).left(), usual[1].left());
    }

    // On a strip laid out in rows, a new text that fits repaints its part's rectangle and
    // nothing else, whichever row it is in; one that outgrows its part repaints the strip.
    void aTextThatFitsRepaintsItsPartAlone_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("first row") << 0 << "12, 5" << false;
        QTest::newRow("second row") << 4 << "Colours 1/0/0/0 of 15" << false;
        QTest::newRow("outgrown") << 3 << "Zoom: 4 and a good deal more" << true;
    }
    void aTextThatFitsRepaintsItsPartAlone() {
        QFETCH(int, part);
        QFETCH(QString, text);
        QFETCH(bool, whole);
        StatusStrip strip(Five(), nullptr);
        strip.SetRoom(strip.width() / 2);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        QVERIFY(strip.PartRect(4).top() > 0);
        QApplication::processEvents();
        StripPaints paints(&strip);
        strip.SetText(part, text.toStdString());
        QApplication::processEvents();
        QCOMPARE(paints.painted, whole ? QRegion(strip.rect()) : QRegion(strip.PartRect(part)));
        QCOMPARE(Shown(strip, part), Painted(strip, part, text));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::StatusStripTest)
#include "status_strip_test.moc"
