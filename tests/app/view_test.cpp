// The map view and the tile pane as a person uses them: the wheel, Ctrl+wheel zoom (the
// view's picture compared with the core's at every level), the status bar under the pointer,
// the tile pane's zoom with picking and the pressed mode button.

#include <QApplication>
#include <QListWidget>
#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <filesystem>
#include <cstdlib>
#include <memory>

#include "app_rig.h"
#include "cli_runner.h"
#include "view_pixels.h"
#include "client_area.h"
#include "fixtures.h"
#include "mapview/map_painter.h"
#include "platform/ids.h"
#include "shell/status_bar.h"
#include "status_strip.h"

namespace qnm::test {

// Drives a real window with simulated clicks, drags, wheel turns and keys, then checks the
// editor's state, the widgets, the status texts and pixels grabbed from the screen. A test builds
// its own WindowRig and usually opens a new project in folder_, which is made before the test and
// dropped after it. Input goes in at client coordinates, so points inside the map view are shifted
// by the current layout first. Grabbed pictures are compared with the surface the core paints for
// the same state, or with colours computed from the known test tiles. Cells written straight into
// the project come before the tab click or publish call that precedes the checks.
class ViewTest : public QObject {
    Q_OBJECT

private:
    std::string Path(const std::string& name) const { return folder_->Path(name); }
    // The count is the number of tiles in the project. Tests that need higher tile numbers pass
    // their own; the default is what the status bar later reports as "8 tiles".
    void Open(WindowRig& rig, unsigned width, unsigned height, uint16_t count = 8) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), width, height, count));
    }
    // The strip is found by its type among the status bar's children, and part is one of the
    // kStatus constants.
    static QString Status(WindowRig& rig, int part) {
        return QString::fromStdString(rig.window().statusBar()->findChild<StatusStrip*>()->Text(part));
    }
    // Pixel (x, y) of test tile t as the palette shows it.
    static unsigned TileColourAt(int t, int x, int y) {
        // Tile 5 at (3, 3) gives i = 80 + 24 + 3 = 107, so red 107, green 148 and blue 749 % 256 =
        // 237. The index wraps at 256, so tiles 16 apart look the same. The result has no alpha,
        // which is why callers mask grabbed pixels with 0xFFFFFF.
        const int i = (t * 16 + y * 8 + x) % 256;
        return (unsigned(i) << 16) | (unsigned(255 - i) << 8) | unsigned((i * 7) % 256);
    }
    // Takes pixels inside the map view, not cells, and returns client coordinates. The layout is
    // read at each call, so the point stays right after the view has been resized.
    QPoint MapPoint(WindowRig& rig, int px, int py) const {
        const Rect view = rig.editor().layout[Part::MapView];
        return {view.left + px, view.top + py};
    }

    // Has to outlive the rig that works on its files: the rig is a local of the test, so it is
    // gone before cleanup drops the folder.
    std::unique_ptr<TestFolder> folder_;

