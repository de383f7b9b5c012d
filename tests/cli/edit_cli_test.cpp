// quenmark-cli edit: a script from a file or standard input, run on a project in a temporary
// folder and saved unless --dry-run; nothing saved when a line can't be read or fails.

#include <gtest/gtest.h>

#include <iostream>
#include <thread>

#include "cli_runner.h"
#include "fixtures.h"

namespace qnm::test {
namespace {

class EditCli : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(dir / "t.qnt", QntFile(4));
        ASSERT_EQ(Run({"new", dir / "p", "--tiles", dir / "t.qnt", "--size", "8x6"}).status, 0);
        original = ReadFile(dir / "p.qnm");
    }
    CliResult Run(std::vector<std::string> args, const std::string& input = "") {
        return RunCli(args, dir / "config", "", input);
    }
    // Field B's tile of cell (x, y) in the saved map.
    int FieldB(int x, int y) {
        const Bytes map = ReadFile(dir / "p.qnm");
        return map[20 + size_t(x + y * 8) * 16];
    }
    TempDir dir;
    Bytes original;
};

const char kPaint[] = "pane tiles\ntab fieldB\nmode edit\nitem 3\n";

TEST_F(EditCli, ScriptOnStandardInputIsRunAndSaved) {
    const CliResult r = Run({"edit", dir / "p"}, std::string(kPaint) + "drag 0 0 2 0\nprint cell 2 0\nprint history\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "2 0 3 0 0 0\nundo Paint\n");
    EXPECT_EQ(FieldB(0, 0), 3);
    EXPECT_EQ(FieldB(2, 0), 3);
    EXPECT_EQ(FieldB(3, 0), 0);
}

TEST_F(EditCli, ScriptFromAFileAndADryRun) {
    WriteFile(dir / "s.txt", Bytes(kPaint, kPaint + sizeof kPaint - 1));
    const std::string more = "click 5 5\nprint modified\n";
    Bytes script = ReadFile(dir / "s.txt");
    script.insert(script.end(), more.begin(), more.end());
    WriteFile(dir / "s.txt", script);
    CliResult r = Run({"edit", dir / "p", "--script", dir / "s.txt", "--dry-run"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "yes\n");
    EXPECT_EQ(ReadFile(dir / "p.qnm"), original);
    r = Run({"edit", dir / "p", "--script", dir / "s.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FieldB(5, 5), 3);
    r = Run({"edit", dir / "p", "--script", dir / "none.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("can't read the script"), std::string::npos) << r.err;
}

TEST_F(EditCli, ALineThatCantBeReadIsAUsageErrorAndNothingRuns) {
    const CliResult r = Run({"edit", dir / "p"}, std::string(kPaint) + "click 1 1\nclick one 2\nprint modified\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "quenmark-cli: line 6: 'one' is not a number; write: click X Y\n"
              "usage: quenmark-cli edit STEM [--script FILE] [--dry-run] [--system-clipboard]\n");
    EXPECT_EQ(ReadFile(dir / "p.qnm"), original);
}

TEST_F(EditCli, AFailingLineStopsTheRunAndNothingIsSaved) {
    CliResult r = Run({"edit", dir / "p"}, std::string(kPaint) + "click 1 1\nclick 9 9\nprint modified\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quenmark-cli: line 6: cell 9 9 is outside the map (8 x 6); nothing was saved\n");
    EXPECT_EQ(ReadFile(dir / "p.qnm"), original);
    // A command's own error is shown as every command shows it, then the line.
    WriteFile(dir / "bad.bmp", Bytes(8, 1));
    r = Run({"edit", dir / "p"}, "pane sprites\nadd-sprite " + (dir / "bad.bmp") + "\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: " + (dir / "bad.bmp") + " isn't a valid BMP file\n"
                     "quenmark-cli: line 2: add-sprite failed; nothing was saved\n");
    // A missing project fails before any line runs.
    r = Run({"edit", dir / "nothere"}, "print modified\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
}

TEST_F(EditCli, ResizeAnswersItsCropQuestionWithoutYes) {
    CliResult r = Run({"edit", dir / "p"}, std::string(kPaint) + "click 7 5\nresize 2 2\nundo\nprint cell 7 5\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "Warning: Current map will be crop\nContinue ?\n");
    EXPECT_EQ(r.out, "7 5 3 0 0 0\n");
    EXPECT_EQ(FieldB(7, 5), 3);
    r = Run({"edit", dir / "p"}, "resize 2 2\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir / "p.qnm").size(), 20u + 4 * 16);
}

TEST_F(EditCli, TwoEditsAtOnceKeepBothChangesOrOneIsRefusedWithItsMessage) {
    // Two runs each paint a cell of their own, started together so that both often load the
    // same version: the second save then finds the first one's files and refuses. Never do both
    // succeed with one change lost.
    const char* kChanged = "Error: The project was changed by another program since it was loaded\n";
    const std::string a = std::string(kPaint) + "item 1\nclick 1 1\n", b = std::string(kPaint) + "item 2\nclick 6 4\n";
    int both = 0, refused = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        WriteFile(dir / "p.qnm", original);
        CliResult ra, rb;
        std::thread first([&] { ra = Run({"edit", dir / "p"}, a); });
        std::thread second([&] { rb = Run({"edit", dir / "p"}, b); });
        first.join();
        second.join();
        const bool keptA = FieldB(1, 1) == 1, keptB = FieldB(6, 4) == 2;
        for (const auto& [r, kept] : {std::pair{&ra, keptA}, std::pair{&rb, keptB}}) {
            if (r->status == 0) {
                EXPECT_TRUE(kept) << "a run said it saved, and its change is gone";
                EXPECT_EQ(r->err, "");
            } else {
                EXPECT_EQ(r->status, 1);
                EXPECT_EQ(r->err, kChanged);
                EXPECT_FALSE(kept);
            }
        }
        ASSERT_TRUE(ra.status == 0 || rb.status == 0) << ra.err << rb.err;
        both += ra.status == 0 && rb.status == 0;
        refused += ra.status != 0 || rb.status != 0;
    }
    std::cout << "[ edits ] 100 rounds of two edits at once: both kept " << both << " times, one refused " << refused
              << " times\n";
}

}  // namespace
}  // namespace qnm::test
