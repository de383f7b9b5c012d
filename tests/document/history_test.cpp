// The history of changes on its own, over a project built in the test and changed through
// the doors of change: every kind of step undone and redone exactly, gestures, the saved
// state and the memory bound.

#include "document/history/history.h"

#include <gtest/gtest.h>

#include <random>

#include "document/history/library_edits.h"
#include "document/history/map_edits.h"
#include "document/operations/map_resize.h"
#include "fake_port.h"
#include "fixtures.h"
#include "project_compare.h"

namespace qnm::test {
namespace {

// The tests edit one project through MapEdits, LibraryEdits and MapResize, which record their
// changes as steps in a shared History. The constructor fills the project with direct Replace
// calls, which leave no steps, and then copies it as the state that undoing everything must reach.
// A test usually copies the project after its edits, walks the history back and forth, and
// compares whole stores with those copies. Changes returned by the edits and by Undo and Redo are
// checked too, since they say which cells, groups or objects were touched. Some tests build a
// second History over the same project to set a small byte limit.
int Stripes(int x, int y) { return (x + 2 * y) & 15; }
// Blocks of 2 x 2 pixels in two values: pixel (0, 0) gives 4, pixel (2, 0) gives 9 and pixel (2,
// 2) gives 4 again.
int Checks(int x, int y) { return ((x / 2 + y / 2) & 1) ? 9 : 4; }

class HistoryTest : public ::testing::Test {
public:
    // The members that take a reference to project are already built when this body runs, and they
    // see what it fills in. None of these calls goes through an edit class, so CanUndo is still
    // false when a test begins.
    HistoryTest() {
        TileSetHeader tiles = Project::NewTileHeader();
        tiles.count = 4;
        tiles.width = tiles.height = 8;
        project.ReplaceTiles(tiles, std::vector<uint8_t>(4 * 64, 7));
        std::vector<MapCell> cells(6 * 5);
        // Neighbouring cells differ, and the last two values are unique to each cell, so a cell
        // put back in the wrong place is not equal to the one that belongs there.
        for (size_t i = 0; i < cells.size(); ++i)
            cells[i] = MapCell{uint16_t(i % 4), uint16_t((i + 1) % 4), uint16_t(i % 5), uint16_t(i % 3),
                               uint32_t(0xA0000000u + i), uint32_t(0x0B000000u + i)};
        project.ReplaceMap(Project::NewMapHeader(6, 5), *MapGrid::FromCells(6, 5, cells));
        ObjectHeader objects = Project::NewCountHeader("QNO");
        objects.count = 5;
        std::vector<uint8_t> data;
        // The sizes differ, so the bitmaps, laid end to end in one block, differ in length.
        // Removing one from the middle moves the data behind it, and undo has to open a gap of
        // just the right size.
        for (auto [w, h] : {std::pair{8, 8}, {16, 8}, {8, 16}, {16, 16}, {24, 8}}) {
            const Bytes b = Bmp4File(w, h, w == 16 ? Stripes : Checks);
            data.insert(data.end(), b.begin(), b.end());
        }
        project.ReplaceObjects(objects, data);
        GroupHeader groups = Project::NewCountHeader("QNG");
        groups.count = 2;
        // The cells of all groups lie in one list, row by row: group 0 is 2 x 2 and takes entries
        // 0 to 3, group 1 is 3 x 1 and takes entries 4 to 6.
        project.ReplaceGroups(groups, {GroupRecord{2, 2, 0}, GroupRecord{3, 1, 0}},
                              {{1, 0, 0}, {0, 0, 0}, {2, 1, 0}, {3, 3, 0}, {1, 2, 0}, {2, 0, 0}, {3, 1, 0}});
        // Must stay last: a copy taken earlier would lack a store, and each comparison with it
        // after undoing would fail.
        original = project;
    }

