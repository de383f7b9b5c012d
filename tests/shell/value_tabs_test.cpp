// The Flags and Specials tabs as a person uses them, through edit scripts and the editor:
// painting, dragging, erasing and picking a cell's value word, filling, the region verbs on
// values with their undo giving back every 32-bit number exactly, the values clipboard that
// pastes only there, the tabs' numbers beside "Group Edit" and what the Values pane enables.

#include <sstream>

#include "project_compare.h"
#include "script_fixture.h"

namespace qnm::test {
namespace {

// A tab and the cell word it edits.
struct ValueTab {
    const char* name;
    uint32_t MapCell::*word;
    uint32_t MapCell::*other;
};
constexpr ValueTab kValueTabs[] = {{"flags", &MapCell::flags, &MapCell::specials},
                                   {"specials", &MapCell::specials, &MapCell::flags}};

class ValueTabsTest : public ScriptTest {
public:
    // A w x h project whose cells all hold tiles, a sprite, and flags and specials with the
    // high bits set, each cell's different: what a value verb must leave or give back.
    void Filled(unsigned w, unsigned h) {
        NewProject(w, h, 6);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x) {
                MapCell& c = project().Cell(x, y);
                c = MapCell{uint16_t(1 + (x + y) % 5), uint16_t(1 + x % 3), uint16_t(y % 3), uint16_t(x % 2 ? 0x0301 : 0x0002),
                            0x80000000u | (x << 8) | y, 0xC0000000u | (y << 8) | x};
            }
        editor.mapView.RedrawMap(false);
        editor.history.Clear();
    }
    // "print values" of the cells of row y from x0 to x1, one line.
    std::string Row(const char* word, uint32_t y, uint32_t x0, uint32_t x1) const {
        std::ostringstream os;
        for (uint32_t x = x0; x <= x1; ++x) os << (x > x0 ? " " : "") << ValueIn(CellAt(x, y), Word(word));
        return os.str();
    }
    static ValueWord Word(const char* name) { return std::string(name) == "flags" ? ValueWord::Flags : ValueWord::Specials; }
};

TEST_F(ValueTabsTest, EditDragDeleteAndInfoWriteAndPickTheTabsWordAloneAndEachUndoesExactly) {
    for (const ValueTab& t : kValueTabs) {
        SCOPED_TRACE(t.name);
        Filled(6, 4);
        const Project before = project();
        const std::string tab = std::string("tab ") + t.name + "\n";
        // Choosing the tab shows the Values pane; Edit paints whatever the pane shows.
        EXPECT_EQ(Script(tab + "mode edit\nvalue 0xFFFFFFFF\nclick 1 1\nvalue 70000\ndrag 0 0 3 0\n"), std::nullopt);
        EXPECT_EQ(editor.state().paneTab, PaneTab::Values);
        EXPECT_EQ(Script("pane tiles\nmode edit\nvalue 4294967294\nclick 5 3\n"), std::nullopt);
        EXPECT_EQ(CellAt(1, 1).*t.word, 0xFFFFFFFFu);
        EXPECT_EQ(Row(t.name, 0, 0, 3), "70000 70000 70000 70000");
        EXPECT_EQ(CellAt(5, 3).*t.word, 0xFFFFFFFEu);
        EXPECT_EQ(Script("mode delete\nclick 2 0\nprint values 2 0\nprint values 1 1\n"), std::nullopt);
        // print values gives flags then specials.
        const uint32_t otherOf11 = before.Cell(1, 1).*t.other;
        const std::string flagsFirst = std::string(t.name) == "flags"
                                           ? "4294967295 " + std::to_string(otherOf11)
                                           : std::to_string(otherOf11) + " 4294967295";
        const std::string zeroAt20 = std::string(t.name) == "flags"
                                         ? "0 " + std::to_string(before.Cell(2, 0).*t.other)
                                         : std::to_string(before.Cell(2, 0).*t.other) + " 0";
        EXPECT_EQ(Printed(), zeroAt20 + "\n" + flagsFirst + "\n");
        // Only the tab's word changed: tiles, sprite, prop and the other word stay.
        for (uint32_t y = 0; y < 4; ++y)
            for (uint32_t x = 0; x < 6; ++x) {
                MapCell expected = before.Cell(x, y);
                expected.*t.word = CellAt(x, y).*t.word;
                EXPECT_EQ(CellAt(x, y), expected) << x << "," << y;
            }
        // Info picks the cell's value into the value to paint; so does Ctrl+click in Edit mode.
        EXPECT_EQ(Script("mode info\nclick 1 1\n"), std::nullopt);
        EXPECT_EQ(editor.state().currentValue, 0xFFFFFFFFu);
        EXPECT_EQ(Script("mode edit\nctrl-click 4 2\n"), std::nullopt);
        EXPECT_EQ(editor.state().currentValue, before.Cell(4, 2).*t.word);
        // Painting a cell with the value it holds is no step.
        EXPECT_EQ(Script("click 4 2\nprint history"), std::nullopt);
        EXPECT_EQ(Printed(), "undo Erase\nundo Paint\nundo Paint\nundo Paint\n");
        EXPECT_EQ(Script("undo 4"), std::nullopt);
        EXPECT_EQ(CompareStores(before, project()), "");
        EXPECT_EQ(Script("redo 2"), std::nullopt);
        EXPECT_EQ(CellAt(1, 1).*t.word, 0xFFFFFFFFu);
        EXPECT_EQ(Row(t.name, 0, 0, 3), "70000 70000 70000 70000");
        EXPECT_EQ(CellAt(5, 3).*t.word, before.Cell(5, 3).*t.word);
    }
}

TEST_F(ValueTabsTest, FillFloodsTheSameValueFillsTheSelectionAndUndoesToTheBit) {
    for (const ValueTab& t : kValueTabs) {
        SCOPED_TRACE(t.name);
        NewProject(7, 5, 4);
        // A ring of 0x80000001 around 3 x 1 cells of 0xDEADBEEF; the rest 0.
        for (uint32_t y = 1; y <= 3; ++y)
            for (uint32_t x = 1; x <= 5; ++x) project().Cell(x, y).*t.word = (y == 2 && x > 1 && x < 5) ? 0xDEADBEEFu : 0x80000001u;
        for (uint32_t y = 0; y < 5; ++y)
            for (uint32_t x = 0; x < 7; ++x) project().Cell(x, y).*t.other = 1000 + x + 10 * y;
        editor.history.Clear();
        const Project before = project();
        // The fill reaches the 4-connected cells holding the clicked value, with the current
        // value whatever the pane shows.
        EXPECT_EQ(Script(std::string("tab ") + t.name + "\npane sprites\nvalue 0x7\nmode fill\nclick 3 2\n"), std::nullopt);
        EXPECT_EQ(Row(t.name, 2, 0, 6), "0 2147483649 7 7 7 2147483649 0");
        EXPECT_EQ(Row(t.name, 1, 0, 6), "0 2147483649 2147483649 2147483649 2147483649 2147483649 0");
        // The outer zeros are one region around the ring; a fill line acts in any mode.
        EXPECT_EQ(Script("mode info\nvalue 9\nfill 0 0\n"), std::nullopt);
        EXPECT_EQ(Row(t.name, 0, 0, 6), "9 9 9 9 9 9 9");
        EXPECT_EQ(Row(t.name, 4, 0, 6), "9 9 9 9 9 9 9");
        EXPECT_EQ(Row(t.name, 2, 0, 6), "9 2147483649 7 7 7 2147483649 9");
        // Inside the selection a fill stays in it; fill-selection fills every selected cell.
        EXPECT_EQ(Script("select 1 1 2 3\nfill 1 1\nvalue 0\nselect 4 0 3 1\nfill-selection\n"), std::nullopt);
        EXPECT_EQ(Row(t.name, 1, 0, 6), "9 9 9 2147483649 2147483649 2147483649 9");
        EXPECT_EQ(Row(t.name, 3, 0, 6), "9 9 9 2147483649 2147483649 2147483649 9");
        EXPECT_EQ(Row(t.name, 0, 0, 6), "9 9 9 9 0 0 0");
        // A fill that changes nothing is no step.
        EXPECT_EQ(Script("fill-selection\nprint history"), std::nullopt);
        EXPECT_EQ(Printed(), "undo Fill\nundo Fill\nundo Fill\nundo Fill\n");
        for (uint32_t y = 0; y < 5; ++y)
            for (uint32_t x = 0; x < 7; ++x) EXPECT_EQ(CellAt(x, y).*t.other, before.Cell(x, y).*t.other);
        const Project after = project();
        EXPECT_EQ(Script("undo 4"), std::nullopt);
        EXPECT_EQ(CompareStores(before, project()), "");
        EXPECT_EQ(Script("redo 4"), std::nullopt);
        EXPECT_EQ(CompareStores(after, project()), "");
    }
}

TEST_F(ValueTabsTest, CopyCutPasteAndDeleteMoveValuesAndUndoGivesBackEveryWord) {
    Filled(8, 6);
    const Project before = project();
    // Copied on Flags, pasted on Specials (mirrored) and on Flags: each cell's 32 bits travel.
    EXPECT_EQ(Script("tab flags\nselect 0 0 3 2\nselect 1 1 1 1 subtract\ncopy\ntab specials\npaste 4 3 hflip\n"),
              std::nullopt);
    for (uint32_t y = 0; y < 2; ++y)
        for (uint32_t x = 0; x < 3; ++x) {
            const uint32_t tx = 4 + (2 - x), ty = 3 + y;
            // The unselected cell of the copy is left alone where it lands.
            const uint32_t want = (x == 1 && y == 1) ? before.Cell(tx, ty).specials : before.Cell(x, y).flags;
            EXPECT_EQ(CellAt(tx, ty).specials, want) << x << "," << y;
            EXPECT_EQ(CellAt(tx, ty).flags, before.Cell(tx, ty).flags);
        }
    // Cells of a paste beyond the map are dropped.
    EXPECT_EQ(Script("tab flags\npaste 6 5\n"), std::nullopt);
    EXPECT_EQ(CellAt(6, 5).flags, before.Cell(0, 0).flags);
    EXPECT_EQ(CellAt(7, 5).flags, before.Cell(1, 0).flags);
    // Cut and Delete write 0 into the selected cells' word only.
    EXPECT_EQ(Script("select 2 2 2 2\ncut\ntab specials\nselect 0 4 2 1\ndelete\n"), std::nullopt);
    EXPECT_EQ(Row("flags", 2, 1, 4), std::to_string(before.Cell(1, 2).flags) + " 0 0 " + std::to_string(before.Cell(4, 2).flags));
    EXPECT_EQ(CellAt(2, 2).specials, before.Cell(2, 2).specials);
    EXPECT_EQ(Row("specials", 4, 0, 2), "0 0 " + std::to_string(before.Cell(2, 4).specials));
    // The cut's values paste back where they were.
    EXPECT_EQ(Script("tab flags\npaste 2 2\n"), std::nullopt);
    EXPECT_EQ(CellAt(3, 3).flags, before.Cell(3, 3).flags);
    EXPECT_EQ(Script("print history"), std::nullopt);
    EXPECT_EQ(Printed(), "undo Paste\nundo Delete\nundo Cut\nundo Paste\nundo Paste\n");
    // Tiles, sprites and prop are as they were throughout.
    for (uint32_t y = 0; y < 6; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            MapCell a = CellAt(x, y), b = before.Cell(x, y);
            a.flags = b.flags = a.specials = b.specials = 0;
            EXPECT_EQ(a, b) << x << "," << y;
        }
    const Project after = project();
    EXPECT_EQ(Script("undo 5"), std::nullopt);
    EXPECT_EQ(CompareStores(before, project()), "");
    EXPECT_EQ(Script("redo 5"), std::nullopt);
    EXPECT_EQ(CompareStores(after, project()), "");
}

TEST_F(ValueTabsTest, AValuesClipboardPastesOnlyOnTheValueTabsAndNoOtherKindPastesThere) {
    NewProject(6, 4, 5);
    project().Cell(0, 0).flags = 5;
    EXPECT_EQ(Script("tab flags\nselect 0 0 2 2\ncopy"), std::nullopt);
    for (const char* tab : {"combined", "fieldB", "fieldA", "sprites"}) {
        SCOPED_TRACE(tab);
        EXPECT_EQ(Script(std::string("tab ") + tab + "\npaste 3 1"), (ScriptError{2, "paste failed"}));
        EXPECT_EQ(port.Texts().back(), "The clipboard holds values");
    }
    const struct {
        const char* from;
        const char* kind;
    } others[] = {{"fieldB", "tiles"}, {"sprites", "sprites"}, {"combined", "all layers"}};
    for (const auto& o : others)
        for (const char* tab : {"flags", "specials"}) {
            SCOPED_TRACE(std::string(o.from) + " onto " + tab);
            EXPECT_EQ(Script(std::string("tab ") + o.from + "\ncopy\ntab " + tab + "\npaste 3 1"),
                      (ScriptError{4, "paste failed"}));
            EXPECT_EQ(port.Texts().back(), std::string("The clipboard holds ") + o.kind);
        }
    EXPECT_EQ(editor.history.Steps(), 0u);
    // The floating paste is refused the same way, and starts none.
    EXPECT_EQ(Script("tab flags\ncopy\ntab fieldA"), std::nullopt);
    editor.Command(kCmdPaste);
    EXPECT_FALSE(editor.state().floating);
    EXPECT_EQ(port.Texts().back(), "The clipboard holds values");
    EXPECT_EQ(Script("tab specials"), std::nullopt);
    editor.Command(kCmdPaste);
    ASSERT_TRUE(editor.state().floating);
    editor.BeginGesture();
    editor.PaintAt({4, 2});
    editor.EndGesture();
    EXPECT_EQ(CellAt(4, 2).specials, 5u);
    EXPECT_EQ(CellAt(4, 2).flags, 0u);
}

TEST_F(ValueTabsTest, SelectSameFindsTheValueAndTheTileVerbsAreRefusedOnTheValueTabs) {
    NewProject(6, 3, 5);
    for (uint32_t x : {0u, 1u, 4u}) project().Cell(x, 1).specials = 0xABCDu;
    EXPECT_EQ(Script("tab specials\nselect-same 1 1 contiguous\nprint selection\nselect-same 4 1\nprint selection"),
              std::nullopt);
    EXPECT_EQ(Printed(), "1 0-1\n1 0-1,4-4\n");
    // Select Same Tile without a clicked cell looks for the value to paint.
    EXPECT_EQ(Script("tab flags\nvalue 0\ntab specials\n"), std::nullopt);
    editor.Command(kCmdSelectSameTile);
    EXPECT_EQ(editor.state().selection.Count(), 18u - 3u);
    EXPECT_EQ(Script("select 0 0 2 2\nflip-selection h"), (ScriptError{2, "flip-selection failed"}));
    EXPECT_EQ(port.Texts().back(), "Choose Field B or Field A");
    // The Edit and Tools items say the same, each once.
    for (int id : {kCmdFlipVertically, kCmdPriorityOn, kCmdPriorityOff, kCmdGroupFromSelection, kCmdReplaceTile}) {
        const size_t said = port.Texts().size();
        editor.Command(id);
        ASSERT_EQ(port.Texts().size(), said + 1) << id;
        EXPECT_EQ(port.Texts().back(), "Choose Field B or Field A") << id;
    }
    EXPECT_TRUE(port.dialogs.empty());
    EXPECT_EQ(editor.history.Steps(), 0u);
    EXPECT_EQ(editor.project.groupHeader.count, 0);
}

// The value tabs sit between "Sprites" and "Group Edit", which is now tab 6: the pane tabs
// that close "Group Edit" keep a value tab, and the Values pane enables the five modes.
TEST_F(ValueTabsTest, TheValueTabsKeepThroughPaneChangesAndGroupEditIsTabSix) {
    NewProject(6, 4, 5);
    EXPECT_EQ(Script("tab specials"), std::nullopt);
    EXPECT_EQ(MapTab(), int(qnm::MapTab::Specials));
    EXPECT_EQ(editor.state().paneTab, PaneTab::Values);
    for (EditMode mode : {EditMode::Info, EditMode::Edit, EditMode::Delete, EditMode::Select, EditMode::Fill})
        EXPECT_TRUE(editor.ModeEnabled(mode)) << int(mode);
    for (PaneTab pane : {PaneTab::Sprites, PaneTab::Groups, PaneTab::Tiles, PaneTab::Values}) {
        editor.SelectPaneTab(pane);
        EXPECT_EQ(MapTab(), int(qnm::MapTab::Specials)) << int(pane);
    }
    // On a value tab every mode acts on the value, even from the Groups pane without groups
    // (where the map's other tabs allow only Select).
    editor.SelectPaneTab(PaneTab::Groups);
    for (EditMode mode : {EditMode::Info, EditMode::Edit, EditMode::Delete, EditMode::Select, EditMode::Fill})
        EXPECT_TRUE(editor.ModeEnabled(mode)) << int(mode);
    editor.SelectMapTab(int(qnm::MapTab::FieldB));
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Edit));
    EXPECT_FALSE(editor.ModeEnabled(EditMode::Fill));
    // Choosing a value tab shows the Values pane; from the other value tab with it shown, the
    // pane and its mode stay as they are.
    editor.SelectMapTab(int(qnm::MapTab::Flags));
    EXPECT_EQ(editor.state().paneTab, PaneTab::Values);
    editor.SetMode(EditMode::Fill);
    editor.SelectMapTab(int(qnm::MapTab::Specials));
    EXPECT_EQ(editor.state().paneTab, PaneTab::Values);
    EXPECT_EQ(editor.state().mode, EditMode::Fill);

    AddGroup(2, 2);
    EXPECT_EQ(MapTabs(), (std::vector<std::string>{"Field A/Field B/Sprites", "Field B", "Field A", "Sprites", "Flags",
                                                   "Specials", "Group Edit"}));
    EXPECT_EQ(MapTab(), 6);
    EXPECT_EQ(Script("tab group 0\nmode edit\nitem 3\nclick 1 1"), std::nullopt);
    EXPECT_EQ(editor.project.groupSubData[3].tile, 3);
    // The Values pane puts down nothing on a group: Group Edit closes as for Sprites and Groups.
    EXPECT_EQ(Script("pane values"), std::nullopt);
    EXPECT_EQ(MapTab(), 0);
    EXPECT_EQ(MapTabs().size(), 6u);
    // A value tab chosen closes it too, and shows the Values pane.
    EXPECT_EQ(Script("tab group 0\ntab flags"), std::nullopt);
    EXPECT_EQ(MapTabs().size(), 6u);
    EXPECT_EQ(editor.state().editedGroup, -1);
    EXPECT_EQ(editor.state().paneTab, PaneTab::Values);
    // The Values pane lists no items.
    EXPECT_EQ(Script("item 0"), (ScriptError{1, "the \"Values\" tab lists no items: use value N"}));
}

TEST_F(ValueTabsTest, ValueLinesPrintOutsideTheMapFailAndTheLastValueStays) {
    NewProject(4, 3, 5);
    EXPECT_EQ(Script("print values 4 0"), (ScriptError{1, "cell 4 0 is outside the map (4 x 3)"}));
    EXPECT_EQ(Script("value 0x00000010\nvalue 123"), std::nullopt);
    EXPECT_EQ(editor.state().currentValue, 123u);
    // The pop-up over the pane names the value to paint while the Values tab is shown.
    EXPECT_EQ(Script("pane values\nvalue 0xFFFFFFFF"), std::nullopt);
    EXPECT_EQ(editor.propTile.Label(), "Value 4294967295");
    // A value set on another tab is the one the value tabs paint.
    EXPECT_EQ(Script("tab fieldB\nvalue 0xCAFE\ntab flags\nmode edit\nclick 3 2\nprint values 3 2"), std::nullopt);
    EXPECT_EQ(Printed(), "51966 0\n");
}

}  // namespace
}  // namespace qnm::test
