// Work is never lost by a key: the question before unsaved changes go has the buttons Save,
// Don't Save and Cancel with Cancel the default, Save saves before going on and a save that
// fails stops it; Ctrl+S on a project without files asks for its name.

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "fixtures.h"
#include "platform/ids.h"

namespace qnm::test {

class SaveQuestionTest : public QObject {
    Q_OBJECT

private:
    std::string Path(const std::string& name) const { return folder_->Path(name); }
    // The project "proj" open in the rig with tile 2 painted on Field B at cell (0, 0), so it
    // holds unsaved work; the question is asked in the real message box.
    void OpenWithUnsavedWork(WindowRig& rig) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        rig.Click(rig.MapCell(0, 0));
        QCOMPARE(int(rig.editor().project.Cell(0, 0).fieldB), 2);
        QVERIFY(rig.editor().project.modified.IsModified());
        rig.port().realMessageBoxes = true;
    }
    // The byte of cell (0, 0)'s Field B tile in the saved map file.
    uint8_t SavedCell() const { return ReadFile(Path("proj.qnm"))[20]; }
    static QPushButton* Button(QWidget* box, const QString& text) {
        for (QPushButton* b : box->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }

    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    // Enter and Escape in the question keep the window, the project and its work.
    void enterOrEscapeKeepsEverything() {
        WindowRig rig;
        OpenWithUnsavedWork(rig);
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
            QStringList buttons;
            QString caption, text, byDefault;
            OnNextModal([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                caption = box->windowTitle();
                text = box->text();
                for (QAbstractButton* b : box->buttons()) buttons << b->text();
                if (box->defaultButton()) byDefault = box->defaultButton()->text();
                QTest::keyClick(box, Qt::Key(key));
            });
            QTest::keyClick(&rig.window(), Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(caption, QString("Warning"));
            QCOMPARE(text, QString("Close current map and lose changes ?"));
            buttons.sort();
            QCOMPARE(buttons, (QStringList{"Cancel", "Don't Save", "Save"}));
            QCOMPARE(byDefault, QString("Cancel"));
            QVERIFY(rig.window().isVisible());
            QVERIFY(!rig.editor().ExitRequested());
            QCOMPARE(int(rig.editor().project.Cell(0, 0).fieldB), 2);
            QVERIFY(rig.editor().project.modified.IsModified());
            QCOMPARE(int(SavedCell()), 0);
        }
    }

    // Save writes the project to its files, then the window closes.
    void saveSavesThenTheWindowCloses() {
        WindowRig rig;
        OpenWithUnsavedWork(rig);
        OnNextModal([&](QWidget* modal) {
            QPushButton* save = Button(modal, "Save");
            QVERIFY(save);
            QTest::mouseClick(save, Qt::LeftButton);
        });
        QTest::keyClick(&rig.window(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(int(SavedCell()), 2);
        QVERIFY(!rig.window().isVisible());
    }

    // Don't Save lets the work go: the window closes and the files stay as they were.
    void dontSaveLosesTheWork() {
        WindowRig rig;
        OpenWithUnsavedWork(rig);
        OnNextModal([&](QWidget* modal) {
            QPushButton* discard = Button(modal, "Don't Save");
            QVERIFY(discard);
            QTest::mouseClick(discard, Qt::LeftButton);
        });
        QVERIFY(rig.window().close());
        QVERIFY(!rig.window().isVisible());
        QCOMPARE(int(SavedCell()), 0);
    }

    // A project without files saves through Save As; a save that fails (a folder that does not
    // exist) stops Load, and the project stays with its work; a name that can be written saves
    // it and the load goes on.
    void aFailingSaveStopsTheLoad() {
        const std::string other = MakeProject(Path("other"), 3, 2, 2);
        WindowRig rig;
        WriteFile(Path("t.qnt"), QntFile(3));
        QVERIFY(rig.editor().newMap.CreateMap(5, 4, Path("t.qnt")));
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        rig.Click(rig.MapCell(1, 1));
        rig.port().realMessageBoxes = true;
        for (const std::string& name : {Path("missing/folder/map.qnm"), Path("first.qnm")}) {
            rig.port().openAnswers.push_back(other);
            rig.port().saveAnswers.push_back(name);
            rig.port().messages.clear();
            OnNextModal([&](QWidget* modal) { QTest::mouseClick(Button(modal, "Save"), Qt::LeftButton); });
            QTest::keyClick(&rig.window(), Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(rig.port().fileRequests.back().initialPath, std::string("map.qnm"));
            if (name == Path("first.qnm")) break;
            // The failed save said why; the project and its work stay, without a name.
            QCOMPARE(rig.port().messages.size(), size_t(2));
            QVERIFY(rig.port().messages[1].rfind("Can't create map file", 0) == 0);
            QCOMPARE(rig.editor().project.mapHeader().width, 5u);
            QCOMPARE(int(rig.editor().project.Cell(1, 1).fieldB), 2);
            QVERIFY(rig.editor().project.modified.IsModified());
            QVERIFY(!rig.editor().project.hasFiles);
        }
        // The first save failed: the load stopped; the second saved and the load went on.
        QCOMPARE(int(ReadFile(Path("first.qnm"))[20 + (1 + 5) * 16]), 2);
        QCOMPARE(rig.editor().project.mapHeader().width, 3u);
        QVERIFY(!rig.editor().project.modified.IsModified());
        QCOMPARE(rig.window().windowTitle(), QString("QNM - other"));
    }

    // Ctrl+S on a project that has no files yet asks for a name, proposing "map.qnm", and
    // saves there; from then on Ctrl+S saves without asking.
    void ctrlSOnAnUnnamedProjectOpensSaveAs() {
        WindowRig rig;
        QTest::keyClick(&rig.window(), Qt::Key_S, Qt::ControlModifier);  // no project: greyed
        QVERIFY(rig.port().fileRequests.empty());
        WriteFile(Path("t.qnt"), QntFile(3));
        QVERIFY(rig.editor().newMap.CreateMap(4, 3, Path("t.qnt")));
        QVERIFY(rig.window().Action(kCmdSave)->isEnabled());
        rig.port().saveAnswers.push_back(Path("saved.qnm"));
        QTest::keyClick(&rig.window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rig.port().fileRequests.size(), size_t(1));
        QCOMPARE(rig.port().fileRequests[0].title, std::string("Save as..."));
        QCOMPARE(rig.port().fileRequests[0].initialPath, std::string("map.qnm"));
        QVERIFY(FileExists(Path("saved.qnm")));
        QCOMPARE(rig.window().windowTitle(), QString("QNM - saved"));
        QTest::keyClick(&rig.window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rig.port().fileRequests.size(), size_t(1));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::SaveQuestionTest)
#include "save_question_test.moc"