    // Undoes every step and checks the project is the original again, then redoes them all
    // and checks it is `end`.
    void RoundTrip(const Project& end) {
        // Undo returns an empty optional when no step is left, which ends the loop. It also does
        // so while a gesture is open, so a caller must end its gesture first. The edits must fit
        // the history's bound too, or the original can't be reached.
        while (history.Undo()) {
        }
        EXPECT_EQ(CompareStores(project, original), "");
        while (history.Redo()) {
        }
        EXPECT_EQ(CompareStores(project, end), "");
    }

    // Declared before the history and the edit classes, since members are built in this order and
    // the others are given a reference to it.
    Project project;
    Project original;
    History history{project};
    MapEdits map{project, history};
    LibraryEdits library{project, history};
    FakePort port;
    MapResize resize{project, history, port};
};

TEST_F(HistoryTest, PutUndoneGivesTheOriginalAndRedoneTheEdit) {
    EXPECT_FALSE(history.CanUndo());
    map.PutTile(2, 3, Layer::FieldA, 3, kFlipH | kFlipV);
    const Project edited = project;
    ASSERT_TRUE(history.CanUndo());
    EXPECT_EQ(history.UndoName(), "Paint");
    const std::optional<Change> undone = history.Undo();
    ASSERT_TRUE(undone);
    // The right and bottom edges of a Rect lie just outside it, so the single cell 2, 3 is {2, 3,
    // 3, 4}.
    EXPECT_EQ(undone->cells, (Rect{2, 3, 3, 4}));
    EXPECT_EQ(CompareStores(project, original), "");
    EXPECT_EQ(history.RedoName(), "Paint");
    EXPECT_FALSE(history.Undo());
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(CompareStores(project, edited), "");
    EXPECT_FALSE(history.Redo());
}

// Names follow what was written as well as the method called: PutTile with tile 0 and no flips is
// an "Erase", and PutSprite with sprite 2 is a "Paint".
TEST_F(HistoryTest, EachDoorNamesItsStep) {
    map.PutTile(1, 0, Layer::FieldB, 0, 0);
    map.PutSprite(1, 0, 2);
    map.StampGroup(0, 0, Layer::FieldA, 1);
    map.SetGroupCell(0, 1, 0, 3, kFlipH);
    library.AppendGroup(2, 1);
    library.DeleteGroup(0);
    library.AppendObject(Bmp4File(8, 8, Stripes));
    library.DeleteObject(2);
    resize.ResizeTo(7, 7);
    const Project end = project;
    // Undo names run from the newest step to the oldest, so the list reads in reverse order of the
    // calls above.
    EXPECT_EQ(history.UndoNames(), (std::vector<std::string>{"Resize", "Delete Sprite", "Add Sprite", "Delete Group",
                                                             "New Group", "Edit Group", "Stamp", "Paint", "Erase"}));
    history.Undo();
    history.Undo();
    // Redo names start with the step that Redo would take next. Resize was undone first, so it
    // comes last.
    EXPECT_EQ(history.RedoNames(), (std::vector<std::string>{"Delete Sprite", "Resize"}));
    RoundTrip(end);
}

TEST_F(HistoryTest, EachDoorReportsOnlyTheCellsItChanged) {
    // A write of what a cell holds changes nothing and reports nothing to redraw; a real
    // change reports its cell.
    const MapCell c = original.Cell(2, 1);
    // The low byte of prop holds Field B's flags and the high byte Field A's. Each write must pass
    // back its own byte, or the flags would change even though the tile doesn't.
    EXPECT_TRUE(map.PutTile(2, 1, Layer::FieldB, c.fieldB, uint8_t(c.prop & 0xFF)).Empty());
    EXPECT_TRUE(map.PutTile(2, 1, Layer::FieldA, c.fieldA, uint8_t(c.prop >> 8)).Empty());
    EXPECT_TRUE(map.PutSprite(2, 1, c.sprite).Empty());
    const GroupCell& g = original.groupSubData[0];
    EXPECT_TRUE(map.SetGroupCell(0, 0, 0, g.tile, g.attr).Empty());
    EXPECT_FALSE(history.Modified());
    // The modulo keeps the new tile among the four there are, and adding 1 makes sure it differs
    // from the old one.
    EXPECT_EQ(map.PutTile(2, 1, Layer::FieldB, uint16_t((c.fieldB + 1) % 4), 0), (Rect{2, 1, 3, 2}));
    EXPECT_EQ(map.PutSprite(3, 1, uint16_t(original.Cell(3, 1).sprite + 1)), (Rect{3, 1, 4, 2}));
    // Cell 1, 1 of a group two cells wide is entry 1 + 1 * 2 = 3. The reported Rect counts cells
    // within the group, not on the map.
    EXPECT_EQ(map.SetGroupCell(0, 1, 1, uint16_t(original.groupSubData[3].tile ^ 1), 0), (Rect{1, 1, 2, 2}));
    // A stamp over cells that already hold the group reports nothing the second time.
    EXPECT_EQ(map.StampGroup(0, 3, Layer::FieldA, 1), (Rect{0, 3, 3, 4}));
    EXPECT_TRUE(map.StampGroup(0, 3, Layer::FieldA, 1).Empty());
}

TEST_F(HistoryTest, AGestureIsOneStepAndAnEmptyOneNone) {
    history.BeginGesture();
    for (int x = 0; x < 6; ++x) map.PutTile(x, 1, Layer::FieldB, 2, kFlipH | kFlipV);
    EXPECT_FALSE(history.CanUndo());  // the button is still down
    EXPECT_FALSE(history.Undo());
    // An open gesture already counts as unsaved work, though its step can't be undone yet.
    EXPECT_TRUE(history.Modified());
    history.EndGesture();
    EXPECT_EQ(history.Steps(), 1u);
    const Project painted = project;

    // Writing what the cells hold, or painting and taking it back, leaves no step.
    history.BeginGesture();
    map.PutTile(0, 1, Layer::FieldB, 2, kFlipH | kFlipV);
    // The first gesture touched row 1 only, so the original still tells what this cell holds now.
    const MapCell was = original.Cell(3, 3);
    map.PutTile(3, 3, Layer::FieldA, uint16_t((was.fieldA + 1) % 4), kFlipH);
    // Both tile and flags return to their old values. The gesture is judged by its net effect when
    // it ends, so these two writes cancel out.
    map.PutTile(3, 3, Layer::FieldA, was.fieldA, uint8_t(was.prop >> 8));
    history.EndGesture();
    history.BeginGesture();
    history.EndGesture();
    EXPECT_EQ(history.Steps(), 1u);
    EXPECT_EQ(CompareStores(project, painted), "");

    const std::optional<Change> undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->cells, (Rect{0, 1, 6, 2}));
    EXPECT_EQ(CompareStores(project, original), "");
}

TEST_F(HistoryTest, DraggingBackAndForthKeepsOneValuePerCell) {
    history.BeginGesture();
    for (int x = 0; x < 6; ++x) map.PutTile(x, 2, Layer::FieldB, 1, 0);
    history.EndGesture();
    const uint64_t once = history.Bytes();
    history.BeginGesture();
    // 300 writes over the same six cells, left to right with tile 2 and right to left with tile 3.
    // Keeping every write would make the step many times larger than the first one.
    for (int pass = 0; pass < 50; ++pass)
        for (int x = 0; x < 6; ++x) map.PutTile(pass % 2 ? 5 - x : x, 2, Layer::FieldB, uint16_t(2 + pass % 2), 0);
    history.EndGesture();
    EXPECT_EQ(history.Bytes(), 2 * once);
    const Project end = project;
    history.Undo();
    // Undo must give the value from before the gesture, which is 1, and not the 2 or 3 written by
    // an earlier pass.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(project.Cell(uint32_t(x), 2).fieldB, 1);
    RoundTrip(end);
}

TEST_F(HistoryTest, StampIsClippedAtTheMapsEdgesAndComesBackWhole) {
    library.AppendGroup(4, 3);
    // The fixture has groups 0 and 1, so the appended one is number 2.
    const unsigned g = 2;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) map.SetGroupCell(g, x, y, uint16_t(1 + (x + y) % 3), uint16_t(x & 3));
    const Project before = project;
    const Rect area = map.StampGroup(4, 3, Layer::FieldA, g);
    // The group is 4 x 3 and the map 6 x 5, so from cell 4, 3 only columns 4 and 5 and rows 3 and
    // 4 are on the map.
    EXPECT_EQ(area, (Rect{4, 3, 6, 5}));
    // The stamp held 2 x 2 cells of the map: what the step keeps grows with that.
    const uint64_t afterStamp = history.Bytes();
    history.Undo();
    EXPECT_EQ(CompareStores(project, before), "");
    const std::optional<Change> redone = history.Redo();
    ASSERT_TRUE(redone);
    EXPECT_EQ(redone->cells, area);
    // Map cell 5, 4 shows the group's cell 1, 1, whose tile is 1 + (1 + 1) % 3 = 3.
    EXPECT_EQ(project.Cell(5, 4).fieldA, 1 + (1 + 1) % 3);
    EXPECT_EQ(project.Cell(3, 3), before.Cell(3, 3));
    EXPECT_EQ(history.Bytes(), afterStamp);

