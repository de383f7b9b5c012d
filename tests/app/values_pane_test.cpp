// The "Values" pane tab in the real window: the Flags and Specials tabs show it, its field takes
// decimal or 0x hex and refuses other text, keys without Ctrl typed into it stay in it (no mode
// switch, no toggle, no erase), its list holds the settings' names in their colours and choosing
// one makes its value current, and the field follows a value set elsewhere.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "values_page.h"

namespace qnm::test {

class ValuesPaneTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

    std::string Ini(const std::string& text) {
        const std::string path = folder_->Path("quenmark.ini");
        WriteFile(path, Bytes(text.begin(), text.end()));
        return path;
    }
    static ValuesPage* Page(WindowRig& rig) { return rig.client()->Values(); }
    // Clicks the value field, which takes the keyboard.
    static void FocusField(WindowRig& rig) {
        QLineEdit* field = Page(rig)->Field();
        QTest::mouseClick(field, Qt::LeftButton);
        field->setFocus();
        QApplication::processEvents();
        QCOMPARE(FocusName(), QString("valueField"));
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void theValueTabsShowThePageInTheTilePanesPlace() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        QVERIFY(!Page(rig)->isVisible());
        QVERIFY(rig.Widget(Part::TilePane)->isVisible());
        for (int tab : {4, 5}) {
            rig.ClickTab(Part::PaneTabs, 0);
            rig.ClickTab(Part::MapTabs, 1);
            QApplication::processEvents();
            QVERIFY(!Page(rig)->isVisible());
            rig.ClickTab(Part::MapTabs, tab);
            QApplication::processEvents();
            QCOMPARE(rig.editor().state().paneTab, PaneTab::Values);
            QCOMPARE(rig.TabBar(Part::PaneTabs)->currentIndex(), 3);
            QVERIFY(Page(rig)->isVisible());
            QVERIFY(!rig.Widget(Part::TilePane)->isVisible());
            QCOMPARE(Page(rig)->geometry(), rig.Widget(Part::TilePane)->geometry());
        }
        // Back on "Tiles" the tile pane shows again.
        rig.ClickTab(Part::PaneTabs, 0);
        QApplication::processEvents();
        QVERIFY(!Page(rig)->isVisible());
        QVERIFY(rig.Widget(Part::TilePane)->isVisible());
        // "Values" chosen on its own, on any map tab.
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickTab(Part::PaneTabs, 3);
        QApplication::processEvents();
        QVERIFY(Page(rig)->isVisible());
    }

