// The scroll bars: a step of the value repaints only the slider's old and new places, and
// what the window then shows is the bar a fresh paint draws, in every style at hand and at the
// ends of the range too.

#include <QApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include "slider_scroll_bar.h"

namespace qnm::test {

// Records the region of every paint event a widget gets.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class SliderScrollBarTest : public QObject {
    Q_OBJECT

private:
    // A window holding a bar 300 pixels long over 0 ... 100 with a page of 10, at value, shown
    // and painted.
    struct Shown {
        explicit Shown(Qt::Orientation orientation) : bar(new SliderScrollBar(orientation, window.get())) {}
        std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
        SliderScrollBar* bar;
    };
    static std::unique_ptr<Shown> Show(QStyle* style, int value, Qt::Orientation orientation = Qt::Vertical) {
        auto shown = std::make_unique<Shown>(orientation);
        shown->window->setStyle(style);
        shown->bar->setStyle(style);
        shown->bar->setRange(0, 100);
        shown->bar->setPageStep(10);
        shown->bar->setValue(value);
        shown->bar->setGeometry(orientation == Qt::Vertical ? QRect(0, 0, 17, 300) : QRect(0, 0, 300, 17));
        shown->window->resize(320, 320);
        shown->window->show();
        if (!QTest::qWaitForWindowExposed(shown->window.get())) return nullptr;
        Settle();
        return shown;
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // What the window's screen shows of the bar: the pixels Qt flushed, not a fresh paint.
    static QImage OnScreen(const Shown& s) {
        const QRect r = s.bar->geometry();
        return QGuiApplication::primaryScreen()->grabWindow(s.window->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    }

private slots:
    void aStepShowsWhatAFreshPaintShows_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Qt::Orientation>("orientation");
        for (const QString& style : QStyleFactory::keys()) {
            for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
                const char* way = o == Qt::Vertical ? "down" : "across";
                QTest::addRow("%s %s: a step", qPrintable(style), way) << style << 40 << 43 << o;
                QTest::addRow("%s %s: a step back", qPrintable(style), way) << style << 43 << 40 << o;
                QTest::addRow("%s %s: a page", qPrintable(style), way) << style << 20 << 30 << o;
                QTest::addRow("%s %s: onto the start", qPrintable(style), way) << style << 3 << 0 << o;
                QTest::addRow("%s %s: off the start", qPrintable(style), way) << style << 0 << 3 << o;
                QTest::addRow("%s %s: onto the end", qPrintable(style), way) << style << 97 << 100 << o;
                QTest::addRow("%s %s: off the end", qPrintable(style), way) << style << 100 << 97 << o;
            }
        }
    }
    void aStepShowsWhatAFreshPaintShows() {
        QFETCH(QString, style);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Qt::Orientation, orientation);
        std::unique_ptr<QStyle> look(QStyleFactory::create(style));
        QVERIFY(look);
        auto stepped = Show(look.get(), from, orientation);
        QVERIFY(stepped);
        stepped->bar->setValue(to);
        Settle();
        auto fresh = Show(look.get(), to, orientation);
        QVERIFY(fresh);
        QCOMPARE(OnScreen(*stepped), OnScreen(*fresh));
    }

    void aStepInsideTheRangeRepaintsTheSliderOnly() {
        std::unique_ptr<QStyle> look(QStyleFactory::create("Fusion"));
        auto shown = Show(look.get(), 40);
        QVERIFY(shown);
        const QRect before = shown->bar->SliderRect();
        PaintLog log(shown->bar);
        shown->bar->setValue(43);
        Settle();
        const QRect after = shown->bar->SliderRect();
        QVERIFY(before != after);
        // Both places, with the few pixels a style's slider reaches beyond them.
        QVERIFY(log.painted.contains(before | after));
        QVERIFY(QRegion(shown->bar->rect()).intersected((before | after).adjusted(-4, -4, 4, 4)).contains(
            log.painted.boundingRect()));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::SliderScrollBarTest)
#include "slider_scroll_bar_test.moc"