    // A bigger stamp keeps more: 16 bytes for each map cell it covers.
    const uint64_t small = history.Bytes();
    map.StampGroup(0, 0, Layer::FieldB, g);
    // The whole group fits here, so the step covers 12 map cells, or 192 bytes. The upper limit
    // leaves 512 bytes for the step's own bookkeeping.
    EXPECT_GE(history.Bytes() - small, 4u * 3u * sizeof(MapCell));
    EXPECT_LT(history.Bytes() - small, 4u * 3u * sizeof(MapCell) + 512u);
}

TEST_F(HistoryTest, GroupCellEditsUndoWithinTheirGroup) {
    history.BeginGesture();
    map.SetGroupCell(1, 0, 0, 0, 0);
    map.SetGroupCell(1, 2, 0, 3, kFlipV);
    history.EndGesture();
    EXPECT_EQ(history.UndoName(), "Edit Group");
    const std::optional<Change> undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_EQ(undone->group, 1);
    // One Rect surrounds both edits, so it takes in cell 1, 0 between them, which was not written.
    EXPECT_EQ(undone->groupCells, (Rect{0, 0, 3, 1}));
    EXPECT_TRUE(undone->cells.Empty());
    EXPECT_EQ(CompareStores(project, original), "");
}

TEST_F(HistoryTest, DeletedObjectComesBackWithEveryCellThatShowedIt) {
    // Object 1 is the first that can go, 4 the last; each undone gives the store and every
    // cell back, and redone equals the delete.
    for (int k : {1, 2, 4}) {
        SCOPED_TRACE(k);
        const std::optional<Rect> changed = library.DeleteObject(k);
        ASSERT_TRUE(changed);
        EXPECT_EQ(project.objects.Count(), 4);
        for (size_t i = 0; i < project.mapData.size(); ++i) {
            const int was = original.mapData[i].sprite;
            // Cells that showed the deleted object fall back to 0 and higher numbers move down by
            // one. With k = 2, sprite 1 stays 1, 2 becomes 0, 3 becomes 2 and 4 becomes 3.
            EXPECT_EQ(project.mapData[i].sprite, was == k ? 0 : was > k ? was - 1 : was);
        }
        const Project deleted = project;
        const std::optional<Change> undone = history.Undo();
        ASSERT_TRUE(undone);
        EXPECT_EQ(undone->objectAdded, k);
        EXPECT_EQ(undone->cells, *changed);
        EXPECT_EQ(CompareStores(project, original), "");
        history.Redo();
        EXPECT_EQ(CompareStores(project, deleted), "");
        // Leaves the project as the original again, which the next k counts on.
        history.Undo();
    }
}