private slots:
    // Qt Test runs init before each test function and cleanup after it, so no test sees files left
    // by another.
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void theLargestMapOpensScrollsToItsFarCornerAndAClickPaints() {
        WindowRig rig;
        Open(rig, 4096, 4096);
        QVERIFY(rig.port().messages.empty());
        QCOMPARE(rig.editor().project.mapData.Width(), 4096u);
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(5));
        // Confirms that the pane click picked tile 5 before the far corner is painted with it.
        QCOMPARE(rig.editor().state().CurrentItem(), 5);
        // The thumbs dragged to the far ends, at zoom 2.
        rig.window().Action(kCmdZoom)->trigger();
        for (Part part : {Part::MapScrollH, Part::MapScrollV}) {
            QScrollBar* bar = rig.ScrollBar(part);
            QVERIFY(bar->isEnabled());
            // Holding the slider down makes the bar treat the new position as a drag by the user,
            // and letting go ends that drag.
            bar->setSliderDown(true);
            bar->setSliderPosition(bar->maximum());
            bar->setSliderDown(false);
        }
        // Both bars at their maximum must put the scroll exactly at the view's own limit, in x and
        // y at once.
        const Point limit = rig.editor().mapView.ScrollLimit();
        QCOMPARE(rig.editor().state().scroll, limit);
        // The last cell of the map, at the view's bottom-right whole cell.
        const Rect view = rig.editor().layout[Part::MapView];
        // A cell is 8 pixels times zoom 2. The division drops a cell that is partly cut off: a
        // view 500 wide has 31 whole columns, the last starting at 480.
        const int side = 16, columns = view.Width() / side, rows = view.Height() / side;
        const QPoint last = MapPoint(rig, (columns - 1) * side + 3, (rows - 1) * side + 3);
        rig.Click(last);
        QCOMPARE(int(rig.editor().project.Cell(4095, 4095).fieldB), 5);
        // The neighbour stays 0, so the click painted one cell and did not spill to the left.
        QCOMPARE(int(rig.editor().project.Cell(4094, 4095).fieldB), 0);
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(SameImage(shown, MapViewPicture(rig.editor())));
        // The click was 3 pixels into the cell, so adding 4 gives pixel 7. At two screen pixels
        // per tile pixel that is 7 / 2 = 3, hence tile pixel (3, 3).
        QCOMPARE(shown.pixel(last.x() - view.left + 4, last.y() - view.top + 4) & 0xFFFFFFu, TileColourAt(5, 3, 3));
        // The view holds only its blocks.
        QVERIFY(rig.editor().mapView.PixelBytes() <= rig.editor().mapView.BlockLimit() * 128 * 128 * 4);
    }

    void theOverviewComesWithItsKeyShowsTheCoresPanelAndMovesTheViewWhereClickedOrDragged() {
        WindowRig rig;
        Open(rig, 400, 300);
        QWidget* panel = rig.Widget(Part::Overview);
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        QVERIFY(!rig.window().Action(kCmdOverview)->isChecked());
        // Kept to show that the panel takes its width from the map view and gives it back when
        // closed.
        const int viewRight = rig.editor().layout[Part::MapView].right;
        QTest::keyClick(&rig.window(), Qt::Key_O);
        QVERIFY(rig.window().Action(kCmdOverview)->isChecked());
        QVERIFY(panel->isVisible());
        const Rect r = rig.editor().layout[Part::Overview];
        QCOMPARE(panel->geometry(), QRect(r.left, r.top, r.Width(), r.Height()));
        QCOMPARE(rig.editor().layout[Part::MapView].right, viewRight - r.Width());
        QCOMPARE(rig.Widget(Part::MapView)->width(), rig.editor().layout[Part::MapView].Width());
        // What the window shows is the core's panel.
        const QImage shown = panel->grab().toImage();
        // The grab was taken before this call, so the window's picture cannot owe anything to the
        // test's own painting.
        rig.editor().overview.Paint();
        QVERIFY(SameImage(shown, rig.editor().overview.surface));
        // A click on the image's middle puts the view's middle there; a drag to the panel's
        // top-left corner takes it back to the start of the map.
        const Rect image = rig.editor().overview.ImageRect();
        // ImageRect is relative to the panel, so the panel's corner is added to get client
        // coordinates, which CellAt also takes.
        const QPoint middle(r.left + image.left + image.Width() / 2, r.top + image.top + image.Height() / 2);
        rig.Click(middle);
        const std::optional<Point> cell = rig.editor().overview.CellAt({middle.x(), middle.y()});
        QVERIFY(cell.has_value());
        const Rect view = rig.editor().layout[Part::MapView];
        // At zoom 1 a cell is 8 pixels, so half the view's columns are subtracted. With a view 400
        // wide, that is 25 columns, and a click on column 200 scrolls to 175.
        QCOMPARE(rig.editor().state().scroll, (Point{cell->x - view.Width() / 8 / 2, cell->y - view.Height() / 8 / 2}));
        QCOMPARE(rig.ScrollBar(Part::MapScrollH)->value(), rig.editor().state().scroll.x);
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, middle);
        rig.Move(QPoint(r.left + 1, r.top + 1), Qt::LeftButton);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left + 1, r.top + 1));
        // Centring on the corner would need a negative scroll, so the position is held at the
        // start of the map.
        QCOMPARE(rig.editor().state().scroll, (Point{0, 0}));
        // Moving the view is not an edit, so neither the click nor the drag may leave an undo
        // step.
        QVERIFY(!rig.editor().history.CanUndo());
        QTest::keyClick(&rig.window(), Qt::Key_O);
        QVERIFY(!panel->isVisible());
        QCOMPARE(rig.editor().layout[Part::MapView].right, viewRight);
    }

    void theWheelScrollsAndCtrlWheelZoomsWithThePictureOfTheCore() {
        WindowRig rig;
        Open(rig, 200, 150);
        // A few tiles to look at, drawn when the tab is chosen.
        Project& p = rig.editor().project;
        // Fills columns 0 to 19 and rows 0 to 9 with tiles 1 to 7, all within the project's eight.
        // For i = 45 that is column 5, row 7, tile 1 + 45 % 7 = 4.
        for (uint32_t i = 0; i < 60; ++i) p.Cell(i % 20, i / 6).fieldB = uint16_t(1 + i % 7);
        // This is the cell under the pointer used below: 100 / 8 = 12 and 60 / 8 = 7. The loop
        // does not reach it, and the pixel check needs a tile that is not 0.
        p.Cell(12, 7).fieldB = 3;
        rig.ClickTab(Part::MapTabs, 1);
        const QPoint at = MapPoint(rig, 100, 60);
        // A delta of 120 is one wheel notch. A negative notch moves three rows down, and with
        // Shift three columns to the right.
        rig.Wheel(at, -120);
        QCOMPARE(rig.editor().state().scroll.y, 3);
        QCOMPARE(rig.ScrollBar(Part::MapScrollV)->value(), 3);
        rig.Wheel(at, -120, Qt::ShiftModifier);
        QCOMPARE(rig.editor().state().scroll.x, 3);
        // Both directions go back to 0, so that the pointer is over cell (12, 7) again before
        // zooming starts.
        rig.Wheel(at, 120);
        rig.Wheel(at, 120, Qt::ShiftModifier);
        QCOMPARE(rig.editor().state().scroll.y, 0);
        for (int level = 1; level <= 4; ++level) {
            // Level 1 is checked as it stands; each later level is one more Ctrl notch at the same
            // point.
            if (level > 1) rig.Wheel(at, 120, Qt::ControlModifier);
            QCOMPARE(rig.editor().mapView.Zoom(), level);
            const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
            QVERIFY2(SameImage(shown, MapViewPicture(rig.editor())), qPrintable(QString::number(level)));
            // The cell under the pointer stays under it, and its tile pixels are whole blocks.
            const CellHit hit = rig.editor().mapView.CellAt({at.x(), at.y()});
            QCOMPARE(int(hit.column), 12);
            QCOMPARE(int(hit.row), 7);
            const int side = 8 * level;
            // The cell's left edge in the view depends on the scroll, which zooming changes to
            // keep the cell under the pointer.
            const int x0 = int(hit.column - rig.editor().state().scroll.x) * side;
            const int y0 = int(hit.row - rig.editor().state().scroll.y) * side;
            const int tile = p.Cell(12, 7).fieldB;
            QVERIFY(tile != 0);
            // Samples the top right screen pixel of each tile pixel's block. At level 3, tile
            // pixel 2 covers columns 6 to 8 and the sample is 2 * 3 + 2 = 8, so a block drawn too
            // narrow or shifted shows up.
            for (int ty = 0; ty < 8; ++ty)
                for (int tx = 0; tx < 8; ++tx)
                    QCOMPARE(shown.pixel(x0 + tx * level + level - 1, y0 + ty * level) & 0xFFFFFFu,
                             TileColourAt(tile, tx, ty));
            // The Zoom action counts as checked at every enlarged level here, not just at zoom 2.
            QCOMPARE(rig.window().Action(kCmdZoom)->isChecked(), level > 1);
        }
    }

    // Key C turns Options > Console View on: the window's pixels are then `render --console`
    // of the same tab and zoom cropped at the scroll offset, on a map of four palette lines
    // with priority on both layers; a cell with tile 1600 shows the backdrop hatched in the grid
    // colour instead.
    void theConsoleViewComesWithItsKeyAndShowsTheConsoleRenderCropped() {
        WindowRig rig;
        Open(rig, 100, 80, 1700);
        Project& p = rig.editor().project;
        for (uint32_t y = 0; y < 80; ++y)
            for (uint32_t x = 0; x < 100; ++x) {
                MapCell& c = p.Cell(x, y);
                // Tiles run from 1 to 40, so Field B is filled in every cell, while Field A below
                // is left empty where x + y is a multiple of 3.
                c.fieldB = uint16_t(1 + (x * 7 + y * 3) % 40);
                c.fieldA = (x + y) % 3 == 0 ? 0 : uint16_t(1 + (x * 5 + y * 11) % 40);
                // The bits vary with different periods, so neighbouring cells get different
                // mixtures. Cell (1, 1) gets 0x0400, 0x0004 and 2, together 0x0406; cell (2, 3)
                // gets just 1.
                c.prop = uint16_t(((x % 2) ? 0x0400 : 0) | ((y % 3) ? 0x0004 : 0) | (x + y) % 4);
            }
        // Set after the loop, which would otherwise overwrite it.
        p.Cell(4, 3).fieldA = 1600;
        // The command line run below is given the map's name and not the editor's project, so the
        // cells must be on disk first.
        QVERIFY(rig.editor().projectFiles.Save());
        rig.ClickTab(Part::MapTabs, 1);
        QVERIFY(!rig.window().Action(kCmdConsoleView)->isChecked());
        QTest::keyClick(&rig.window(), Qt::Key_C);
        QVERIFY(rig.window().Action(kCmdConsoleView)->isChecked());
        const std::string stem = p.mapName;
        const uint32_t hatch = FromBgr(rig.editor().settings.configuration.color) & 0xFFFFFFu;
        // Indexed by the map tab's number, so the window and the command line are asked for the
        // same tab.
        const char* tabs[] = {"combined", "fieldB", "fieldA"};
        const QPoint at = MapPoint(rig, 100, 60);
        for (int tab : {0, 2, 1}) {
            rig.ClickTab(Part::MapTabs, tab);
            for (int level = 1; level <= 4; ++level) {
                while (rig.editor().mapView.Zoom() < level) rig.Wheel(at, 120, Qt::ControlModifier);
                const std::string out = Path("console.bmp");
                const CliResult r = RunCli({"render", stem, "--console", "--tab", tabs[tab], "--zoom",
                                            std::to_string(level), "--out", out},
                                           Path("config"));
                QCOMPARE(r.status, 0);
                const Surface render = BmpFilePixels(ReadFile(out));
                // The render covers the whole map of 100 columns, so a window pixel is found in it
                // by adding the scroll offset.
                QCOMPARE(render.Width(), 100 * 8 * level);
                const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
                // Scroll is in cells and becomes pixels here: column 3 at level 2 is 3 * 16 = 48
                // pixels.
                const int ox = rig.editor().state().scroll.x * 8 * level, oy = rig.editor().state().scroll.y * 8 * level;
                const int side = 8 * level;
                int wrong = 0, hatched = 0;
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        const uint32_t got = shown.pixel(x, y) & 0xFFFFFFu;
                        const int px = ox + x, py = oy + y;
                        // The hatched cell is counted apart and not compared with the render. On
                        // tab 1 Field A is not shown, so there the cell is compared like the
                        // others.
                        if (px / side == 4 && py / side == 3 && tab != 1) {
                            hatched += got == hatch;
                            continue;
                        }
                        wrong += got != (render.GetPixel(px, py) & 0xFFFFFFu);
                    }
                QVERIFY2(wrong == 0, qPrintable(QString("%1 zoom %2: %3 pixels differ").arg(tabs[tab]).arg(level).arg(wrong)));
                // Zooming around the pointer scrolls the map and may push cell (4, 3) out of
                // sight, so the hatching is demanded only while the view is at the map's start.
                if (ox == 0 && oy == 0 && tab != 1) QVERIFY(hatched >= 8);
            }
            while (rig.editor().mapView.Zoom() > 1) rig.Wheel(at, -120, Qt::ControlModifier);
        }
        QTest::keyClick(&rig.window(), Qt::Key_C);
        QVERIFY(!rig.window().Action(kCmdConsoleView)->isChecked());
        // With the console view off again, the window must return to the ordinary picture, on the
        // tab and zoom the loop ended with.
        QVERIFY(SameImage(rig.client()->Widget(Part::MapView)->grab().toImage(), MapViewPicture(rig.editor())));
    }

    // The budget's parts after Zoom: a click painting a new tile raises "VRAM n/1535", and past
    // the 1535 slots (a project of 1,600 distinct tiles) the part is drawn in red.
    void theBudgetPartsFollowAClickAndTurnRedPastTheSlots() {
        WindowRig rig;
        const Bytes pixels = DistinctTilePixels(1600);
        QVERIFY(OpenNewProject(*folder_, rig.window(), 60, 30, 1600, &pixels));
        Project& p = rig.editor().project;
        // Each of the 1534 cells gets a different tile, 1 to 1534. The last is at column 33 of row
        // 25, which leaves row 28 free for the clicks below.
        for (uint32_t i = 0; i < 1534; ++i) p.Cell(i % 60, i / 60).fieldB = uint16_t(i + 1);
        // The cells were written straight into the project, so it is published again before the
        // status texts are read.
        p.PublishOpened();
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        auto* strip = rig.window().statusBar()->findChild<StatusStrip*>();
        QCOMPARE(Status(rig, kStatusVram), QString("VRAM 1534/1535"));
        QCOMPARE(Status(rig, kStatusColours), QString("Colours 2/0/0/0 of 15"));
        const QImage before = strip->grab().toImage();
        const QRect part = strip->PartRect(kStatusVram);
        // Counts strongly red pixels inside the part's rectangle. The limits leave room for
        // smoothed letter edges, so the check does not hang on one exact colour.
        auto reddish = [&](const QImage& image) {
            int n = 0;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    n += c.red() > 120 && c.green() < 80 && c.blue() < 80;
                }
            return n;
        };
        QCOMPARE(reddish(before), 0);
        // Selects the tile directly in the editor and clicks the middle of the cell, at 8 pixels
        // per cell.
        const auto paint = [&](int tile, int x, int y) {
            rig.editor().SelectItem(tile);
            rig.Click(MapPoint(rig, x * 8 + 4, y * 8 + 4));
        };
        paint(1540, 10, 28);
        QCOMPARE(Status(rig, kStatusVram), QString("VRAM 1535/1535"));
        // Exactly 1535 still fits, so the warning must not start until one tile more.
        QVERIFY(!strip->Warning(kStatusVram));
        paint(1599, 11, 28);
        QCOMPARE(Status(rig, kStatusVram), QString("VRAM 1536/1535"));
        QVERIFY(strip->Warning(kStatusVram));
        QVERIFY(reddish(strip->grab().toImage()) > 10);
        rig.editor().Command(kCmdUndo);
        QCOMPARE(Status(rig, kStatusVram), QString("VRAM 1535/1535"));
        QCOMPARE(reddish(strip->grab().toImage()), 0);
        // Puts tile 1599 back, since the list opened next needs a tile that is over the budget.
        rig.editor().Command(kCmdRedo);

        // A click on the part opens the list of what is over; a click on an entry selects its
        // tile in the pane.
        QStringList listed;
        // The handler is set before the click because a modal window runs its own event loop while
        // it is open. It copies the texts first and then clicks the first entry.
        OnNextModal([&](QWidget* window) {
            auto* list = window->findChild<QListWidget*>("budget_list");
            QVERIFY(list);
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(0)).center());
        });
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, part.center());
        // Tile 1540 took the last slot, so it is within the count and listed just for its number.
        // Tile 1599 appears twice, once for each reason.
        QCOMPARE(listed, (QStringList{"Tile 1599: VRAM tile 1536 of 1535, first at 11, 28",
                                      "Tile 1540: the test ROM can't load it (1536 and above), first at 10, 28",
                                      "Tile 1599: the test ROM can't load it (1536 and above), first at 11, 28"}));
        // The first entry clicked was tile 1599, so that tile is now current.
        QCOMPARE(rig.editor().state().currentTile, 1599);
        QCOMPARE(rig.editor().state().paneTab, PaneTab::Tiles);
    }

    // Options > Screen Frame > 256 x 224 (H32) from its pop-up: the frame follows the pointer,
    // centred on its cell and drawn in the window; F8 pins it where it is.
    void theScreenFrameFollowsThePointerAndF8PinsIt() {
        WindowRig rig;
        Open(rig, 100, 80);
        QAction* h32 = rig.window().Action(kCmdFrameH32);
        QVERIFY(h32->isCheckable());
        // The action's parent is the pop-up, so its title shows which menu the action sits in.
        QCOMPARE(h32->parent()->property("title").toString(), QString("Screen Frame"));
        h32->trigger();
        QVERIFY(h32->isChecked());
        rig.Move(MapPoint(rig, 40 * 8 + 3, 30 * 8 + 3));
        // 256 x 224 pixels are 32 x 28 cells, so half is 16 and 14. The pointer on cell (40, 30)
        // puts the frame's corner at (24, 16).
        QCOMPARE(rig.editor().state().frameCell, (Point{40 - 16, 30 - 14}));
        QCOMPARE(Status(rig, kStatusFrame), QString("Frame: 24, 16"));
        const Rect frame = rig.editor().mapView.FrameRect();
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        const unsigned grid = FromBgr(rig.editor().settings.configuration.color) & 0xFFFFFFu;
        // The frame rectangle is relative to the view, like the grab. One sample lies on its left
        // side and the next at its top, both away from the corner.
        QCOMPARE(shown.pixel(frame.left, frame.top + 20) & 0xFFFFFFu, grid);
        QCOMPARE(shown.pixel(frame.left + 20, frame.top + 1) & 0xFFFFFFu, grid);
        QTest::keyClick(&rig.window(), Qt::Key_F8);
        QVERIFY(rig.window().Action(kCmdFramePin)->isChecked());
        rig.Move(MapPoint(rig, 20 * 8 + 3, 20 * 8 + 3));
        // Following the pointer would have given (4, 6); pinned, the frame keeps (24, 16).
        QCOMPARE(rig.editor().state().frameCell, (Point{24, 16}));
        QTest::keyClick(&rig.window(), Qt::Key_F8);
        QVERIFY(!rig.window().Action(kCmdFramePin)->isChecked());
        rig.Move(MapPoint(rig, 21 * 8 + 3, 20 * 8 + 3));
        // Once unpinned, the next move brings the frame back to the pointer, here at (5, 6).
        QCOMPARE(rig.editor().state().frameCell, (Point{21 - 16, 20 - 14}));
    }

    // At an enlarged zoom, in Delete mode, one fast diagonal move erases a connected line of
    // cells between the two positions and leaves the rest of the map alone.
    void aFastDiagonalDragErasesTheLineAtZoomThree() {
        WindowRig rig;
        Open(rig, 30, 12);
        Project& p = rig.editor().project;
        // Filled with tile 3 throughout, so that an erased cell, which holds 0, can be told apart.
        for (uint32_t y = 0; y < 12; ++y)
            for (uint32_t x = 0; x < 30; ++x) p.Cell(x, y).fieldB = 3;
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::DeleteButton);
        rig.editor().Zoom(3);
        // At zoom 3 a cell is 24 pixels wide, and adding 12 aims at its middle.
        auto cell = [&](int x, int y) { return MapPoint(rig, x * 24 + 12, y * 24 + 12); };
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, cell(1, 1));
        // A single move event jumps 12 columns and 4 rows, so the cells between have to be filled
        // in by the editor.
        rig.Move(cell(13, 5), Qt::LeftButton);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, cell(13, 5));
        QCOMPARE(int(p.Cell(1, 1).fieldB), 0);
        QCOMPARE(int(p.Cell(13, 5).fieldB), 0);
        // Every column between has an erased cell on the rows between, and no gap opens
        // between one column's cells and the next.
        int lastRow = 1;
        // Takes the lowest erased row of each column, or -1 if there is none, and lets it differ
        // by at most one row from the column before.
        for (uint32_t x = 1; x <= 13; ++x) {
            int erased = -1;
            for (uint32_t y = 1; y <= 5; ++y)
                if (p.Cell(x, y).fieldB == 0) erased = int(y);
            QVERIFY2(erased >= 0, qPrintable(QString::number(x)));
            QVERIFY(std::abs(erased - lastRow) <= 1);
            lastRow = erased;
        }
        // The two corners off the line and the whole of row 8 keep their tile, so the drag did not
        // erase a rectangle.
        QCOMPARE(int(p.Cell(13, 1).fieldB), 3);
        QCOMPARE(int(p.Cell(1, 5).fieldB), 3);
        for (uint32_t x = 0; x < 30; ++x) QCOMPARE(int(p.Cell(x, 8).fieldB), 3);
        const QImage shown = rig.client()->Widget(Part::MapView)->grab().toImage();
        QVERIFY(SameImage(shown, MapViewPicture(rig.editor())));
    }

    void theStatusBarSaysWhatIsUnderThePointer() {
        WindowRig rig;
        QCOMPARE(Status(rig, kStatusPlace), QString(""));
        Open(rig, 30, 20);
        Project& p = rig.editor().project;
        // The fourth value carries the flips: it must show as V on Field B and H on Field A, so
        // the two layers' flips are read separately.
        p.Cell(4, 3) = MapCell{5, 2, 1, 0x0102, 0, 0};
        // Point (33, 31) is on the last pixel row of cell (4, 3), since 31 / 8 is still 3.
        rig.Move(MapPoint(rig, 4 * 8 + 1, 3 * 8 + 7));
        QCOMPARE(Status(rig, kStatusPlace), QString("4, 3"));
        QCOMPARE(Status(rig, kStatusFieldB), QString("Field B: 5 V"));
        QCOMPARE(Status(rig, kStatusFieldA), QString("Field A: 2 H"));
        QCOMPARE(Status(rig, kStatusSprite), QString("Sprite: 1"));
        QCOMPARE(Status(rig, kStatusMapSize), QString("Map: 30 x 20"));
        QCOMPARE(Status(rig, kStatusZoom), QString("Zoom: 1"));
        // Over the tile pane: the tile under the pointer.
        const Rect pane = rig.editor().layout[Part::TilePane];
        // The pane has its own zoom. At pane zoom 2 a tile is 16 pixels wide, and x = 33 falls on
        // tile 2.
        const int side = 8 * rig.editor().state().paneZoom;
        rig.Move(QPoint(pane.left + 2 * side + 1, pane.top + 1));
        QCOMPARE(Status(rig, kStatusPlace), QString("Tile 2"));
        QCOMPARE(Status(rig, kStatusFieldB), QString(""));
        // Beyond the map, and once the pointer leaves the window: the tile count.
        rig.Move(MapPoint(rig, 30 * 8 + 3, 5));
        // Pixel 243 lies in column 30, one past the map's last column, 29.
        QCOMPARE(Status(rig, kStatusPlace), QString("8 tiles"));
        // Puts a cell's text back first, so that the tile count after the leave event cannot be
        // left over from the step before.
        rig.Move(MapPoint(rig, 1, 1));
        QCOMPARE(Status(rig, kStatusPlace), QString("0, 0"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.client(), &leave);
        QCOMPARE(Status(rig, kStatusPlace), QString("8 tiles"));
    }

    void theTilePaneZoomsPicksAndIsRemembered() {
        const std::string ini = Path("settings.ini");
        {
            // The inner scope destroys the first window before the second one opens with the same
            // settings file.
            WindowRig rig(ini);
            Open(rig, 10, 10, 200);
            QCOMPARE(rig.editor().state().paneZoom, 2);
            const Rect pane = rig.editor().layout[Part::TilePane];
            rig.Wheel(QPoint(pane.left + 3, pane.top + 3), 120, Qt::ControlModifier);
            QCOMPARE(rig.editor().state().paneZoom, 3);
            const int columns = pane.Width() / 24;
            // The middle of the second row's third cell picks the tile drawn there.
            rig.Click(QPoint(pane.left + 2 * 24 + 12, pane.top + 24 + 12));
            // Tiles run row by row, so the third cell of the second row is the number of columns
            // plus 2.
            QCOMPARE(rig.editor().state().CurrentItem(), columns + 2);
            const QImage shown = rig.client()->Widget(Part::TilePane)->grab().toImage();
            QVERIFY(SameImage(shown, rig.editor().tilePane.surface));
            // A tile pixel is 3 screen pixels wide, and adding 1 hits its middle. Tile pixel (3,
            // 6) is sampled at x = 48 + 9 + 1 = 58 and y = 24 + 18 + 1 = 43.
            QCOMPARE(shown.pixel(2 * 24 + 3 * 3 + 1, 24 + 6 * 3 + 1) & 0xFFFFFFu, TileColourAt(columns + 2, 3, 6));
            rig.window().close();
        }
        WindowRig again(ini);
        QCOMPARE(again.editor().state().paneZoom, 3);
    }

    // On the Field A tab the window shows Field B dimmed under it and the sprites dimmed over
    // it, the core's picture; L turns them off and back on.
    void theOtherLayersShowDimmedUntilLTurnsThemOff() {
        WindowRig rig;
        Open(rig, 20, 15);
        Project& p = rig.editor().project;
        p.Cell(1, 1).fieldB = 3;  // Field B alone
        p.Cell(2, 1).fieldB = 4;  // under Field A
        p.Cell(2, 1).fieldA = 5;
        rig.ClickTab(Part::MapTabs, 2);
        QCOMPARE(rig.editor().state().mapTab, MapTab::FieldA);
        QVERIFY(rig.window().Action(kCmdShowOtherLayers)->isChecked());
        QWidget* view = rig.Widget(Part::MapView);
        const unsigned bg = p.tileHeader.Colour(0) & 0xFFFFFFu;
        // Grabs the view anew at each call, so a check made after a key press sees the new
        // picture.
        auto shown = [&](int x, int y) { return view->grab().toImage().pixel(x, y) & 0xFFFFFFu; };
        QCOMPARE(shown(8 + 2, 8 + 3), DimmedColour(TileColourAt(3, 2, 3), bg) & 0xFFFFFFu);
        // Field A's own tile is drawn at full colour and hides the Field B tile in the same cell,
        // with the other layers on or off.
        QCOMPARE(shown(16 + 2, 8 + 3), TileColourAt(5, 2, 3));
        QVERIFY(SameImage(view->grab().toImage(), MapViewPicture(rig.editor())));
        QTest::keyClick(&rig.window(), Qt::Key_L);
        QVERIFY(!rig.window().Action(kCmdShowOtherLayers)->isChecked());
        // Cell (1, 1) has nothing in Field A, so without the other layers just the background is
        // left.
        QCOMPARE(shown(8 + 2, 8 + 3), bg);
        QCOMPARE(shown(16 + 2, 8 + 3), TileColourAt(5, 2, 3));
        QVERIFY(SameImage(view->grab().toImage(), MapViewPicture(rig.editor())));
        QTest::keyClick(&rig.window(), Qt::Key_L);
        QCOMPARE(shown(8 + 2, 8 + 3), DimmedColour(TileColourAt(3, 2, 3), bg) & 0xFFFFFFu);
    }

    // A painting drag held past the view's right edge: the window's timer scrolls the map on
    // and every cell the drag passes is painted; the release stops it.
    void aDragHeldPastTheEdgeScrollsTheMapAndPaintsOn() {
        WindowRig rig;
        Open(rig, 200, 40);
        rig.ClickTab(Part::MapTabs, 1);
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        const Rect view = rig.editor().layout[Part::MapView];
        QTest::mousePress(rig.client(), Qt::LeftButton, Qt::NoModifier, rig.MapCell(1, 3));
        // The pointer stops 30 pixels beyond the view and no further move is sent, so the
        // scrolling that follows cannot come from mouse events.
        rig.Move(QPoint(view.right + 30, rig.MapCell(1, 3).y()), Qt::LeftButton);
        // Keeps the event loop running until six columns have gone by, and fails after three
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(rig.editor().state().scroll.x >= 6, 3000);
        QTest::mouseRelease(rig.client(), Qt::LeftButton, Qt::NoModifier, QPoint(view.right + 30, rig.MapCell(1, 3).y()));
        const int scrolled = rig.editor().state().scroll.x;
        // Waits three timer periods, long enough for another scroll step to show if the release
        // had not stopped it.
        QTest::qWait(3 * Editor::kAutoScrollMs);
        QCOMPARE(rig.editor().state().scroll.x, scrolled);
        const Project& p = rig.editor().project;
        const int cw = rig.editor().mapView.ScreenCellWidth();
        // Rounds up so that a column cut off by the edge counts. With a view 500 wide, cells of 8
        // and a scroll of 6, that is 6 + 63 - 1 = 68.
        const int edge = scrolled + (view.Width() + cw - 1) / cw - 1;  // the last column shown
        for (int x = 1; x <= edge; ++x) QCOMPARE(int(p.Cell(uint32_t(x), 3).fieldB), 2);
        // Painting ends at the last column shown, and column 0, left of where the drag began,
        // stays empty.
        QCOMPARE(int(p.Cell(uint32_t(edge + 1), 3).fieldB), 0);
        QCOMPARE(int(p.Cell(0, 3).fieldB), 0);
        QVERIFY(SameImage(rig.Widget(Part::MapView)->grab().toImage(), MapViewPicture(rig.editor())));
    }

    void thePushedModeButtonStandsOut() {
        WindowRig rig;
        Open(rig, 10, 10);
        rig.ClickButton(Part::EditButton);
        // Takes one pixel near the left edge at half height to stand for the colour of the
        // button's face.
        auto middle = [&](Part button) {
            QWidget* b = rig.client()->Widget(button);
            const QImage face = b->grab().toImage();
            return QColor(face.pixel(4, face.height() / 2));
        };
        const QColor highlight = rig.client()->palette().color(QPalette::Highlight);
        QCOMPARE(middle(Part::EditButton), highlight);
        // The other two buttons must differ, so the highlight marks the pressed mode and is not
        // the colour of all three.
        QVERIFY(middle(Part::InfoButton) != highlight);
        QVERIFY(middle(Part::DeleteButton) != highlight);
    }
};

}  // namespace qnm::test

// Supplies main with a QApplication and runs the private slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(qnm::test::ViewTest)
#include "view_test.moc"
