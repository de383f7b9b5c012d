// The brush's preview in the real window: in mode Edit what a click would put down floats half
// see-through under the pointer (the tile with its flips on Field B, the sprite on "Sprites", a
// group), moves with it and goes when it leaves the view; after each step what the window shows
// is what a full redraw of the same state shows, and once it is gone, the map as it was. Only
// mode Edit shows it, and it never marks the project modified or adds a step to Undo.

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "app_rig.h"
#include "client_area.h"
#include "platform/ids.h"

namespace qnm::test {

class BrushPreviewWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;

    // A 40 x 30 map whose Field B holds 1 + (x + y) % 3, its sprites, and the group of
    // Field B's cells (1, 1) to (3, 2) less (3, 2); saved, on the "Field B" tab.
    void Prepare(WindowRig& rig) {
        QVERIFY(OpenNewProject(*folder_, rig.window(), 40, 30, 5));
        Editor& e = rig.editor();
        for (uint32_t y = 0; y < 30; ++y)
            for (uint32_t x = 0; x < 40; ++x) e.project.Cell(x, y).fieldB = uint16_t(1 + (x + y) % 3);
        QVERIFY(e.project.objects.Count() >= 2);
        rig.ClickTab(Part::MapTabs, int(MapTab::FieldB));
        e.SelectCells({1, 1, 4, 3}, SelectOp::Replace);
        e.SelectCells({3, 2, 4, 3}, SelectOp::Subtract);
        e.Command(kCmdGroupFromSelection);
        QCOMPARE(int(e.project.groupHeader.count), 1);
        e.SelectCells({}, SelectOp::Replace);
        e.Command(kCmdSave);
        QVERIFY(!e.project.modified.IsModified());
        rig.ClickTab(Part::PaneTabs, int(PaneTab::Tiles));
        e.mapView.RedrawMap(true);
        QApplication::processEvents();
    }
    // The pointer moved over the client area with no button held, or out of it.
    static void Hover(WindowRig& rig, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, rig.client()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(rig.client(), &e);
        QApplication::processEvents();
    }
    static void Leave(WindowRig& rig) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(rig.client(), &leave);
        QApplication::processEvents();
    }
    static QImage Shown(WindowRig& rig) {
        QApplication::processEvents();
        return rig.client()->Widget(Part::MapView)->grab().toImage();
    }
    // What the window shows of the map equals the view after a full redraw of the same state.
    static bool ShowsAFullRedraw(WindowRig& rig) {
        const QImage shown = Shown(rig);
        rig.editor().mapView.RedrawMap(false);
        return SameImage(shown, MapViewPicture(rig.editor()));
    }
    // The view pixels (zoom 1, no scroll) where now and before differ, as a box; empty for none.
    static Rect Differs(const QImage& now, const QImage& before) {
        Rect box;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if ((now.pixel(x, y) & 0xFFFFFFu) != (before.pixel(x, y) & 0xFFFFFFu))
                    box = Bounding(box, Rect{x, y, x + 1, y + 1});
        return box;
    }
    static Rect CellPixels(int x, int y, int w = 1, int h = 1) { return {x * 8, y * 8, (x + w) * 8, (y + h) * 8}; }
    // Half of each, channel by channel rounded down, as the float is drawn over the map.
    static uint32_t Half(uint32_t a, uint32_t b) {
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) out |= (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2 << shift;
        return out;
    }