TEST_F(HistoryTest, TheOnlyObjectAfterTheCrossDeletedAndBack) {
    ObjectHeader two = Project::NewCountHeader("QNO");
    two.count = 2;
    Bytes data = Bmp4File(8, 8, Checks);
    const Bytes second = Bmp4File(16, 16, Stripes);
    data.insert(data.end(), second.begin(), second.end());
    project.ReplaceObjects(two, data);
    // Only objects 0 and 1 exist now, so the fixture's sprite numbers are folded into that range
    // before the copy is taken.
    for (MapCell& c : project.mapData) c.sprite = c.sprite % 2;
    const Project start = project;
    library.DeleteObject(1);
    EXPECT_EQ(project.objects.Block().size(), Bmp4File(8, 8, Checks).size());
    for (const MapCell& c : project.mapData) EXPECT_EQ(c.sprite, 0);
    history.Undo();
    EXPECT_EQ(CompareStores(project, start), "");
}

TEST_F(HistoryTest, CropAndGrowUndoneGiveTheCroppedCellsBack) {
    // The same size gives back the same map: no step.
    resize.ResizeTo(6, 5);
    EXPECT_EQ(history.Steps(), 0u);
    resize.ResizeTo(2, 3);
    resize.ResizeTo(9, 8);
    const Project grown = project;
    // Cell 5, 4 was cut off by the crop to 2 x 3 and comes back blank when the map grows. Its old
    // content is then held by the history alone.
    EXPECT_EQ(project.Cell(5, 4), MapCell{});
    const std::optional<Change> undone = history.Undo();
    ASSERT_TRUE(undone);
    EXPECT_TRUE(undone->resized);
    EXPECT_EQ(project.mapHeader().width, 2u);
    history.Undo();
    EXPECT_EQ(CompareStores(project, original), "");
    history.Redo();
    history.Redo();
    EXPECT_EQ(CompareStores(project, grown), "");
}

