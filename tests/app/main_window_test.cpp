// The main window driven as a person would: clicks on the map, the tile pane, the tab strips,
// the scroll bars and the buttons; keys; the About box; the window's size; shutting down.

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "view_pixels.h"
#include "app_rig.h"
#include "client_area.h"
#include "fixtures.h"
#include "form_dialog.h"
#include "help_window.h"
#include "hyperlink_label.h"
#include "platform/ids.h"
#include "platform/program_paths.h"
#include "prop_popup.h"
#include "shell/about_box.h"
#include "tilepane/prop_tile.h"

namespace qnm::test {

// Feeds a real window simulated clicks, drags, keys and menu commands, then compares what the
// widgets show with what the editor core holds. Each test builds its own WindowRig and usually
// opens a small project from folder_, which is made afresh for every test. Painting tests first go
// through PrepareToPaint, since a click on the map writes a cell once the tab, the mode and the
// tile are set. Picture tests grab a widget and compare it with the surface the core drew, or with
// colours worked out by TileColourAt. Tests of modal boxes queue a timer before the command that
// opens the box, because that command does not return until the box is closed.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Opens a fresh project of width x height cells over four tiles in the rig's window.
    void Open(WindowRig& rig, unsigned width = 6, unsigned height = 4) {
        // A failed QVERIFY returns from this helper and not from the test that called it, so the
        // test would go on without a project. The first failure in the log is the one to read.
        QVERIFY(OpenNewProject(*folder_, rig.window(), width, height, 4));
    }
    // The map on tab "Field B", tile 2 current, mode "Edit".
    void PrepareToPaint(WindowRig& rig) {
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        // Confirms that the clicks took effect, so that a wrong cell later points at the painting.
        // Tile 2 is used because untouched cells hold 0, which makes a painted cell easy to tell
        // apart.
        QCOMPARE(rig.editor().state().CurrentItem(), 2);
        QCOMPARE(int(rig.editor().state().mode), int(EditMode::Edit));
    }
    // The left button pressed on map cell (first, row) and moved, held, to (last, row).
    static void PressAndMove(WindowRig& rig, int row, int first, int last) {
        // The button stays down on return: the caller must send the release. That lets a test act
        // in the middle of a drag, as the undo test does.
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(first, row));
        // The press already covers the first column, so the moves start one further on. With first
        // 0 and last 3 there are three moves, to columns 1, 2 and 3.
        for (int column = first + 1; column <= last; ++column) {
            rig.Move(rig.MapCell(column, row), Qt::LeftButton);
        }
    }

    std::string Path(const std::string& name) const { return folder_->Path(name); }

    // Qt Test calls init before each test and cleanup after it. A rig is local to its test, so it
    // is gone before the folder object is.
    std::unique_ptr<TestFolder> folder_;

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    // No project is opened here, so these are the texts and states of an empty window. In a menu
    // Qt shows the part of a text after the tab in the shortcut column.
    void menusStartInTheirFirstState() {
        WindowRig rig;
        QCOMPARE(rig.window().Action(kCmdNew)->text(), QString("&New\tCTRL+N"));
        QCOMPARE(rig.window().Action(kCmdSaveAs)->text(), QString("Save &As...\tCTRL+A"));
        QCOMPARE(rig.window().Action(kCmdExportMapBitmap)->text(), QString("Export current field(s) Bitmap"));
        QCOMPARE(rig.window().Action(kCmdZoom)->text(), QString("&Zoom x2\tZ"));
        QCOMPARE(rig.window().Action(kCmdAbout)->text(), QString("&About..."));
        // These commands are grey while there is no project. The id goes into the failure message
        // because the loop would otherwise not tell which command failed.
        for (int id : {kCmdSave, kCmdSaveAs, kCmdExportBinary, kCmdTestRom, kCmdEditGroup, kCmdDeleteGroup,
                       kCmdExportGroupBitmap})
            QVERIFY2(!rig.window().Action(id)->isEnabled(), qPrintable(QString::number(id)));
        for (int id : {kCmdNew, kCmdLoad, kCmdImportKorvel, kCmdExit, kCmdConfiguration, kCmdHelp, kCmdAbout})
            QVERIFY(rig.window().Action(id)->isEnabled());
        const QList<QAction*> bar = rig.window().menuBar()->actions();
        // The kMenu constants serve as positions in this list, so the count is checked before
        // anything is indexed. Whoever reorders the menus must keep the constants in step.
        QCOMPARE(bar.size(), 5);
        QCOMPARE(bar[kMenuEdit]->text(), QString("&Edit"));
        QVERIFY(bar[kMenuEdit]->isEnabled());
        QCOMPARE(bar[kMenuTools]->text(), QString("&Tools"));
        QVERIFY(!bar[kMenuTools]->isEnabled());
        QVERIFY(bar[kMenuOptions]->isEnabled());
        // Priority sits with the flips it goes with, Show Priority with the grid.
        QStringList options;
        // A separator has an empty text, so the two empty strings in the expected list pin down
        // where the groups of the menu divide.
        for (QAction* a : bar[kMenuOptions]->menu()->actions()) options << a->text();
        QCOMPARE(options, (QStringList{"Configuration...", "", "&Vertical Flip\tV", "&Horizontal Flip\tH",
                                       "&Priority\tP", "", "Show &grid\tG", "Show Pri&ority", "Show Other &Layers\tL",
                                       "&Zoom x2\tZ",
                                       "Overvie&w\tO", "&Console View\tC", "Screen Frame"}));
        QVERIFY(rig.window().Action(kCmdConsoleView)->isCheckable());
        QVERIFY(!rig.window().Action(kCmdConsoleView)->isChecked());
        QVERIFY(rig.window().Action(kCmdOverview)->isCheckable());
        QVERIFY(!rig.window().Action(kCmdOverview)->isChecked());
        QVERIFY(rig.window().Action(kCmdPriority)->isCheckable());
        QVERIFY(rig.window().Action(kCmdShowPriority)->isCheckable());
        for (Part part : {Part::InfoButton, Part::EditButton, Part::DeleteButton}) {
            auto* button = qobject_cast<QPushButton*>(rig.client()->Widget(part));
            QVERIFY(!button->isEnabled());
            QVERIFY(!button->icon().isNull());
            // Without a focus policy a click on a button cannot take the keyboard away from the
            // client area. The test of the tab clicks relies on this.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        QCOMPARE(rig.window().windowTitle(), QString("QNM"));
        QVERIFY(!rig.window().windowIcon().isNull());
        // The template's client size, cut down to what the screen leaves.
        const QSize client = rig.window().InitialClientSize();
        QCOMPARE(rig.client()->size(), client);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The width is the smaller of the wanted one and the screen less 48. With 800 pixels
        // available it can be at most 752, whatever the wanted width is.
        QCOMPARE(client.width(), std::min(int(MainWindow::kInitialWidth), screen.width() - 48));
        QVERIFY(client.height() <= MainWindow::kInitialHeight);
        // The client size leaves out the borders and the title bar, so the frame is measured
        // separately to make sure that the whole window fits the screen.
        QVERIFY(rig.window().frameGeometry().width() <= screen.width());
        QVERIFY(rig.window().frameGeometry().height() <= screen.height());
    }

    void openingAProjectShowsIt() {
        WindowRig rig;
        Open(rig);
        // A title without a trailing star means there is no unsaved work. The tests of closing and
        // undo watch for that star.
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj"));
        QVERIFY(rig.window().Action(kCmdSave)->isEnabled());
        QVERIFY(rig.window().menuBar()->actions()[kMenuTools]->isEnabled());
        QCOMPARE(rig.TabBar(Part::PaneTabs)->currentIndex(), 0);
        QCOMPARE(rig.TabBar(Part::PaneTabs)->tabText(2), QString("Groups"));
        QCOMPARE(rig.TabBar(Part::MapTabs)->tabText(0), QString("Field A/Field B/Sprites"));
        // The value tabs follow "Sprites", and the pane's "Values" follows "Groups".
        QCOMPARE(rig.TabBar(Part::MapTabs)->count(), 6);
        QCOMPARE(rig.TabBar(Part::MapTabs)->tabText(3), QString("Sprites"));
        QCOMPARE(rig.TabBar(Part::MapTabs)->tabText(4), QString("Flags"));
        QCOMPARE(rig.TabBar(Part::MapTabs)->tabText(5), QString("Specials"));
        QCOMPARE(rig.TabBar(Part::PaneTabs)->count(), 4);
        QCOMPARE(rig.TabBar(Part::PaneTabs)->tabText(3), QString("Values"));
        // A fresh project starts in the information mode, with the popup already open on the first
        // tile. PrepareToPaint therefore has to switch to editing.
        QVERIFY(qobject_cast<QPushButton*>(rig.client()->Widget(Part::InfoButton))->isChecked());
        QVERIFY(rig.client()->Popup()->isVisible());
        QCOMPARE(rig.client()->Popup()->label()->text(), QString("Tile n°0"));
    }

    void clickOnMapPutsTheCurrentTile() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        rig.Click(rig.MapCell(1, 1));
        const Project& p = rig.editor().project;
        QCOMPARE(int(p.Cell(1, 1).fieldB), 2);
        // The neighbours and the other field of the same cell must keep 0: one click writes one
        // field of one cell.
        QCOMPARE(int(p.Cell(0, 0).fieldB), 0);
        QCOMPARE(int(p.Cell(2, 1).fieldB), 0);
        QCOMPARE(int(p.Cell(1, 1).fieldA), 0);
        // The view shows what the core drew after the edit.
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(shown, MapViewPicture(rig.editor())));
    }

    void dragPaintsEveryCellItPasses() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        PressAndMove(rig, 2, 0, 3);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(3, 2));
        const Project& p = rig.editor().project;
        // Columns 0 to 3 were passed. Column 4, one beyond the release, and a cell in another row
        // must still hold 0.
        for (int column = 0; column < 4; ++column) QCOMPARE(int(p.Cell(uint32_t(column), 2).fieldB), 2);
        QCOMPARE(int(p.Cell(4, 2).fieldB), 0);
        QCOMPARE(int(p.Cell(1, 1).fieldB), 0);
    }

    void aFastDragAcrossFortyCellsPaintsAllForty() {
        WindowRig rig;
        // The map is wider than the drag, so that column 40 exists and can show that painting
        // stops where the mouse did.
        Open(rig, 50, 10);
        PrepareToPaint(rig);
        // Undo is grey at the start, so the step named in the menu at the end can only have come
        // from this drag.
        QCOMPARE(rig.window().Action(kCmdUndo)->isEnabled(), false);
        // One move event from the first cell to the fortieth, as a fast hand sends it.
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(0, 3));
        rig.Move(rig.MapCell(39, 3), Qt::LeftButton);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(39, 3));
        const Project& p = rig.editor().project;
        // The mouse reported just columns 0 and 39. The 38 cells between them have to be filled in
        // by the editor, working from the last position to the new one.
        for (int column = 0; column < 40; ++column) QCOMPARE(int(p.Cell(uint32_t(column), 3).fieldB), 2);
        QCOMPARE(int(p.Cell(40, 3).fieldB), 0);
        QCOMPARE(int(p.Cell(20, 2).fieldB), 0);
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(shown, MapViewPicture(rig.editor())));
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), QString("&Undo Paint\tCtrl+Z"));
    }

    void secondPressOfADoubleClickEditsNothing() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        // Qt delivers the second press of a double click as an event type of its own. It is sent
        // here without a first press, so that an edit could come from nothing else.
        QMouseEvent twice(QEvent::MouseButtonDblClick, rig.MapCell(2, 2), rig.client()->mapToGlobal(rig.MapCell(2, 2)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(rig.client(), &twice);
        QCOMPARE(int(rig.editor().project.Cell(2, 2).fieldB), 0);
        // An ordinary click on the same cell does paint. This shows that the 0 above was not just
        // the result of a setup that cannot paint.
        rig.Click(rig.MapCell(2, 2));
        QCOMPARE(int(rig.editor().project.Cell(2, 2).fieldB), 2);
    }

    void ctrlClickPicksTheTileFromTheMap() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        // Puts tile 2 on the map and then makes tile 1 current, so that the pick has something to
        // change. Were tile 2 still current, a pick that did nothing would pass.
        rig.Click(rig.MapCell(3, 0));
        rig.Click(rig.PaneCell(1));
        QCOMPARE(rig.editor().state().CurrentItem(), 1);
        rig.Click(rig.MapCell(3, 0), Qt::ControlModifier);
        QCOMPARE(rig.editor().state().CurrentItem(), 2);
        // Picking changed no cell.
        QCOMPARE(int(rig.editor().project.Cell(3, 0).fieldB), 2);
    }

    void tabClicksSwitchPanesAndKeepTheFocus() {
        WindowRig rig;
        Open(rig);
        rig.ClickTab(Part::PaneTabs, 1);
        QCOMPARE(int(rig.editor().state().paneTab), 1);
        // Which commands are enabled depends on the pane in front: with the sprite pane shown,
        // adding a sprite is possible and exporting the tiles is not.
        QVERIFY(rig.window().Action(kCmdAddSprite)->isEnabled());
        QVERIFY(!rig.window().Action(kCmdExportTilesBitmap)->isEnabled());
        QCOMPARE(rig.client()->Popup()->label()->text(), QString("Sprite n°0"));
        rig.ClickTab(Part::MapTabs, 2);
        // The core and the tab widget each keep an index of their own, so both are compared.
        // Either one could lag behind the other.
        QCOMPARE(rig.editor().MapTabIndex(), 2);
        QCOMPARE(rig.TabBar(Part::MapTabs)->currentIndex(), 2);
        rig.ClickButton(Part::DeleteButton);
        QCOMPARE(int(rig.editor().state().mode), int(EditMode::Delete));
        QVERIFY(qobject_cast<QPushButton*>(rig.client()->Widget(Part::DeleteButton))->isChecked());
        QVERIFY(!qobject_cast<QPushButton*>(rig.client()->Widget(Part::InfoButton))->isChecked());
        // Qt sends keys to the widget that has the focus. It must still be the client area after
        // clicks on two tab strips and a button.
        QCOMPARE(QApplication::focusWidget(), rig.client());
    }

    void bareLetterKeysToggleTheOptions() {
        WindowRig rig;
        // The two arrays run in parallel: the key at one position toggles the command at the same
        // position. A new pair also needs the loop's bound of 5 raised.
        const int keys[] = {Qt::Key_V, Qt::Key_H, Qt::Key_P, Qt::Key_G, Qt::Key_Z};
        const int ids[] = {kCmdVerticalFlip, kCmdHorizontalFlip, kCmdPriority, kCmdShowGrid, kCmdZoom};
        for (int i = 0; i < 5; ++i) {
            QVERIFY(!rig.window().Action(ids[i])->isChecked());
            QTest::keyClick(&rig.window(), Qt::Key(keys[i]));
            QVERIFY2(rig.window().Action(ids[i])->isChecked(), qPrintable(QString::number(ids[i])));
            // With Ctrl the letter is no accelerator.
            QTest::keyClick(&rig.window(), Qt::Key(keys[i]), Qt::ControlModifier);
            QVERIFY(rig.window().Action(ids[i])->isChecked());
            // A second bare press switches the option off again. This also leaves Zoom off after
            // the loop, so that the single Z further down turns it on.
            QTest::keyClick(&rig.window(), Qt::Key(keys[i]));
            QVERIFY(!rig.window().Action(ids[i])->isChecked());
        }
        // Zoom chosen before a project applies once one opens.
        QTest::keyClick(&rig.window(), Qt::Key_Z);
        Open(rig);
        QCOMPARE(int(rig.editor().state().SurfaceZoom()), 2);
    }

    void mapViewShowsTheVisibleWindowOfTheMap() {
        WindowRig rig;
        // The map has to be larger than the view in both directions, or the scroll bars would have
        // nothing to scroll.
        Open(rig, 200, 150);
        QScrollBar* v = rig.ScrollBar(Part::MapScrollV);
        QScrollBar* h = rig.ScrollBar(Part::MapScrollH);
        QVERIFY(v->isEnabled());
        QVERIFY(h->isEnabled());
        // A click on the bottom arrow and two on the right arrow scroll by cells.
        QTest::mouseClick(v, Qt::LeftButton, Qt::NoModifier, QPoint(v->width() / 2, v->height() - 3));
        QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, QPoint(h->width() - 3, h->height() / 2));
        QTest::mouseClick(h, Qt::LeftButton, Qt::NoModifier, QPoint(h->width() - 3, h->height() / 2));
        QCOMPARE(rig.editor().state().scroll.y, 1);
        QCOMPARE(rig.editor().state().scroll.x, 2);
        QCOMPARE(v->value(), 1);
        // Paint a cell so the picture is not uniform, then compare pixel for pixel.
        PrepareToPaint(rig);
        rig.Click(rig.MapCell(0, 0));
        // The view begins at map column 2 and row 1 now, so a click on its cell (0, 0) must write
        // map cell (0 + 2, 0 + 1). A click that ignored the scrolling would write (0, 0).
        QCOMPARE(int(rig.editor().project.Cell(2, 1).fieldB), 2);
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        const Rect view = rig.editor().layout[Part::MapView];
        QCOMPARE(shown.size(), QSize(view.Width(), view.Height()));
        QVERIFY(ShowsSurfaceAt(shown, MapViewPicture(rig.editor())));
        // The whole map drawn in one piece, from the scrolled cell on.
        QVERIFY(ShowsSurfaceAt(shown, WholePicture(rig.editor().mapView), 2 * 8, 1 * 8));
        // Pixel (4, 4) lies inside the tile just painted. For tile 2 the palette index is 2 * 16 +
        // 4 * 8 + 4 = 68, which gives the colour 0x44BBDC. The mask drops the alpha byte of the
        // grabbed image.
        QCOMPARE(shown.pixel(4, 4) & 0xFFFFFFu, TileColourAt(2, 4, 4));
    }

    void thumbDragsScrollTheMapButNotTheTilePane() {
        WindowRig rig;
        // Four tiles would fit into the pane at once, so this test makes its own set of 2000,
        // enough to give the pane's bar something to scroll.
        WriteFile(Path("many.qnt"), QntFile(2000));
        QVERIFY(rig.editor().newMap.CreateMap(200, 150, Path("many.qnt")));
        QScrollBar* h = rig.ScrollBar(Part::MapScrollH);
        // A position set while the slider is down counts as a drag of the thumb for Qt. Releasing
        // the slider ends the drag, as letting go of the mouse would.
        h->setSliderDown(true);
        h->setSliderPosition(10);
        h->setSliderDown(false);
        QCOMPARE(rig.editor().state().scroll.x, 10);
        QCOMPARE(h->value(), 10);
        // The tile pane moves a row per arrow click; its thumb moves nothing.
        QScrollBar* tiles = rig.ScrollBar(Part::PaneScroll);
        QVERIFY(tiles->isEnabled());
        const int zoom = rig.editor().state().paneZoom;
        // A tile takes 8 pixels times the zoom, and a column that does not fit whole is dropped by
        // the division. A pane 260 pixels wide at zoom 2 has 260 / 16 = 16 columns.
        const int columns = rig.editor().layout[Part::TilePane].Width() / (8 * zoom);
        QTest::mouseClick(tiles, Qt::LeftButton, Qt::NoModifier, QPoint(tiles->width() / 2, tiles->height() - 3));
        // The position of the pane is a tile number and not a row number, so one row down adds a
        // full row of tiles to it.
        QCOMPARE(rig.editor().state().paneFirst, columns);
        tiles->setSliderDown(true);
        tiles->setSliderPosition(5 * columns);
        tiles->setSliderDown(false);
        QCOMPARE(rig.editor().state().paneFirst, columns);
        // The drag asked for the sixth row. The bar has to jump back to the pane's real position,
        // or the thumb and the pane would disagree.
        QCOMPARE(tiles->value(), columns);
        // The pane now starts with the second row.
        const QImage shown = rig.client()->Widget(Part::TilePane)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(shown, rig.editor().tilePane.surface));
        // The first tile shown is now the one whose number equals the column count. Its pixel (4,
        // 4) is found at 4 times the zoom, since the pane enlarges the tiles.
        QCOMPARE(shown.pixel(4 * zoom, 4 * zoom) & 0xFFFFFFu, TileColourAt(columns, 4, 4));
    }

    void helpOpensTheManualInAWindowOfTheProgram() {
        WindowRig rig;
        // The help window does not exist until it is first asked for.
        QVERIFY(!rig.port().Help());
        rig.window().Action(kCmdHelp)->trigger();
        // No notice first, no outside viewer: the manual's first page in the program's window.
        QVERIFY(rig.port().messages.empty());
        HelpWindow* help = rig.port().Help();
        QVERIFY(help && help->isVisible());
        QVERIFY(help->isWindow());
        QCOMPARE(help->windowTitle(), QString("Quenmark manual"));
        QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(QString::fromStdString(ManualPath())));
        QCOMPARE(help->browser()->document()->firstBlock().text(), QString("Quenmark manual"));
        QCOMPARE(help->browser()->document()->firstBlock().blockFormat().headingLevel(), 1);
        // Escape puts it away; Help brings the same window back.
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        rig.window().Action(kCmdHelp)->trigger();
        // The pointer from the first opening is used again after Escape, so closing has to hide
        // the window and not delete it.
        QCOMPARE(rig.port().Help(), help);
        QVERIFY(help->isVisible());
    }

    void tilePaneShowsWhatTheCoreDrew() {
        WindowRig rig;
        Open(rig);
        rig.Click(rig.PaneCell(3));
        const QImage shown = rig.client()->Widget(Part::TilePane)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(shown, rig.editor().tilePane.surface));
        const QImage zoomed = rig.client()->Popup()->view()->grab().toImage();
        QVERIFY(ShowsSurfaceAt(zoomed, rig.editor().propTile.surface));
        // The popup draws each tile pixel as a block of 24 by 24. Point (26, 50) is two pixels
        // inside the block of tile pixel (1, 2), which for tile 3 has palette index 48 + 16 + 1 =
        // 65.
        QCOMPARE(zoomed.pixel(24 * 1 + 2, 24 * 2 + 2) & 0xFFFFFFu, TileColourAt(3, 1, 2));
    }

    void upDownArrowsAndKeypadStepThroughTiles() {
        WindowRig rig;
        Open(rig);
        QTest::mouseClick(rig.client()->Popup()->upArrow(), Qt::LeftButton);
        // The up arrow goes to the higher number, not to the tile above in the pane.
        QCOMPARE(rig.editor().state().CurrentItem(), 1);
        QCOMPARE(rig.client()->Popup()->label()->text(), QString("Tile n°1"));
        QTest::keyClick(&rig.window(), Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(rig.editor().state().CurrentItem(), 2);
        QTest::mouseClick(rig.client()->Popup()->downArrow(), Qt::LeftButton);
        QCOMPARE(rig.editor().state().CurrentItem(), 1);
        // The keypad wraps at the ends; the arrows don't.
        QTest::keyClick(&rig.window(), Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(&rig.window(), Qt::Key_Minus, Qt::KeypadModifier);
        // From tile 1 the first minus leads to 0 and the second wraps round to 3, the last of the
        // four tiles.
        QCOMPARE(rig.editor().state().CurrentItem(), 3);
        QTest::mouseClick(rig.client()->Popup()->upArrow(), Qt::LeftButton);
        QCOMPARE(rig.editor().state().CurrentItem(), 3);
    }

    void pipetteWhileCtrlIsHeldOverTheMap() {
        WindowRig rig;
        Open(rig);
        // A key event carries no position, and the pointer's shape depends on what lies under it.
        // The real pointer must therefore be over the map before Ctrl goes down.
        QCursor::setPos(rig.client()->mapToGlobal(rig.MapCell(1, 1)));
        QTest::keyPress(&rig.window(), Qt::Key_Control, Qt::ControlModifier);
        // The core decides on the shape and the widget turns it into a Qt cursor, so both ends are
        // checked. The hot spot matters because it is the point that picks.
        QCOMPARE(rig.editor().PointerShape(), Cursor::Pipette);
        QCOMPARE(rig.client()->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(rig.client()->cursor().hotSpot(), QPoint(0, 31));
        QTest::keyRelease(&rig.window(), Qt::Key_Control);
        QCOMPARE(rig.client()->cursor().shape(), Qt::ArrowCursor);
        // Leaving the client area for the menu bar or the frame brings the arrow back.
        QTest::keyPress(&rig.window(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(rig.client()->cursor().shape(), Qt::BitmapCursor);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.client(), &leave);
        // Ctrl is still held at this moment, so the arrow comes from the leave event and not from
        // a key release.
        QCOMPARE(rig.client()->cursor().shape(), Qt::ArrowCursor);
        QTest::keyRelease(&rig.window(), Qt::Key_Control);
        // Over the tile pane Ctrl shows no pipette.
        QCursor::setPos(rig.client()->mapToGlobal(rig.PaneCell(0)));
        QTest::keyPress(&rig.window(), Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(rig.client()->cursor().shape(), Qt::ArrowCursor);
        QTest::keyRelease(&rig.window(), Qt::Key_Control);
    }

    void contextMenusOnlyOverThePanes() {
        WindowRig rig;
        Open(rig);
        auto menuAt = [&](QPoint client, QContextMenuEvent::Reason reason = QContextMenuEvent::Mouse) {
            QContextMenuEvent event(reason, client, rig.client()->mapToGlobal(client));
            QApplication::sendEvent(rig.client(), &event);
        };
        menuAt(rig.MapCell(2, 2));
        menuAt(rig.PaneCell(0));
        const Rect buttons = rig.editor().layout[Part::InfoButton];
        // This point is just beside the Info button and over neither pane, so it must add no menu
        // to the list.
        menuAt(QPoint(buttons.right + 2, buttons.top + 2));
        menuAt(rig.MapCell(2, 2), QContextMenuEvent::Keyboard);
        // Four requests give two menus. The one from the keyboard opens none although its position
        // is over the map.
        QCOMPARE(rig.port().popups, (std::vector<std::string>{"MAP", "TILE"}));
    }

    void aboutBoxShowsVersionAndItsLinkOpensTheManual() {
        WindowRig rig;
        QString name, line, version;
        // The starting values are the opposite of what is expected, so the checks fail if the box
        // never appears and the timer's code returns early.
        bool blue = false, hotInside = false, hotOutside = true, hand = false;
        QString address;
        // trigger() further down blocks in the box's own event loop, and the timer fires inside
        // that loop. The values are collected here and compared after the box has closed, because
        // a failed check in here would leave the box open and the test hanging.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            name = box->findChild<QLabel*>(FormDialog::ObjectName(kAboutName))->text();
            line = box->findChild<QLabel*>(FormDialog::ObjectName(kAboutLine))->text();
            version = box->findChild<QLabel*>(FormDialog::ObjectName(kAboutVersion))->text();
            auto* link = box->findChild<HyperlinkLabel*>(FormDialog::ObjectName(kAboutSite));
            if (link) {
                blue = link->palette().color(QPalette::WindowText) == QColor(0, 0, 192);
                hand = link->cursor().shape() == Qt::PointingHandCursor;
                // The enter and leave events are sent by hand, so the result does not depend on
                // where the real pointer happens to be.
                QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), link->mapToGlobal(QPointF(1, 1)));
                QApplication::sendEvent(link, &enter);
                hotInside = link->Hot() && link->font().underline();
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(link, &leave);
                hotOutside = link->Hot();
                address = QString::fromStdString(link->Address());
                // Following the link closes the box and opens the manual.
                QTest::mouseClick(link, Qt::LeftButton);
            } else {
                // Without the link the box still has to be closed, or trigger() would never
                // return.
                QTest::mouseClick(box->findChild<QPushButton*>(FormDialog::ObjectName(kDialogOk)), Qt::LeftButton);
            }
        });
        rig.window().Action(kCmdAbout)->trigger();
        QCOMPARE(name, QString("Quenmark"));
        QVERIFY(!line.isEmpty());
        QCOMPARE(version, QString("0.3.1"));
        QVERIFY(blue);
        QVERIFY(hand);
        QVERIFY(hotInside);
        QVERIFY(!hotOutside);
        QCOMPARE(address, QString::fromStdString(ManualPath()));
        // The manual is shown by the program itself, so no address may have been passed on to be
        // opened outside.
        QVERIFY(rig.port().urls.empty());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        HelpWindow* help = rig.port().Help();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->browser()->source(), QUrl::fromLocalFile(address));
    }

    void mapInfoShowsThePaletteSwatches() {
        WindowRig rig;
        Open(rig);
        std::vector<unsigned> colours;
        QString size;
        // Runs inside the box's event loop, as in the test of the About box, and must end by
        // pressing OK.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            for (QLabel* label : box->findChildren<QLabel*>()) {
                const QPixmap pm = label->pixmap();
                // A swatch is told from the other labels by having a pixmap and being visible. One
                // pixel from its inside gives the colour, with the alpha byte masked off.
                if (!pm.isNull() && label->isVisible()) colours.push_back(pm.toImage().pixel(8, 8) & 0xFFFFFFu);
                if (label->text().startsWith("Size")) size = label->text();
            }
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == "OK") QTest::mouseClick(b, Qt::LeftButton);
        });
        rig.window().Action(kCmdMapInfo)->trigger();
        QCOMPARE(size, QString("Size (in tile) : W6 x H4"));
        // The test tiles use all four palette lines: all 64 entries show.
        QCOMPARE(colours.size(), size_t(64));
        for (int i = 0; i < 64; ++i) {
            // Red is the entry's number, green is 255 less the number and blue is seven times the
            // number, cut to a byte. Entry 10 gives 10, 245 and 70, or 0x0AF546.
            const unsigned want = (unsigned(i) << 16) | (unsigned(255 - i) << 8) | unsigned((i * 7) & 0xFF);
            // The swatches may come in any order. Since no two entries share a colour, finding all
            // 64 among exactly 64 swatches also rules out duplicates.
            QVERIFY2(std::find(colours.begin(), colours.end(), want) != colours.end(), qPrintable(QString::number(i)));
        }
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void windowRefusesToBeSmallerThanTheMinimum() {
        WindowRig rig;
        // Qt sizes a window without its frame, while the minimum of 220 by 300 includes it. If the
        // frame adds 8 by 30 pixels, the window itself can shrink to 212 by 270.
        const QSize frame = rig.window().frameGeometry().size() - rig.window().size();
        rig.window().resize(100, 120);
        // Lets the resize reach the window and the layout before anything is measured.
        QCoreApplication::processEvents();
        QCOMPARE(rig.window().width() + frame.width(), 220);
        QCOMPARE(rig.window().height() + frame.height(), 300);
        // The core laid the panes out for the client size the window really has.
        QCOMPARE(rig.editor().layout.Client(), (Point{rig.client()->width(), rig.client()->height()}));
        rig.window().resize(500, 400);
        QCoreApplication::processEvents();
        QCOMPARE(rig.editor().layout.Client().x, rig.client()->width());
        const Rect bar = rig.editor().layout[Part::MapScrollV];
        QCOMPARE(bar.right, rig.client()->width());
        // The core's rectangles end one past their last pixel, whereas the right() of a QRect is
        // the last pixel itself, hence the 1 added.
        QCOMPARE(rig.ScrollBar(Part::MapScrollV)->geometry().right() + 1, bar.right);
    }

    void closingWithUnsavedWorkAsksFirst() {
        const std::string ini = DefaultIniPath();
        // The default path must lie in the test's own folder, because closing the window at the
        // end really writes the configuration there.
        QCOMPARE(ini, Path("config/quenmark/quenmark.ini"));
        WindowRig rig(ini);
        Open(rig);
        // Kept to prove at the end that closing without saving left the project file as it was,
        // byte for byte.
        const Bytes before = ReadFile(Path("proj.qnm"));
        PrepareToPaint(rig);
        rig.Click(rig.MapCell(0, 0));
        QCOMPARE(int(rig.editor().project.Cell(0, 0).fieldB), 2);
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj *"));
        // Ctrl+X with unsaved work asks; No keeps the window and the edit.
        QTest::keyClick(&rig.window(), Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(rig.port().messages, (std::vector<std::string>{"Close current map and lose changes ?"}));
        QVERIFY(rig.window().isVisible());
        QCOMPARE(int(rig.editor().project.Cell(0, 0).fieldB), 2);
        // A close that was refused must not write the configuration either.
        QVERIFY(!FileExists(ini));
        // The window's own close button asks the same.
        QVERIFY(!rig.window().close());
        QCOMPARE(rig.port().messages.size(), size_t(2));
        QVERIFY(rig.window().isVisible());
        // Yes closes it, asking once: the configuration is written, the project is not.
        rig.port().answers.push_back(Answer::Yes);
        QTest::keyClick(&rig.window(), Qt::Key_X, Qt::ControlModifier);
        // Two questions came before, so 3 means that this close asked once, although it passes
        // through both the command and the window's closing.
        QCOMPARE(rig.port().messages.size(), size_t(3));
        QVERIFY(!rig.window().isVisible());
        QVERIFY(FileExists(ini));
        const Bytes config = ReadFile(ini);
        QVERIFY(std::string(config.begin(), config.end()).find("Color=255") != std::string::npos);
        QVERIFY(ReadFile(Path("proj.qnm")) == before);
    }

    void closingASavedProjectAsksNothing() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        rig.Click(rig.MapCell(0, 0));
        QTest::keyClick(&rig.window(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj"));
        QVERIFY(rig.window().close());
        QVERIFY(rig.port().messages.empty());
        // Byte 20 of the saved file holds the tile number just painted, so the edit did reach the
        // disk.
        QCOMPARE(int(ReadFile(Path("proj.qnm"))[20]), 2);
    }

    void editMenuNamesTheStepAndGreysWithoutOne() {
        WindowRig rig;
        QAction* undo = rig.window().Action(kCmdUndo);
        QAction* redo = rig.window().Action(kCmdRedo);
        QCOMPARE(undo->text(), QString("&Undo\tCtrl+Z"));
        QCOMPARE(redo->text(), QString("&Redo\tCtrl+Y"));
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        // Undo and Redo head the menu, before the region verbs.
        const QList<QAction*> items = rig.window().menuBar()->actions()[kMenuEdit]->menu()->actions();
        // Checked first because the lines below index up to the third entry.
        QVERIFY(items.size() > 2);
        QCOMPARE(items.mid(0, 2), (QList<QAction*>{undo, redo}));
        QVERIFY(items[2]->isSeparator());
        Open(rig);
        PrepareToPaint(rig);
        rig.Click(rig.MapCell(2, 1));
        QCOMPARE(undo->text(), QString("&Undo Paint\tCtrl+Z"));
        QVERIFY(undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        undo->trigger();
        QCOMPARE(int(rig.editor().project.Cell(2, 1).fieldB), 0);
        // The only step has moved over to Redo. With nothing left to undo, the menu text loses the
        // step's name and the command goes grey.
        QCOMPARE(undo->text(), QString("&Undo\tCtrl+Z"));
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->text(), QString("&Redo Paint\tCtrl+Y"));
        QVERIFY(redo->isEnabled());
    }

    void ctrlZAndCtrlYTakeBackAndRestoreADrag() {
        WindowRig rig;
        Open(rig);
        PrepareToPaint(rig);
        // The drag is left unfinished on purpose: the next key arrives while the button is held.
        PressAndMove(rig, 2, 0, 3);
        // Ctrl+Z while the button is still down does nothing.
        QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(int(rig.editor().project.Cell(2, 2).fieldB), 2);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(3, 2));
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj *"));
        // This is a reference to the live project, so the reads below see what undo and redo have
        // done to it.
        const Project& p = rig.editor().project;
        // The whole drag is one step.
        QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier);
        for (int column = 0; column < 4; ++column) QCOMPARE(int(p.Cell(uint32_t(column), 2).fieldB), 0);
        // Undoing back to the state of the file also takes the star away: unsaved work is judged
        // by where the history stands, not by whether an edit was ever made.
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj"));
        const QImage undone = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(undone, MapViewPicture(rig.editor())));
        QTest::keyClick(&rig.window(), Qt::Key_Y, Qt::ControlModifier);
        for (int column = 0; column < 4; ++column) QCOMPARE(int(p.Cell(uint32_t(column), 2).fieldB), 2);
        QCOMPARE(rig.window().windowTitle(), QString("QNM - proj *"));
        // Undoes the drag once more, so that the other redo shortcut has a step to bring back.
        QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier);
        // Ctrl+Shift+Z redoes too.
        QTest::keyClick(&rig.window(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(int(p.Cell(1, 2).fieldB), 2);
        const QImage redone = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(ShowsSurfaceAt(redone, MapViewPicture(rig.editor())));
        // Both pictures matched the core when they were taken. This makes sure that the core's own
        // picture changed as well, since one that was never redrawn would have passed both checks.
        QVERIFY(redone != undone);
    }

private:
    // Pixel (x, y) of test tile t as the palette shows it.
    static unsigned TileColourAt(int t, int x, int y) {
        // The index moves on by 16 per tile and by 8 per row, and wraps at 256. Tiles 16 apart
        // therefore look alike, and a colour check cannot tell tile 1 from tile 17.
        const int i = (t * 16 + y * 8 + x) % 256;
        return (unsigned(i) << 16) | (unsigned(255 - i) << 8) | unsigned((i * 7) % 256);
    }
};

}  // namespace qnm::test

// Supplies main(), which creates the QApplication and runs the private slots. The moc output is
// included below because a Q_OBJECT class defined in a source file needs it there.
QTEST_MAIN(qnm::test::MainWindowTest)
#include "main_window_test.moc"
