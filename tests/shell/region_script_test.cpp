// The region lines of an editing script: each one does what its menu item or mouse action
// does, print selection writes the rows as the manual gives them, and the verbs that need a
// selection fail with "Nothing is selected".

#include "script_fixture.h"

namespace qnm::test {
namespace {

class RegionScriptTest : public ScriptTest {};

TEST_F(RegionScriptTest, SelectionLinesAndPrintSelection) {
    NewProject(12, 6, 5);
    EXPECT_EQ(Script("select 1 1 3 2\nselect 6 1 1 1 add\nselect 10 2 5 9 add\nselect 2 2 1 1 subtract\n"
                     "print selection"),
              std::nullopt);
    EXPECT_EQ(Printed(), "1 1-3,6-6\n2 1-1,3-3,10-11\n3 10-11\n4 10-11\n5 10-11\n");
    EXPECT_EQ(Script("select-invert\nselect 0 0 12 6 subtract\nprint selection\nselect-all\nselect-none\n"
                     "print selection\nselect-none"),
              std::nullopt);
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(editor.history.Steps(), 0u);
    EXPECT_EQ(Script("print modified"), std::nullopt);
    EXPECT_EQ(Printed(), "no\n");
}

TEST_F(RegionScriptTest, VerbLinesActOnTheSelectionAndFailWithoutOne) {
    NewProject(10, 6, 5);
    for (const char* verb :
         {"copy", "cut", "delete", "fill-selection", "flip-selection h", "priority-selection on", "group-from-selection"})
        EXPECT_EQ(Script(verb), (ScriptError{1, "Nothing is selected"})) << verb;
    EXPECT_EQ(Script("paste 0 0"), (ScriptError{1, "the clipboard holds no cells"}));
    EXPECT_EQ(Script("tab fieldB\nitem 3\nhflip on\nselect 0 0 2 2\nfill-selection\nselect 0 0 1 2\n"
                     "priority-selection on\nselect 0 0 2 2\nflip-selection h\nprint cell 0 0\nprint cell 1 0\n"
                     "print cell 0 1"),
              std::nullopt);
    // Filled with 3 + H; (0, y) got priority; then mirrored: the H bits toggle back.
    EXPECT_EQ(Printed(), "0 0 3 0 0 0\n1 0 3 0 0 4\n0 1 3 0 0 0\n");
    EXPECT_EQ(Script("copy\npaste 5 3 hflip\nprint cell 5 3\nprint cell 6 3\nprint history"), std::nullopt);
    EXPECT_EQ(Printed(), "5 3 3 0 0 5\n6 3 3 0 0 1\nundo Paste\nundo Flip\nundo Priority\nundo Fill\n");
    // Replace Tile looks in the selection when there is one, else in the whole layer.
    EXPECT_EQ(Script("cut\nprint cell 0 0\nreplace-tile 3 2\nprint cell 5 3\nselect-none\nreplace-tile 3 2\n"
                     "print cell 5 3\nselect 5 3 2 1\ngroup-from-selection\nprint history"),
              std::nullopt);
    EXPECT_EQ(Printed(), "0 0 0 0 0 0\n5 3 3 0 0 5\n5 3 2 0 0 5\nundo New Group\nundo Replace\nundo Cut\n"
                         "undo Paste\nundo Flip\nundo Priority\nundo Fill\n");
    EXPECT_EQ(editor.project.groupHeader.count, 1);
}

TEST_F(RegionScriptTest, FillSelectSameAndTheRefusalsOfTheCombinedTab) {
    NewProject(8, 4, 5);
    EXPECT_EQ(Script("tab fieldA\nitem 2\nfill 3 1\nprint cell 0 0\nselect 2 0 2 4\nitem 4\nfill 2 1\nprint cell 2 1\n"
                     "print cell 4 1\nselect-same 4 1 contiguous\nprint selection"),
              std::nullopt);
    // The whole empty layer took 2; then the selected columns 2-3 took 4; cells of 2 joined
    // to (4,1) are columns 4 to 7.
    EXPECT_EQ(Printed(), "0 0 0 2 0 0\n2 1 0 4 0 0\n4 1 0 2 0 0\n0 4-7\n1 4-7\n2 4-7\n3 4-7\n");
    EXPECT_EQ(Script("select-same 0 0\nprint selection"), std::nullopt);
    EXPECT_EQ(Printed(), "0 0-1,4-7\n1 0-1,4-7\n2 0-1,4-7\n3 0-1,4-7\n");
    EXPECT_EQ(Script("tab combined\nfill 0 0"), (ScriptError{2, "fill failed"}));
    EXPECT_EQ(port.Texts().back(), "Choose Field B or Field A");
    EXPECT_EQ(Script("select-same 0 0"), (ScriptError{1, "select-same failed"}));
    EXPECT_EQ(Script("mode select\nmode fill"), std::nullopt);
    EXPECT_EQ(editor.state().mode, EditMode::Fill);
    EXPECT_EQ(runner.Parse("select-same 1 1 flips flips"),
              (ScriptError{1, "2 number(s) and optionally contiguous|flips expected; write: select-same X Y [contiguous] [flips]"}));
    EXPECT_EQ(runner.Parse("select 1 1 2"),
              (ScriptError{1, "X Y W H and optionally add or subtract expected; write: select X Y W H [add|subtract]"}));
    EXPECT_EQ(runner.Parse("flip-selection x"), (ScriptError{1, "one of h|v expected; write: flip-selection h|v"}));
}

TEST_F(RegionScriptTest, APasteOfTheWrongKindFailsTheLineAndNamesTheKind) {
    NewProject(6, 4, 5);
    EXPECT_EQ(Script("tab sprites\nselect 0 0 2 2\ncopy\ntab fieldB\npaste 0 0"), (ScriptError{5, "paste failed"}));
    EXPECT_EQ(port.Texts().back(), "The clipboard holds sprites");
    EXPECT_EQ(editor.history.Steps(), 0u);
}

}  // namespace
}  // namespace qnm::test