TEST_F(HistoryTest, NewAndDeletedGroupsComeAndGoAtTheirNumbers) {
    library.AppendGroup(1, 2);
    map.SetGroupCell(2, 0, 1, 3, 0);
    const std::optional<Change> deleted = library.DeleteGroup(0);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->groupRemoved, 0);
    ASSERT_EQ(project.groupHeader.count, 2);
    EXPECT_EQ(project.groupData[0], (GroupRecord{3, 1, 0}));
    // The three groups had 4 + 3 + 2 = 9 cells, and deleting group 0 takes its 4 away. The old
    // group 1 is now number 0.
    EXPECT_EQ(project.groupSubData.size(), 5u);
    // Groups 0 and 1 are left, so number 2 is out of range. The call returns nothing and adds no
    // step.
    EXPECT_FALSE(library.DeleteGroup(2));
    const Project end = project;
    const std::optional<Change> back = history.Undo();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->groupAdded, 0);
    // With group 0 back in front, group 2's cells follow the 4 + 3 cells of the others, at entries
    // 7 and 8. Entry 8 still has the tile set before the delete.
    EXPECT_EQ(project.groupSubData[7], (GroupCell{0, 0, 0}));
    EXPECT_EQ(project.groupSubData[8], (GroupCell{3, 0, 0}));
    history.Undo();
    const std::optional<Change> gone = history.Undo();
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->groupRemoved, 2);
    RoundTrip(end);
}