private slots:
    void init() { folder_ = std::make_unique<TestFolder>(); }
    void cleanup() { folder_.reset(); }

    void aTileWithItsFlipsFollowsThePointerAndGoesWhenItLeaves() {
        WindowRig rig;
        Prepare(rig);
        Editor& e = rig.editor();
        rig.Click(rig.PaneCell(4));
        rig.ClickButton(Part::EditButton);
        e.Command(kCmdHorizontalFlip);
        e.Command(kCmdVerticalFlip);
        QVERIFY(e.state().hFlip && e.state().vFlip);
        Leave(rig);
        const QImage plain = Shown(rig);
        Hover(rig, rig.MapCell(5, 4));
        const QImage at = Shown(rig);
        // Only the cell under the pointer changes: tile 4 mirrored both ways, half over the
        // cell's own tile.
        QCOMPARE(Differs(at, plain), CellPixels(5, 4));
        for (int y = 0; y < 8; ++y) {
            const uint32_t* row = e.tileImages.ImageRow(4, 7 - y, true);
            for (int x = 0; x < 8; ++x)
                QCOMPARE(at.pixel(40 + x, 32 + y) & 0xFFFFFFu, Half(plain.pixel(40 + x, 32 + y), row[x]));
        }
        QVERIFY(ShowsAFullRedraw(rig));
        // It moves: the old cell shows the map again, the new one the preview.
        Hover(rig, rig.MapCell(12, 9));
        QCOMPARE(Differs(Shown(rig), plain), CellPixels(12, 9));
        QVERIFY(ShowsAFullRedraw(rig));
        Hover(rig, rig.MapCell(13, 9));
        QCOMPARE(Differs(Shown(rig), plain), CellPixels(13, 9));
        QVERIFY(ShowsAFullRedraw(rig));
        // Out of the window: the map as it was.
        Leave(rig);
        QCOMPARE(Differs(Shown(rig), plain), Rect{});
        QVERIFY(ShowsAFullRedraw(rig));
    }

    void theSpriteOnItsTabAndAGroupFromItsCorner() {
        WindowRig rig;
        Prepare(rig);
        Editor& e = rig.editor();
        // The sprite on "Sprites".
        rig.ClickTab(Part::MapTabs, int(MapTab::Sprites));
        rig.ClickTab(Part::PaneTabs, int(PaneTab::Sprites));
        rig.ClickButton(Part::EditButton);
        e.SelectItem(1);
        QCOMPARE(e.state().currentSprite, 1);
        Leave(rig);
        QImage plain = Shown(rig);
        // The whole object, from the cell under the pointer right and down, as a click puts it.
        const ObjectPicture* sprite = e.project.objects.Picture(1);
        QVERIFY(sprite && (sprite->width > 8 || sprite->height > 8));
        const auto spriteAt = [&](int x, int y) { return Rect{x * 8, y * 8, x * 8 + sprite->width, y * 8 + sprite->height}; };
        Hover(rig, rig.MapCell(7, 3));
        QVERIFY(e.state().preview.has_value());
        QCOMPARE(Differs(Shown(rig), plain), spriteAt(7, 3));
        QVERIFY(ShowsAFullRedraw(rig));
        Hover(rig, rig.MapCell(8, 3));
        QCOMPARE(Differs(Shown(rig), plain), spriteAt(8, 3));
        QVERIFY(ShowsAFullRedraw(rig));
        Hover(rig, rig.MapCell(2, 8));
        QCOMPARE(Differs(Shown(rig), plain), spriteAt(2, 8));
        QVERIFY(ShowsAFullRedraw(rig));
        Leave(rig);
        QCOMPARE(Differs(Shown(rig), plain), Rect{});
        // The group on "Field B", its corner at the pointer, its empty cell leaving the map alone.
        rig.ClickTab(Part::MapTabs, int(MapTab::FieldB));
        rig.ClickTab(Part::PaneTabs, int(PaneTab::Groups));
        QCOMPARE(e.state().mode, EditMode::Edit);
        Leave(rig);
        plain = Shown(rig);
        // (At (10, 11) no cell of the group holds the tile beneath it.)
        Hover(rig, rig.MapCell(10, 11));
        const QImage group = Shown(rig);
        QCOMPARE(Differs(group, plain), CellPixels(10, 11, 3, 2));
        QCOMPARE(Differs(group.copy(96, 96, 8, 8), plain.copy(96, 96, 8, 8)), Rect{});
        QVERIFY(ShowsAFullRedraw(rig));
        // A cell to the right: the two places overlap.
        Hover(rig, rig.MapCell(11, 11));
        QCOMPARE(Differs(Shown(rig), plain), CellPixels(11, 11, 3, 2));
        QVERIFY(ShowsAFullRedraw(rig));
        Leave(rig);
        QCOMPARE(Differs(Shown(rig), plain), Rect{});
        QVERIFY(ShowsAFullRedraw(rig));
    }

    void onlyModeEditShowsItAndItChangesNothingOfTheProject() {
        WindowRig rig;
        Prepare(rig);
        Editor& e = rig.editor();
        rig.Click(rig.PaneCell(2));
        Leave(rig);
        const QImage plain = Shown(rig);
        const QString undo = rig.window().Action(kCmdUndo)->text();
        for (const Part button : {Part::InfoButton, Part::DeleteButton, Part::SelectButton, Part::FillButton}) {
            rig.ClickButton(button);
            Hover(rig, rig.MapCell(6, 6));
            Hover(rig, rig.MapCell(7, 6));
            QVERIFY(!e.state().preview.has_value());
            QCOMPARE(Differs(Shown(rig), plain), Rect{});
            Leave(rig);
        }
        // (Delete made the empty tile current, which puts nothing to show down.)
        rig.ClickButton(Part::EditButton);
        rig.Click(rig.PaneCell(2));
        QCOMPARE(e.state().currentTile, 2);
        for (int x = 0; x < 6; ++x) Hover(rig, rig.MapCell(6 + x, 6));
        QVERIFY(e.state().preview.has_value());
        QCOMPARE(Differs(Shown(rig), plain), CellPixels(11, 6));
        // A mode change takes it away at once, the pointer still there.
        rig.ClickButton(Part::InfoButton);
        Hover(rig, rig.MapCell(11, 6));
        QVERIFY(!e.state().preview.has_value());
        QCOMPARE(Differs(Shown(rig), plain), Rect{});
        rig.ClickButton(Part::EditButton);
        Hover(rig, rig.MapCell(11, 6));
        QVERIFY(e.state().preview.has_value());
        // Nothing of it is the project's: no "*" in the title, Undo still names the step before.
        QVERIFY(!e.project.modified.IsModified());
        QVERIFY(!rig.window().windowTitle().endsWith("*"));
        QCOMPARE(rig.window().Action(kCmdUndo)->text(), undo);
        QCOMPARE(undo, QString("&Undo New Group\tCtrl+Z"));
    }
};

}  // namespace qnm::test

QTEST_MAIN(qnm::test::BrushPreviewWindowTest)
#include "brush_preview_test.moc"
