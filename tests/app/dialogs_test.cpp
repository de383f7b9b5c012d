// The dialogs in their designed forms, driven from the keyboard as a person would: typing,
// Tab, Enter and Escape; the grouping, tab order, default button, frame and size of each form;
// the file dialogs' filters and start folder.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "app_rig.h"
#include "document/dialogs/image_dialog.h"
#include "document/dialogs/map_info.h"
#include "document/dialogs/new_group_dialog.h"
#include "document/dialogs/new_map_dialog.h"
#include "document/dialogs/resize_map_dialog.h"
#include "export/export_dialog.h"
#include "fixtures.h"
#include "form_dialog.h"
#include "help_window.h"
#include "hyperlink_label.h"
#include "image_fixtures.h"
#include "platform/ids.h"
#include "platform/program_paths.h"
#include "png_file.h"
#include "settings/config_dialog.h"
#include "shell/about_box.h"
#include "shell/go_to_dialog.h"
#include "shell/shortcuts_dialog.h"

namespace qnm::test {

class DialogsTest : public QObject {
    Q_OBJECT

private:
    std::string Path(const std::string& name) const { return folder_->Path(name); }
    void Open(WindowRig& rig, unsigned width = 6, unsigned height = 4) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), width, height, 4));
    }
    static QString Name(int id) { return FormDialog::ObjectName(id); }
    template <class W>
    static W* Find(QWidget* dialog, int id) {
        return dialog->findChild<W*>(Name(id));
    }
    // Every dialog of the program, each built the way its command builds it.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Dialog>(Editor&)> make;
        std::vector<int> tabOrder;
    };
    static std::vector<Case> Cases() {
        return {
            {"New Map", [](Editor& e) { return std::make_unique<NewMapDialog>(e.newMap); },
             {kNewMapWidth, kNewMapHeight, kNewMapPath, kNewMapChoose, kDialogOk, kDialogCancel}},
            {"New Map from Image",
             [](Editor& e) { return std::make_unique<ImageDialog>(e.newMapFromImage.MakeDialog()); },
             {kImagePath, kImageChoose, kImagePathA, kImageChooseA, kImageDedupe, kImageLayer, kImageLine0, kImageLine1,
              kImageLine2, kImageLine3, kImageRepack, kDialogOk, kDialogCancel}},
            {"Add Tiles from Image", [](Editor& e) { return std::make_unique<ImageDialog>(e.addTiles.MakeDialog()); },
             // The cell fields are off until the picture is placed: Tab passes them by.
             {kImagePath, kImageChoose, kImageDedupe, kImagePlace, kImageLine0, kImageLine1, kImageLine2, kImageLine3,
              kImageRepack, kDialogOk, kDialogCancel}},
            {"Change size map", [](Editor& e) { return std::make_unique<ResizeMapDialog>(e.mapResize); },
             {kResizeNewWidth, kResizeNewHeight, kDialogOk, kDialogCancel}},
            {"Export options", [](Editor& e) { return std::make_unique<ExportDialog>(e.includeExport, e.port()); },
             {kExportFieldB, kExportFieldA, kExportSprites, kExportFlags, kExportSpecials, kDialogOk, kDialogCancel}},
            {"Configuration",
             [](Editor& e) { return std::make_unique<ConfigDialog>(e.settings.configuration, e.port()); },
             {kConfigFormat, kConfigGlobal, kConfigColor, kDialogOk, kDialogCancel}},
            {"About", [](Editor& e) { return std::make_unique<AboutBox>(e.port(), ManualPath()); }, {kDialogOk, kAboutSite}},
            {"Map Info", [](Editor& e) { return std::make_unique<MapInfoDialog>(e.project); }, {kDialogOk}},
            {"Go to Tile",
             [](Editor& e) { return std::make_unique<GoToDialog>("Tile", 4, 2, e.port(), [](int) {}); },
             {kGoToNumber, kDialogOk, kDialogCancel}},
            {"Keyboard Shortcuts", [](Editor&) { return std::make_unique<ShortcutsDialog>(); },
             {kShortcutsList, kDialogOk}},
            {"New Group",
             // Only looked at and cancelled here: OK never adds the group.
             [](Editor& e) { return std::make_unique<NewGroupDialog>(e.project, e.port(), [](int, int) {}); },
             {kNewGroupWidth, kNewGroupHeight, kDialogOk, kDialogCancel}},
        };
    }

    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    // Each form shows every control of its dialog, names no control the dialog lacks, and has
    // the frame, default button, tab order and size a dialog box should have.
    void everyFormIsCompleteAndBehavesAsADialogBox() {
        WindowRig rig;
        Open(rig);
        for (const Case& c : Cases()) {
            std::unique_ptr<Dialog> d = c.make(rig.editor());
            FormDialog form(*d, rig.port(), &rig.window());
            QVERIFY2(form.Unbound().empty(), c.what);
            for (QWidget* w : form.findChildren<QWidget*>()) {
                const QString name = w->objectName();
                if (!name.startsWith("control_")) continue;
                const int id = name.startsWith("control_n") ? -name.mid(9).toInt() : name.mid(8).toInt();
                QVERIFY2(d->Has(id), qPrintable(QString("%1: %2").arg(c.what, name)));
            }
            QCOMPARE(form.windowTitle(), QString::fromStdString(d->Caption()));
            const Qt::WindowFlags flags = form.windowFlags();
            QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint) && !(flags & Qt::WindowMaximizeButtonHint), c.what);
            QVERIFY2(flags & Qt::WindowCloseButtonHint, c.what);
            // Run it for real and look at it while it is open.
            bool checked = false;
            OnNextModal([&](QWidget* modal) {
                auto* ok = Find<QPushButton>(modal, kDialogOk);
                QVERIFY2(ok && ok->isDefault(), c.what);
                for (QPushButton* b : modal->findChildren<QPushButton*>())
                    if (b != ok) QVERIFY2(!b->isDefault() && !b->autoDefault(), c.what);
                QVERIFY2(modal->width() >= FormDialog::TitleWidth(modal->windowTitle()), c.what);
                // The size fits the content: nothing is squeezed below what it asks for.
                for (QWidget* w : modal->findChildren<QWidget*>())
                    if (w->isVisible() && w->minimumSizeHint().isValid())
                        QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
                for (QLineEdit* e : modal->findChildren<QLineEdit*>())
                    QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance("0000000"), qPrintable(e->objectName()));
                // Tab walks the controls in their order and comes back to the first.
                QCOMPARE(FocusName(), Name(c.tabOrder.front()));
                for (size_t i = 1; i <= c.tabOrder.size(); ++i) {
                    PressKey(Qt::Key_Tab);
                    QCOMPARE(FocusName(), Name(c.tabOrder[i % c.tabOrder.size()]));
                }
                checked = true;
                PressKey(Qt::Key_Escape);
            });
            QCOMPARE(form.Run(), int(kDialogCancel));
            QVERIFY2(checked, c.what);
            QVERIFY(!form.isVisible());
        }
    }

    void newMapTakesATypedPathAndEnter() {
        WindowRig rig;
        WriteFile(Path("t.qnt"), QntFile(3));
        OnNextModal([&](QWidget*) {
            // The width field has the focus with its "32" selected: typing replaces it.
            QCOMPARE(FocusName(), Name(kNewMapWidth));
            TypeText("10");
            PressKey(Qt::Key_Tab);
            TypeText("7");
            PressKey(Qt::Key_Tab);
            TypeText(QString::fromStdString(Path("t.qnt")));
            PressKey(Qt::Key_Return);
        });
        QTest::keyClick(&rig.window(), Qt::Key_N, Qt::ControlModifier);
        const Project& p = rig.editor().project;
        QVERIFY(p.IsOpen());
        QCOMPARE(p.mapHeader().width, 10u);
        QCOMPARE(p.mapHeader().height, 7u);
        QCOMPARE(p.tileHeader.count, 3u);
        QCOMPARE(rig.window().windowTitle(), QString("QNM - <noname>"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // File > New Map from Image with the path typed, the duplicates and the layer chosen from
    // the keyboard, and Enter.
    void newMapFromImageTakesATypedPathAndTheChoices() {
        WindowRig rig;
        WriteFile(Path("level.png"), EncodeRgbaPng(16, 8, StrokePicture({"AH"}), PngKind::Rgb));
        QStringList dedupeItems;
        OnNextModal([&](QWidget* modal) {
            QCOMPARE(FocusName(), Name(kImagePath));
            TypeText(QString::fromStdString(Path("level.png")));
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Tab);
            QCOMPARE(FocusName(), Name(kImagePathA));  // no Field A picture: one layer
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Tab);
            QCOMPARE(FocusName(), Name(kImageDedupe));
            auto* dedupe = Find<QComboBox>(modal, kImageDedupe);
            for (int i = 0; i < dedupe->count(); ++i) dedupeItems << dedupe->itemText(i);
            QCOMPARE(dedupe->currentIndex(), 2);
            PressKey(Qt::Key_Up);  // exact: the mirrored tile is a tile of its own
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Down);  // Field A
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdNewMapFromImage)->trigger();
        QCOMPARE(dedupeItems.size(), 3);
        QCOMPARE(dedupeItems[2], QString("flips: store copies and mirror images once"));
        const Project& p = rig.editor().project;
        QVERIFY(p.IsOpen());
        QCOMPARE(p.mapHeader().width, 2u);
        QCOMPARE(p.tileHeader.count, 3u);
        QCOMPARE(p.mapData[1].fieldA, uint16_t(2));
        QCOMPARE(p.mapData[1].fieldB, uint16_t(0));
        QCOMPARE(rig.window().windowTitle(), QString("QNM - <noname> *"));
        QVERIFY(rig.window().Action(kCmdAddTilesFromImage)->isEnabled());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // Tools > Add Tiles from Image: Choose answers the file, OK appends its tiles.
    void addTilesFromImageAppendsTheChosenImage() {
        WindowRig rig;
        Open(rig);
        // Indexed, with the project's own colours in entries 0-3 (its tiles use every entry
        // of the four lines, so a truecolour image would find none free).
        PngRecipe sheet;
        sheet.kind = PngKind::Indexed;
        const auto palette = TestPalette();
        for (size_t e = 0; e < 4; ++e) sheet.plte.push_back({palette[e * 3], palette[e * 3 + 1], palette[e * 3 + 2]});
        for (uint16_t i = 0; i < 64; ++i) sheet.samples.push_back(uint16_t(i % 9 == 1 ? 3 : i % 4));
        WriteFile(Path("more.png"), EncodePng(sheet));
        rig.port().openAnswers.push_back(Path("more.png"));
        OnNextModal([&](QWidget* modal) {
            QVERIFY(!Find<QComboBox>(modal, kImageLayer));
            QCOMPARE(Find<QComboBox>(modal, kImageDedupe)->currentIndex(), 0);
            Find<QPushButton>(modal, kImageChoose)->click();
            QCOMPARE(Find<QLineEdit>(modal, kImagePath)->text(), QString::fromStdString(Path("more.png")));
            Find<QPushButton>(modal, kDialogOk)->click();
        });
        rig.window().Action(kCmdAddTilesFromImage)->trigger();
        QCOMPARE(rig.port().fileRequests.back().title, std::string("Choose a PNG image..."));
        QCOMPARE(rig.editor().project.tileHeader.count, 5u);
        QCOMPARE(rig.editor().state().CurrentItem(), 4);
        QVERIFY(rig.window().windowTitle().endsWith(" *"));
    }

    // Add Tiles from Image with "Place on": choosing a layer opens the cell fields, and OK
    // paints the picture's cells there with the tiles added, one step that one undo takes back.
    void addTilesFromImagePlacesThePictureOnTheChosenLayer() {
        WindowRig rig;
        Open(rig);
        PngRecipe sheet;
        sheet.kind = PngKind::Indexed;
        const auto palette = TestPalette();
        for (size_t e = 0; e < 4; ++e) sheet.plte.push_back({palette[e * 3], palette[e * 3 + 1], palette[e * 3 + 2]});
        for (uint16_t i = 0; i < 64; ++i) sheet.samples.push_back(uint16_t(i % 9 == 1 ? 3 : i % 4));
        WriteFile(Path("more.png"), EncodePng(sheet));
        const uint16_t before = rig.editor().project.Cell(1, 2).fieldB;
        bool closedBefore = false, openAfter = false;
        OnNextModal([&](QWidget* modal) {
            Find<QLineEdit>(modal, kImagePath)->setText(QString::fromStdString(Path("more.png")));
            closedBefore = !Find<QLineEdit>(modal, kImagePlaceX)->isEnabled();
            Find<QComboBox>(modal, kImagePlace)->setCurrentIndex(1);  // Field B
            openAfter = Find<QLineEdit>(modal, kImagePlaceX)->isEnabled() &&
                        Find<QLineEdit>(modal, kImagePlaceY)->isEnabled();
            Find<QLineEdit>(modal, kImagePlaceX)->setText("1");
            Find<QLineEdit>(modal, kImagePlaceY)->setText("2");
            Find<QPushButton>(modal, kDialogOk)->click();
        });
        rig.window().Action(kCmdAddTilesFromImage)->trigger();
        QVERIFY(closedBefore);
        QVERIFY(openAfter);
        const Project& p = rig.editor().project;
        QCOMPARE(p.tileHeader.count, 5u);
        QCOMPARE(p.Cell(1, 2).fieldB, uint16_t(4));
        rig.window().Action(kCmdUndo)->trigger();
        QCOMPARE(p.tileHeader.count, 4u);
        QCOMPARE(p.Cell(1, 2).fieldB, before);
    }

    // The palette-line boxes of both image dialogs reach the import: all four ticked at first,
    // a truecolour picture packed only into the lines left ticked, an indexed picture whose
    // tile mixes lines refused until "Repack" is ticked, and no line ticked refused with the
    // dialog left open.
    void theImageDialogsPaletteLineBoxesReachTheImport() {
        WindowRig rig;
        // Two tiles of 15 colours each: two lines.
        WriteFile(Path("level.png"), EncodeRgbaPng(16, 8, PictureInLines(2, 1, 2), PngKind::Rgb));
        bool allTicked = false, repackOff = false, stayedOpen = false;
        OnNextModal([&](QWidget* modal) {
            allTicked = true;
            for (int l = 0; l < 4; ++l) allTicked = allTicked && Find<QCheckBox>(modal, kImageLine0 + l)->isChecked();
            repackOff = !Find<QCheckBox>(modal, kImageRepack)->isChecked();
            Find<QLineEdit>(modal, kImagePath)->setText(QString::fromStdString(Path("level.png")));
            for (int l = 0; l < 4; ++l) Find<QCheckBox>(modal, kImageLine0 + l)->click();
            Find<QPushButton>(modal, kDialogOk)->click();
            stayedOpen = modal->isVisible();
            // Lines 3 and 1 ticked back: the picture goes into those two.
            Find<QCheckBox>(modal, kImageLine3)->click();
            Find<QCheckBox>(modal, kImageLine1)->click();
            Find<QPushButton>(modal, kDialogOk)->click();
        });
        rig.window().Action(kCmdNewMapFromImage)->trigger();
        QVERIFY(allTicked);
        QVERIFY(repackOff);
        QVERIFY(stayedOpen);
        QCOMPARE(rig.port().messages, (std::vector<std::string>{"Tick at least one palette line for the image's colours"}));
        const Project& p = rig.editor().project;
        QVERIFY(p.IsOpen());
        QCOMPARE(p.tileHeader.count, 3u);
        std::set<int> lines;
        for (size_t i = 64; i < p.tileData.size(); ++i)
            if (p.tileData[i] & 15) lines.insert(p.tileData[i] >> 4);
        QCOMPARE(lines, (std::set<int>{1, 3}));

        // Add Tiles from Image: an indexed tile of lines 0 and 2, refused, then repacked into line 2.
        PngRecipe mixed;
        mixed.kind = PngKind::Indexed;
        for (int e = 0; e < 48; ++e) mixed.plte.push_back({uint8_t(e * 5), uint8_t(255 - e * 5), 0x80});
        for (uint16_t i = 0; i < 64; ++i) mixed.samples.push_back(uint16_t(i == 9 ? 33 : 1 + i % 3));
        WriteFile(Path("mixed.png"), EncodePng(mixed));
        rig.port().messages.clear();
        bool refusedOpen = false;
        OnNextModal([&](QWidget* modal) {
            Find<QLineEdit>(modal, kImagePath)->setText(QString::fromStdString(Path("mixed.png")));
            Find<QPushButton>(modal, kDialogOk)->click();
            refusedOpen = modal->isVisible();
            for (int l : {0, 1, 3}) Find<QCheckBox>(modal, kImageLine0 + l)->click();
            Find<QCheckBox>(modal, kImageRepack)->click();
            Find<QPushButton>(modal, kDialogOk)->click();
        });
        rig.window().Action(kCmdAddTilesFromImage)->trigger();
        QVERIFY(refusedOpen);
        QCOMPARE(rig.port().messages,
                 (std::vector<std::string>{Path("mixed.png") + "\nThe tile at 0, 0 uses palette lines 0 and 2"}));
        QCOMPARE(p.tileHeader.count, 4u);
        for (size_t i = 3 * 64; i < 4 * 64; ++i)
            if (p.tileData[i] & 15) QCOMPARE(p.tileData[i] >> 4, 2);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void newMapRefusesLettersKeepsItselfOpenAndEscapeCancels() {
        WindowRig rig;
        QString afterLetters, afterBackspace;
        bool stayedOpen = false;
        OnNextModal([&](QWidget* modal) {
            TypeText("ab");
            afterLetters = Find<QLineEdit>(modal, kNewMapWidth)->text();
            PressKey(Qt::Key_Backspace);
            afterBackspace = Find<QLineEdit>(modal, kNewMapWidth)->text();
            // An empty width is refused with a message and the dialog stays.
            PressKey(Qt::Key_Return);
            stayedOpen = modal->isVisible();
            PressKey(Qt::Key_Escape);
        });
        QTest::keyClick(&rig.window(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(afterLetters, QString("32"));
        QCOMPARE(afterBackspace, QString(""));
        QVERIFY(stayedOpen);
        QCOMPARE(rig.port().messages, (std::vector<std::string>{"Minimum HSize : 1"}));
        QVERIFY(!rig.editor().project.IsOpen());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void newMapChooseFillsThePathField() {
        WindowRig rig;
        rig.port().openAnswers.push_back(Path("chosen.tle"));
        QString path;
        OnNextModal([&](QWidget* modal) {
            for (int i = 0; i < 3; ++i) PressKey(Qt::Key_Tab);
            QCOMPARE(FocusName(), Name(kNewMapChoose));
            PressKey(Qt::Key_Space);
            path = Find<QLineEdit>(modal, kNewMapPath)->text();
            PressKey(Qt::Key_Escape);
        });
        QTest::keyClick(&rig.window(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(path, QString::fromStdString(Path("chosen.tle")));
        QCOMPARE(rig.port().fileRequests.size(), size_t(1));
        QCOMPARE(rig.port().fileRequests[0].title, std::string("Import a tile..."));
    }

    void resizeTakesTypedSizesAndEnter() {
        WindowRig rig;
        Open(rig, 6, 4);
        QString oldWidth;
        OnNextModal([&](QWidget* modal) {
            oldWidth = Find<QLabel>(modal, kResizeOldWidth)->text();
            TypeText("20");
            PressKey(Qt::Key_Tab);
            TypeText("9");
            PressKey(Qt::Key_Enter);
        });
        rig.window().Action(kCmdResizeMap)->trigger();
        QCOMPARE(oldWidth, QString("6"));
        QCOMPARE(rig.editor().project.mapHeader().width, 20u);
        QCOMPARE(rig.editor().project.mapHeader().height, 9u);
    }

    void exportOptionsGroupsItsBoxesAndTakesSpaceAndEnter() {
        WindowRig rig;
        Open(rig);
        QStringList layers, specials;
        OnNextModal([&](QWidget* modal) {
            for (QCheckBox* b : Find<QGroupBox>(modal, -1)->findChildren<QCheckBox*>()) layers << b->text();
            for (QCheckBox* b : Find<QGroupBox>(modal, -2)->findChildren<QCheckBox*>()) specials << b->text();
            QCOMPARE(Find<QGroupBox>(modal, -1)->title(), QString("Export Layers"));
            QCOMPARE(Find<QGroupBox>(modal, -2)->title(), QString("Export Specials"));
            QVERIFY(Find<QCheckBox>(modal, kExportProperties)->isChecked());
            QVERIFY(!Find<QCheckBox>(modal, kExportProperties)->isEnabled());
            // Field B has the focus: Space ticks it, Tab Tab Space ticks Sprites.
            PressKey(Qt::Key_Space);
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Tab);
            PressKey(Qt::Key_Space);
            PressKey(Qt::Key_Return);
        });
        QTest::keyClick(&rig.window(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(layers, (QStringList{"Field B", "Field A", "Sprites", "Properties"}));
        QCOMPARE(specials, (QStringList{"Flags", "Specials"}));
        const auto& options = rig.editor().includeExport.chosenLayers;
        QCOMPARE(options[0], 1);
        QCOMPARE(options[1], 0);
        QCOMPARE(options[2], 1);
        // OK went on to ask for the file name.
        QCOMPARE(rig.port().fileRequests.back().title, std::string("Export MAP as..."));
    }

    void configurationTakesEnterAndEscapeKeepsTheRecord() {
        WindowRig rig;
        bool globalWhileC = true;
        OnNextModal([&](QWidget* modal) {
            // The format list has the focus; Down twice chooses "Pure C", which has no global option.
            PressKey(Qt::Key_Down);
            PressKey(Qt::Key_Down);
            globalWhileC = Find<QCheckBox>(modal, kConfigGlobal)->isEnabled();
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdConfiguration)->trigger();
        QVERIFY(!globalWhileC);
        QCOMPARE(int(rig.editor().settings.configuration.format), int(kFormatC));
        OnNextModal([&](QWidget*) {
            PressKey(Qt::Key_Up);
            PressKey(Qt::Key_Escape);
        });
        rig.window().Action(kCmdConfiguration)->trigger();
        QCOMPARE(int(rig.editor().settings.configuration.format), int(kFormatC));
    }

    void newGroupTakesTypedSizesAndMapInfoClosesWithEscape() {
        WindowRig rig;
        Open(rig, 6, 4);
        rig.ClickTab(Part::PaneTabs, 2);
        OnNextModal([&](QWidget*) {
            TypeText("3");
            PressKey(Qt::Key_Tab);
            TypeText("2");
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdAddGroup)->trigger();
        QCOMPARE(rig.editor().project.groupHeader.count, 1u);
        QCOMPARE(int(rig.editor().project.groupData[0].width), 3);
        QCOMPARE(int(rig.editor().project.groupData[0].height), 2);
        QString tiles;
        OnNextModal([&](QWidget* modal) {
            tiles = Find<QLabel>(modal, kInfoTiles)->text();
            PressKey(Qt::Key_Escape);
        });
        rig.window().Action(kCmdMapInfo)->trigger();
        QCOMPARE(tiles, QString("4 tiles of 8x8"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void aboutLinkIsReachedAndFollowedFromTheKeyboard() {
        WindowRig rig;
        bool hot = false, okFirst = false;
        OnNextModal([&](QWidget* modal) {
            auto* link = dynamic_cast<HyperlinkLabel*>(Find<QLabel>(modal, kAboutSite));
            QVERIFY(link);
            okFirst = FocusName() == Name(kDialogOk);
            PressKey(Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(link));
            hot = link->Hot();
            // Enter on the link follows it: the box closes and the manual opens.
            PressKey(Qt::Key_Return);
        });
        rig.window().Action(kCmdAbout)->trigger();
        QVERIFY(okFirst);
        QVERIFY(hot);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(rig.port().Help() && rig.port().Help()->isVisible());
        // Enter on OK only closes the box.
        rig.port().Help()->close();
        OnNextModal([&](QWidget*) { PressKey(Qt::Key_Return); });
        rig.window().Action(kCmdAbout)->trigger();
        QVERIFY(!rig.port().Help()->isVisible());
    }

    // The filters read "Korvel tile (*.tle)", and the dialog opens in the project's folder,
    // or, with no project file yet, in the folder last chosen.
    void fileDialogsShowEachFilterOnceAndStartInTheProjectFolder() {
        WindowRig rig;
        std::filesystem::create_directories(Path("art"));
        rig.port().openAnswers.push_back(Path("art/forest.tle"));
        rig.editor().newMap.ChooseTileFile();
        rig.port().realFileDialogs = true;
        QStringList filters;
        QString folder;
        // Reads what the next file dialog shows and cancels it.
        auto look = [&] {
            OnNextModal([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                filters = dialog->nameFilters();
                folder = dialog->directory().absolutePath();
                dialog->reject();
            });
        };
        look();
        QVERIFY(!rig.editor().newMap.ChooseTileFile());
        QCOMPARE(filters, (QStringList{"Korvel tile (*.tle)", "Quenmark tile (*.qnt)"}));
        QCOMPARE(folder, QString::fromStdString(Path("art")));
        // An open project's folder wins over the last one.
        rig.port().realFileDialogs = false;
        std::filesystem::create_directories(Path("level"));
        const std::string map = MakeProject(Path("level/one"), 4, 3, 2);
        QVERIFY(rig.window().OpenProject(map));
        rig.port().realFileDialogs = true;
        look();
        rig.window().Action(kCmdExportTilesBitmap)->trigger();
        QCOMPARE(filters, (QStringList{"Bitmap file (*.bmp)", "PNG file (*.png)"}));
        QCOMPARE(folder, QString::fromStdString(Path("level")));
        // A description whose patterns differ from the filter's only in case shows them once.
        look();
        rig.window().Action(kCmdImportKorvel)->trigger();
        QCOMPARE(filters, (QStringList{"Korvel Map (*.MAP)"}));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::DialogsTest)
#include "dialogs_test.moc"