TEST_F(HistoryTest, EditSaveUndoRedoIsModifiedCleanModifiedClean) {
    EXPECT_FALSE(history.Modified());
    map.PutSprite(0, 0, 3);
    EXPECT_TRUE(history.Modified());
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
    history.Undo();
    EXPECT_TRUE(history.Modified());
    history.Redo();
    EXPECT_FALSE(history.Modified());
    // Undo back to the save and take another road: the saved state can't come back.
    history.Undo();
    map.PutSprite(1, 1, 4);
    // The history holds one step again, as it did at the save, but a different one. Comparing step
    // counts alone would call this state saved.
    EXPECT_TRUE(history.Modified());
    history.Undo();
    EXPECT_TRUE(history.Modified());
    history.Redo();
    EXPECT_EQ(project.Cell(1, 1).sprite, 4);
    EXPECT_EQ(project.Cell(0, 0).sprite, original.Cell(0, 0).sprite);
    EXPECT_TRUE(history.Modified());
    // An import (or a damaged load) matches no file until it is saved.
    history.Clear();
    EXPECT_FALSE(history.Modified());
    history.MarkUnsaved();
    EXPECT_TRUE(history.Modified());
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
}

TEST_F(HistoryTest, TheProjectsModifiedStateFollowsTheHistory) {
    project.modified.Follow(&history);
    map.PutTile(4, 4, Layer::FieldA, 3, 0);
    EXPECT_TRUE(project.modified.IsModified());
    project.modified.MarkSaved();
    EXPECT_FALSE(project.modified.IsModified());
    history.Undo();
    EXPECT_TRUE(project.modified.IsModified());
    // A copy answers as its original did then, whatever the history does later.
    const Project copy = project;
    history.Redo();
    EXPECT_FALSE(project.modified.IsModified());
    EXPECT_TRUE(copy.modified.IsModified());
    // Opening a project starts the history afresh; an import matches no file.
    project.modified.MarkOpened(false);
    EXPECT_EQ(history.Steps(), 0u);
    EXPECT_TRUE(project.modified.IsModified());
    project.modified.MarkOpened(true);
    EXPECT_FALSE(project.modified.IsModified());
    // The history is declared after the project and so destroyed before it. Detaching here keeps
    // the project from pointing at a history that is gone.
    project.modified.Follow(nullptr);
}

TEST_F(HistoryTest, CloseStepEndsTheStepAndTheGestureGoesOn) {
    history.BeginGesture();
    map.PutTile(0, 0, Layer::FieldB, 3, 0);
    // Saving in the middle of a gesture closes the step so far, so that the saved state lies
    // between two steps and undo can stop exactly there.
    history.MarkSaved();
    EXPECT_FALSE(history.Modified());
    map.PutTile(1, 0, Layer::FieldB, 3, 0);
    EXPECT_TRUE(history.Modified());
    history.EndGesture();
    EXPECT_EQ(history.Steps(), 2u);
    history.Undo();
    EXPECT_FALSE(history.Modified());
    EXPECT_EQ(project.Cell(0, 0).fieldB, 3);
}

TEST_F(HistoryTest, TheBoundDropsTheOldestStepsAndTheRestStillUndoExactly) {
    History small(project, 2000);
    MapEdits edits(project, small);
    std::vector<Project> states{project};
    for (int i = 0; i < 40; ++i) {
        // The first 30 puts visit each cell once, then row 0 comes round again. Put 30 writes tile
        // 1 to cell 0, 0 as put 0 did, but with flags 2 instead of 0, so it still changes the
        // cell.
        edits.PutTile(i % 6, (i / 6) % 5, Layer::FieldB, uint16_t(1 + i % 3), uint8_t(i % 4));
        states.push_back(project);
        EXPECT_LE(small.Bytes(), 2000u);
    }
    const size_t kept = small.Steps();
    ASSERT_LT(kept, 40u);
    ASSERT_GT(kept, 1u);
    // The saved state (the start) was dropped with its step: modified until the next save.
    EXPECT_TRUE(small.Modified());
    for (size_t back = 1; back <= kept; ++back) {
        ASSERT_TRUE(small.Undo());
        // The last entry is the project as it is before any undo, so one undo must match the entry
        // before it, and so on down.
        EXPECT_EQ(CompareStores(project, states[states.size() - 1 - back]), "") << back;
    }
    EXPECT_FALSE(small.Undo());
    // All kept steps are undone, yet this is not the start of the test: the steps before it are
    // gone, and the saved state with them.
    EXPECT_TRUE(small.Modified());
    small.MarkSaved();
    EXPECT_FALSE(small.Modified());

    // One step larger than the whole bound is still kept, alone.
    History tiny(project, 64);
    MapResize big(project, tiny, port);
    const Project before = project;
    big.ResizeTo(40, 40);
    EXPECT_EQ(tiny.Steps(), 1u);
    EXPECT_GT(tiny.Bytes(), 64u);
    tiny.Undo();
    EXPECT_EQ(CompareStores(project, before), "");
}

