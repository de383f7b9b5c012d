/*
 * Checks the text helpers' number parsing and suffix matching, the disk layer's reads and writes,
 * and the scripted playing of a dialog. The parsing tests walk tables of inputs with the value and
 * flag expected for each. The file tests work on real files in a temporary folder of their own and
 * compare the bytes on disk afterwards. The dialog test plays steps into a small dialog that
 * records the input it receives, then checks that record, the result and the final control state.
 */
#include <gtest/gtest.h>

#include "fixtures.h"
#include "platform/dialog_script.h"
#include "platform/files.h"
#include "platform/text.h"

#include <filesystem>
#include "platform/ids.h"

namespace qnm {
namespace {

// The lenient parser: leading blanks are skipped and reading stops at the first non-digit, so
// "12x" gives 12. A number too large for 32 bits is held at 0xFFFFFFFF and still counts as ok;
// text without a leading number gives 0 and false.
TEST(Text, ParseUnsignedReadsLikeADigitsOnlyField) {
    struct Case {
        const char* text;
        unsigned value;
        bool ok;
    } cases[] = {{"32", 32, true},        {"", 0, false},        {"abc", 0, false}, {"  7", 7, true},
                 {"12x", 12, true},       {"99999999999", 0xFFFFFFFFu, true}, {"0", 0, true}};
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
        // fails the check.
        bool ok = !c.ok;
        EXPECT_EQ(ParseUnsigned(c.text, &ok), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// The strict parser: a blank, a sign or a stray letter makes the whole text no value. The flag
// separates the two kinds of failure: "4294967296" is a proper number one past the 32-bit limit
// and sets it, while "12a" is no number and clears it.
TEST(Text, ParseCellValueTakesTheWholeTextInDecimalOrHex) {
    struct Case {
        const char* text;
        std::optional<uint32_t> value;
        bool outOfRange;
    } cases[] = {
        {"0", 0u, false},
        {"4294967295", 0xFFFFFFFFu, false},
        {"4294967296", std::nullopt, true},
        {"99999999999999999999999", std::nullopt, true},
        {"0x0", 0u, false},
        {"0xFFFFFFFF", 0xFFFFFFFFu, false},
        {"0XdeadBEEF", 0xDEADBEEFu, false},
        {"0x100000000", std::nullopt, true},
        {"007", 7u, false},
        {"", std::nullopt, false},
        {"0x", std::nullopt, false},
        {"x10", std::nullopt, false},
        {"12a", std::nullopt, false},
        {"0x1g", std::nullopt, false},
        {" 5", std::nullopt, false},
        {"5 ", std::nullopt, false},
        {"-1", std::nullopt, false},
        {"+1", std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Preset to the wrong answer, so the flag has to be written on success as well as on
        // failure.
        bool outOfRange = !c.outOfRange;
        EXPECT_EQ(ParseCellValue(c.text, &outOfRange), c.value) << c.text;
        EXPECT_EQ(outOfRange, c.outOfRange) << c.text;
    }
}

// More of what a person types: leading zeros are no extra bits, decimal has no octal, and a
// blank inside or a letter past F is no value.
TEST(Text, ParseCellValueTakesLeadingZerosAndNothingElseInside) {
    const struct {
        const char* text;
        std::optional<uint32_t> value;
    } cases[] = {
        {"0x00000000FF", 0xFFu}, {"000000000004294967295", 0xFFFFFFFFu}, {"017", 17u}, {"0x1F", 0x1Fu},
        {"1 2", std::nullopt},   {"0xG", std::nullopt},                  {"0x 1", std::nullopt},
        {"1e3", std::nullopt},   {"0b101", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCellValue(c.text), c.value) << '"' << c.text << '"';
}

// The case of either letter is ignored, but the ending must match in full: "x.tile" ends in "ile".
// A text shorter than the ending is simply no match.
TEST(Text, EndsWithNoCase) {
    EXPECT_TRUE(EndsWithNoCase("a/B.TLE", "tle"));
    EXPECT_TRUE(EndsWithNoCase("x.tLe", "tle"));
    EXPECT_FALSE(EndsWithNoCase("x.tile", "tle"));
    EXPECT_FALSE(EndsWithNoCase("le", "tle"));
}

TEST(Files, AtomicWriteLeavesTheOldFileUntilCommit) {
    test::TempDir dir;
    DiskFiles files;
    const std::string path = dir / "f.bin";
    test::WriteFile(path, {1, 2, 3});
    {
        auto f = files.CreateTemp(path);
        ASSERT_TRUE(f);
        const uint8_t b[] = {9, 9};
        ASSERT_TRUE(f->Write(b, 2));
        // Finish completes the temporary without putting it in place, so the path still reads 1,
        // 2, 3 below.
        ASSERT_TRUE(f->Finish());
        EXPECT_EQ(test::ReadFile(path), (test::Bytes{1, 2, 3}));
        // Dropped without being placed: the old file stays and no temporary is left behind.
    }
    EXPECT_EQ(test::ReadFile(path), (test::Bytes{1, 2, 3}));
    EXPECT_TRUE(WriteWholeFile(files, path, {7}));
    EXPECT_EQ(test::ReadFile(path), (test::Bytes{7}));
    // Counts what both writes left in the folder: a single regular file means neither the dropped
    // temporary nor the committed one remains.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST(Files, WriteAtKeepsTheRestOfTheFile) {
    test::TempDir dir;
    DiskFiles files;
    const std::string path = dir / "rom.bin";
    test::WriteFile(path, test::Bytes(8, 0xEE));
    const uint8_t b[] = {1, 2};
    // Two bytes at offset 3 replace bytes 3 and 4 only; the length stays 8.
    ASSERT_TRUE(files.WriteAt(path, 3, b, 2));
    EXPECT_EQ(test::ReadFile(path), (test::Bytes{0xEE, 0xEE, 0xEE, 1, 2, 0xEE, 0xEE, 0xEE}));
    // Past the end the file grows; a missing file is created.
    ASSERT_TRUE(files.WriteAt(dir / "new.bin", 2, b, 2));
    // The gap before offset 2 reads as zeros.
    EXPECT_EQ(test::ReadFile(dir / "new.bin"), (test::Bytes{0, 0, 1, 2}));
    // A missing file is created, but a missing folder is not, so this write fails.
    EXPECT_FALSE(files.WriteAt(dir / "missing/x.bin", 0, b, 2));
}

TEST(Files, ReadWholeFileRefusesLargerThanAsked) {
    test::TempDir dir;
    DiskFiles files;
    test::WriteFile(dir / "a", test::Bytes(10, 1));
    // The limit is inclusive: 10 bytes pass a limit of 10 and are refused at 9.
    EXPECT_TRUE(ReadWholeFile(files, dir / "a", 10));
    EXPECT_FALSE(ReadWholeFile(files, dir / "a", 9));
    EXPECT_FALSE(ReadWholeFile(files, dir / "missing", 100));
    EXPECT_FALSE(files.OpenRead(dir.path()));  // a folder is not a file
}

// Records each input and ties two controls together: the box 12 is enabled only while combo 11 has
// its first item selected.
class EchoDialog : public Dialog {
public:
    EchoDialog() : Dialog(1, "Echo") {
        AddControl(10, ControlKind::Edit);
        AddControl(11, ControlKind::Combo);
        AddControl(12, ControlKind::CheckBox, "box");
        AddControl(kDialogOk, ControlKind::DefaultButton, "OK");
    }
    void Init() override { SetText(10, "start"); }
    // Returning EndOk is what ends the dialog; any other control keeps it open.
    DialogAction Input(int id, FieldInput code) override {
        commands.emplace_back(id, code);
        if (id == 11) SetEnabled(12, Selection(11) == 0);
        return id == kDialogOk ? DialogAction::EndOk : DialogAction::Stay;
    }
    std::vector<std::pair<int, FieldInput>> commands;
};

TEST(DialogScript, SelectionSendsSelChangeAndDisabledControlsIgnoreSteps) {
    EchoDialog d;
    bool ranOut = true;
    // Choosing item 2 reaches Input, which disables the box since 2 is not 0. The tick that
    // follows is dropped without a call to Input, and the click on OK ends the play.
    int r = PlayDialog(d, {DialogStep::Choose(11, 2), DialogStep::Check(12, true), DialogStep::Click(kDialogOk)}, &ranOut);
    EXPECT_EQ(r, kDialogOk);
    EXPECT_FALSE(ranOut);
    EXPECT_FALSE(d.Checked(12));  // disabled by the selection, so the tick did nothing
    EXPECT_EQ(d.commands, (std::vector<std::pair<int, FieldInput>>{{11, FieldInput::Chosen}, {kDialogOk, FieldInput::Pressed}}));
    EchoDialog d2;
    // No step closes this dialog, so running out of steps counts as Cancel and sets ranOut, which
    // the first play had left false.
    EXPECT_EQ(PlayDialog(d2, {DialogStep::Text(10, "x")}, &ranOut), kDialogCancel);
    EXPECT_TRUE(ranOut);
    EXPECT_EQ(d2.Text(10), "x");
}

}  // namespace
}  // namespace qnm
