// The status bar's strip: each part shows its text as the painter draws it, whatever the part
// showed before, and a text beyond the glyphs drawn ahead is still shown.

#include <QPainter>
#include <QTest>

#include "status_strip.h"

namespace qnm::test {

class StatusStripTest : public QObject {
    Q_OBJECT

private:
    static QStringList Widest() { return {"65535 tiles", "Field B: 65535 HV", "Sprite: 65535"}; }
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
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::StatusStripTest)
#include "status_strip_test.moc"