TEST_F(HistoryTest, SeededRandomEditsUndoAndRedoThroughEveryState) {
    std::mt19937 random(20240611);
    // Gives 0 to n - 1, so n must be above zero. The fixed seed repeats the same numbers on each
    // run, so a failure can be reproduced.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // The project after each step, the start first.
    std::vector<Project> states{project};
    for (int i = 0; i < 500; ++i) {
        // Some gestures hold several changes of different kinds.
        if (!history.InGesture() && pick(4) == 0) history.BeginGesture();
        // Read anew each round, because case 8 may have changed the map's size.
        const int w = int(project.mapHeader().width), h = int(project.mapHeader().height);
        switch (pick(9)) {
            case 0: map.PutTile(pick(w), pick(h), pick(2) ? Layer::FieldA : Layer::FieldB, uint16_t(pick(4)),
                                uint8_t(pick(4))); break;
            case 1: map.PutSprite(pick(w), pick(h), uint16_t(pick(project.objects.Count() + 1))); break;
            case 2:
                if (project.groupHeader.count) map.StampGroup(pick(w), pick(h), Layer::FieldB,
                                                              unsigned(pick(project.groupHeader.count)));
                break;
            case 3:
                if (project.groupHeader.count) {
                    const unsigned g = unsigned(pick(project.groupHeader.count));
                    map.SetGroupCell(g, pick(project.groupData[g].width), pick(project.groupData[g].height),
                                     uint16_t(pick(4)), uint16_t(pick(4)));
                }
                break;
            case 4: library.AppendGroup(uint16_t(1 + pick(3)), uint16_t(1 + pick(3))); break;
            case 5:
                if (project.groupHeader.count > 1) library.DeleteGroup(unsigned(pick(project.groupHeader.count)));
                break;
            case 6:
                if (project.objects.Count() < 8) library.AppendObject(Bmp4File(8 * (1 + pick(2)), 8, Stripes));
                break;
            case 7:
                // Counts from 1 so that object 0 is never picked: with five objects this gives 1
                // to 4.
                if (project.objects.Count() > 2) library.DeleteObject(1 + pick(project.objects.Count() - 1));
                break;
            case 8: resize.ResizeTo(unsigned(2 + pick(8)), unsigned(2 + pick(8))); break;
        }
        if (history.InGesture() && pick(3) == 0) history.EndGesture();
        // States holds one entry more than there are steps, so equal numbers mean that this round
        // completed a step. A change that did nothing, or a gesture still open, adds no step and
        // so no copy.
        if (history.Steps() == states.size()) states.push_back(project);
    }
    history.EndGesture();
    if (history.Steps() == states.size()) states.push_back(project);
    // This would also fail if the history had dropped old steps to stay within its bound, and the
    // walk below needs them all.
    ASSERT_EQ(history.Steps() + 1, states.size());
    ASSERT_GT(history.Steps(), 200u);
    for (size_t at = states.size() - 1; at > 0; --at) {
        ASSERT_TRUE(history.Undo());
        ASSERT_EQ(CompareStores(project, states[at - 1]), "") << "undo to " << at - 1;
    }
    EXPECT_FALSE(history.Undo());
    for (size_t at = 1; at < states.size(); ++at) {
        ASSERT_TRUE(history.Redo());
        ASSERT_EQ(CompareStores(project, states[at]), "") << "redo to " << at;
    }
}

}  // namespace
}  // namespace qnm::test