    // The four pane tabs fit the left column at its narrowest: none scrolls out of sight when
    // "Values" is chosen.
    void everyPaneTabStaysInSight() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        QTabBar* bar = rig.TabBar(Part::PaneTabs);
        QCOMPARE(bar->count(), 4);
        QCOMPARE(rig.editor().state().leftColumn, WindowLayout::kLeftColumn);
        for (int chosen : {3, 0, 2, 1, 3}) {
            rig.ClickTab(Part::PaneTabs, chosen);
            QApplication::processEvents();
            QCOMPARE(bar->currentIndex(), chosen);
            for (int i = 0; i < bar->count(); ++i)
                QVERIFY2(bar->tabRect(i).left() >= 0 && bar->tabRect(i).right() < bar->width(),
                         qPrintable(QString("tab %1 at %2..%3 of %4 with tab %5 chosen")
                                        .arg(i)
                                        .arg(bar->tabRect(i).left())
                                        .arg(bar->tabRect(i).right())
                                        .arg(bar->width())
                                        .arg(chosen)));
        }
    }

    // The window shows the value tabs as the core draws them, values and all.
    void theWindowShowsTheValueTabsAsTheCoreDrawsThem() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        Project& p = rig.editor().project;
        for (uint32_t x = 0; x < 6; ++x) {
            p.Cell(x, 0).fieldB = uint16_t(1 + x % 3);
            p.Cell(x, 1).flags = x;
            p.Cell(x, 2).specials = 0x100 + x;
        }
        for (int tab : {4, 5}) {
            rig.ClickTab(Part::MapTabs, tab);
            rig.editor().Zoom(2, std::nullopt);
            QApplication::processEvents();
            const QImage shown = rig.Widget(Part::MapView)->grab().toImage();
            const Surface want = MapViewPicture(rig.editor());
            QVERIFY(SameImage(shown, want));
            // Not the plain picture: a value's cell differs from the dimmed background.
            const int row = tab == 4 ? 1 : 2;
            QVERIFY(shown.pixel(5 * 16 + 1, row * 16 + 1) != shown.pixel(5 * 16 + 1, 3 * 16 + 1));
        }
    }

    void theFieldTakesDecimalOrHexAndRefusesOtherText() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        rig.ClickTab(Part::MapTabs, 4);
        QLineEdit* field = Page(rig)->Field();
        const struct {
            const char* typed;
            const char* shown;    // the field's text after the typing
            uint32_t value;       // the editing state's value after Enter
            const char* entered;  // the field's text after Enter
        } cases[] = {
            {"42", "42", 42, "42"},
            {"0x1f", "0x1f", 31, "0x1F"},
            {"0XFFFFFFFF", "0XFFFFFFFF", 0xFFFFFFFFu, "0xFFFFFFFF"},
            {"4294967295", "4294967295", 0xFFFFFFFFu, "4294967295"},
            {"4294967296", "429496729", 429496729, "429496729"},  // the last digit would pass 32 bits
            {"0x123456789", "0x12345678", 0x12345678, "0x12345678"},
            {"-5", "5", 5, "5"},                                   // no sign
            {"1g2", "12", 12, "12"},                               // no letters in decimal
            {"0xg", "0x", 12, "12"},                               // not a value yet: not applied
            {"abc", "", 12, "12"},
            {" 7 ", " 7 ", 7, "7"},
        };
        for (const auto& c : cases) {
            FocusField(rig);
            field->clear();
            TypeText(QString::fromLatin1(c.typed));
            QCOMPARE(field->text(), QString::fromLatin1(c.shown));
            PressKey(Qt::Key_Return);
            QCOMPARE(rig.editor().state().currentValue, c.value);
            QCOMPARE(field->text(), QString::fromLatin1(c.entered));
            // Enter gives the keyboard back to the map.
            QVERIFY(FocusName() != QString("valueField"));
        }
        // Leaving the field applies what it holds, as Enter does.
        FocusField(rig);
        field->clear();
        TypeText("77");
        rig.client()->setFocus();
        QApplication::processEvents();
        QCOMPARE(rig.editor().state().currentValue, 77u);
    }

    void plainKeysTypedIntoTheFieldStayInIt() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        Project& p = rig.editor().project;
        p.Cell(1, 1).flags = 9;
        rig.ClickTab(Part::MapTabs, 4);
        rig.ClickButton(Part::EditButton);
        const EditingState before = rig.editor().state();
        const bool consoleView = before.consoleView, grid = before.grid;
        QCOMPARE(before.mode, EditMode::Edit);
        // The same keys typed over the map act: "F" is Fill mode there.
        rig.client()->setFocus();
        PressKey(Qt::Key_F);
        QCOMPARE(rig.editor().state().mode, EditMode::Fill);
        rig.ClickButton(Part::EditButton);

        FocusField(rig);
        QLineEdit* field = Page(rig)->Field();
        field->clear();
        TypeText("5");
        for (int key : {Qt::Key_F, Qt::Key_C, Qt::Key_S, Qt::Key_G, Qt::Key_V, Qt::Key_H, Qt::Key_P, Qt::Key_Z,
                        Qt::Key_L, Qt::Key_O, Qt::Key_D, Qt::Key_Delete, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0})
            PressKey(key);
        // "0" typed last is a digit of the number; the rest changed nothing.
        QCOMPARE(field->text(), QString("50"));
        QCOMPARE(rig.editor().state().mode, EditMode::Edit);
        QCOMPARE(rig.editor().state().currentTile, before.currentTile);
        QCOMPARE(rig.editor().state().consoleView, consoleView);
        QCOMPARE(rig.editor().state().grid, grid);
        QCOMPARE(rig.editor().state().zoom, before.zoom);
        QCOMPARE(rig.editor().state().hFlip, before.hFlip);
        QCOMPARE(rig.editor().state().mapTab, MapTab::Flags);
        QCOMPARE(p.Cell(1, 1).flags, 9u);
        QCOMPARE(FocusName(), QString("valueField"));
        PressKey(Qt::Key_Return);
        QCOMPARE(rig.editor().state().currentValue, 50u);
        // Escape drops what was typed and gives the keyboard back to the map, where "F" acts again.
        FocusField(rig);
        TypeText("9");
        PressKey(Qt::Key_Escape);
        QCOMPARE(field->text(), QString("50"));
        QCOMPARE(rig.editor().state().currentValue, 50u);
        QVERIFY(FocusName() != QString("valueField"));
        PressKey(Qt::Key_F);
        QCOMPARE(rig.editor().state().mode, EditMode::Fill);
    }

    // A number typed and the map clicked at once (no Enter): the click paints the typed number.
    void aClickOnTheMapPaintsTheNumberJustTyped() {
        WindowRig rig;
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        rig.ClickTab(Part::MapTabs, 4);
        rig.ClickButton(Part::EditButton);
        FocusField(rig);
        Page(rig)->Field()->clear();
        TypeText("0x2A");
        rig.Click(rig.MapCell(2, 1));
        QApplication::processEvents();
        QCOMPARE(rig.editor().state().currentValue, 42u);
        QCOMPARE(rig.editor().project.Cell(2, 1).flags, 42u);
        QCOMPARE(Page(rig)->Field()->text(), QString("0x2A"));
        QVERIFY(FocusName() != QString("valueField"));
    }

    void theSettingsNamesAreAListThatSetsTheValue() {
        WindowRig rig(Ini("[Values]\n1=Solid,#ff0000\n0x10=Ladder,#00ff00\n3=Spike\nbad=line\n"));
        QVERIFY(OpenNewProject(*folder_, rig.window(), 6, 4, 4));
        rig.ClickTab(Part::MapTabs, 5);
        QApplication::processEvents();
        QListWidget* names = Page(rig)->Names();
        QCOMPARE(names->count(), 3);
        QVERIFY(names->item(0)->text().contains("Solid"));
        QVERIFY(names->item(1)->text().contains("Spike"));
        QVERIFY(names->item(2)->text().contains("Ladder"));
        // Each swatch in the colour the map shows the value in.
        QCOMPARE(names->item(0)->icon().pixmap(12, 12).toImage().pixel(5, 5), 0xFFFF0000u);
        QCOMPARE(names->item(1)->icon().pixmap(12, 12).toImage().pixel(5, 5), DerivedValueColour(3));
        QTest::mouseClick(names->viewport(), Qt::LeftButton, Qt::NoModifier, names->visualItemRect(names->item(2)).center());
        QCOMPARE(rig.editor().state().currentValue, 16u);
        QCOMPARE(Page(rig)->Field()->text(), QString("16"));
        QVERIFY(names->item(2)->isSelected());
        // A value set elsewhere (an Info pick) shows in the field and the list.
        rig.editor().SetValue(1);
        QApplication::processEvents();
        QCOMPARE(Page(rig)->Field()->text(), QString("1"));
        QVERIFY(names->item(0)->isSelected());
        QVERIFY(!names->item(2)->isSelected());
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::ValuesPaneTest)
#include "values_pane_test.moc"
