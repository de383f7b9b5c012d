// Finding one's way: the empty window says how to begin, F1 opens the manual and "?" >
// Keyboard Shortcuts lists the keys.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "app_rig.h"
#include "fixtures.h"
#include "form_dialog.h"
#include "help_window.h"
#include "platform/ids.h"
#include "platform/program_paths.h"

namespace qnm::test {

class StartAndHelpTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    // With nothing open the map area tells how to begin; once a project opens it shows the map.
    void anEmptyStartSaysHowToBegin() {
        WindowRig rig;
        QCOMPARE(rig.editor().MapHint(),
                 std::string("File > New Map from Image... makes a map of a PNG picture; File > Load opens a project"));
        QWidget* view = rig.Widget(Part::MapView);
        const QImage empty = view->grab().toImage();
        // Text over the scroll-bar colour: some pixels are darker than the background.
        int text = 0;
        for (int y = 0; y < empty.height(); ++y)
            for (int x = 0; x < empty.width(); ++x)
                if ((empty.pixel(x, y) & 0xFFFFFFu) != (kScrollBarColour & 0xFFFFFFu)) ++text;
        QVERIFY(text > 200);
        // The corners stay the background: the text is in the middle.
        QCOMPARE(empty.pixel(2, 2) & 0xFFFFFFu, kScrollBarColour & 0xFFFFFFu);
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        QVERIFY(rig.editor().MapHint().empty());
        QVERIFY(SameImage(view->grab().toImage(), MapViewPicture(rig.editor())));
    }

    // The status bar says why a click on the combined tab painted nothing.
    void aClickOnTheCombinedTabSaysWhichTabPaints() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.MapCell(1, 1));
        auto* message = rig.window().findChild<QLabel*>("message");
        QVERIFY(message && message->isVisible());
        QCOMPARE(message->text(), QString("Choose Field B, Field A or Sprites to paint"));
        QCOMPARE(int(rig.editor().project.Cell(1, 1).fieldB), 0);
        rig.ClickTab(Part::MapTabs, 1);
        QCOMPARE(message->text(), QString());
    }

    void f1OpensTheManual() {
        WindowRig rig;
        QTest::keyClick(&rig.window(), Qt::Key_F1);
        HelpWindow* help = rig.port().Help();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(QString::fromStdString(ManualPath())));
        QCOMPARE(rig.window().Action(kCmdHelp)->text(), QString("&Help\tF1"));
    }

    // The item sits in the "?" menu between Help and About and shows the list in a dialog.
    void keyboardShortcutsListTheKeys() {
        WindowRig rig;
        QStringList items;
        for (QAction* a : rig.window().MenuAt(kMenuHelp)->actions()) items << a->text();
        QCOMPARE(items, (QStringList{"&Help\tF1", "&Keyboard Shortcuts...", "&About..."}));
        QString list;
        OnNextModal([&](QWidget* modal) {
            auto* text = modal->findChild<QPlainTextEdit*>(FormDialog::ObjectName(kShortcutsList));
            QVERIFY(text);
            list = text->toPlainText();
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdKeyboardShortcuts)->trigger();
        QVERIFY(list.contains("Ctrl+N"));
        QVERIFY(list.contains("Keypad +"));
        QVERIFY(list.contains("F1"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::StartAndHelpTest)
#include "start_and_help_test.moc"
