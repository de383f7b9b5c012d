// No Win32 vocabulary in the program's sources: the Qt window turns its events into intents, the
// core never sees a packed mouse message, a scroll code or a device context, and dialogs answer
// with our own names. Comments count too, so the old names do not survive as documentation.

#include "win32_words.h"

#include <gtest/gtest.h>

namespace qnm::arch {
namespace {

// The false cases sit just outside a rule. OnlyButtons has a small letter after On, LeftButtonDown
// does not begin with On, IDOKAY is longer than a name that must match exactly, kMarkColour only
// shares kM with kMk, and QNM_WM_PAINT has WM_ in the middle.
TEST(Win32Words, TellsTheWordsFromTheirNeighbours) {
    // clang-format off
    const struct {
        std::string_view identifier;
        bool win32;
    } cases[] = {
        {"OnLButtonDown", true},  {"OnLButtonUp", true},   {"OnRButtonDown", true},  {"OnMButtonDblClk", true},
        {"OnVScroll", true},      {"OnHScroll", true},     {"OnVScroll_UpDown", true}, {"OnNotify", true},
        {"kMkLButton", true},     {"kMk", true},           {"kSbLineUp", true},      {"kTcnSelChange", true},
        {"IDOK", true},           {"IDCANCEL", true},      {"COLORREF", true},       {"hdc", true},
        {"hdcScreenCompat", true}, {"WM_COMMAND", true},   {"WM_INITDIALOG", true},
        {"OnlyButtons", false},   {"Button", false},       {"LeftButtonDown", false}, {"OnScroll", false},
        {"kMarkColour", false},   {"kSize", false},        {"kTabs", false},         {"IDOKAY", false},
        {"kIdOk", false},         {"Ok", false},           {"colorref", false},      {"m_hdc", false},
        {"shdc", false},          {"WM_", false},          {"WM_paint", false},      {"QNM_WM_PAINT", false},
        {"HDC", false},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(IsWin32Word(c.identifier), c.win32) << c.identifier;
}

TEST(Win32Words, FindsEveryWordOfALineCommentsAndStringsIncluded) {
    EXPECT_EQ(Win32WordsIn("void OnLButtonDown(int flags);  // flags: kMkShift | kMkControl"),
              (std::vector<std::string>{"OnLButtonDown", "kMkShift", "kMkControl"}));
    EXPECT_EQ(Win32WordsIn("Answer(\"IDOK\"); /* was WM_COMMAND */"), (std::vector<std::string>{"IDOK", "WM_COMMAND"}));
    // Punctuation such as '.', "->" and "::" ends a word, so a member or a qualified name is
    // tested without what stands before it.
    EXPECT_EQ(Win32WordsIn("a.hdc = x; b->hdcMem; ::IDCANCEL"),
              (std::vector<std::string>{"hdc", "hdcMem", "IDCANCEL"}));
    // Here scrollLineUp matches no rule and 0x1F is skipped as a number, so ordinary scrolling
    // code is left alone.
    EXPECT_TRUE(Win32WordsIn("int scrollLineUp = 0x1F; // one line up, as a click on the arrow").empty());
    EXPECT_TRUE(Win32WordsIn("").empty());
}

TEST(Win32Words, ReportsEveryLineGroupedByFileWithCounts) {
    const std::vector<SourceFile> files = {
        {"src/b.cpp", {"int a;", "    if (code == kSbLineUp) return IDOK;", "// WM_VSCROLL"}},
        {"src/a.h", {"COLORREF colour;"}},
        {"src/c.h", {"int clean;"}},
    };
    const auto hits = Win32Hits(files);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].words, (std::vector<std::string>{"kSbLineUp", "IDOK"}));
    EXPECT_EQ(Win32Report(hits),
              "src/a.h (1 line)\n"
              "  src/a.h:1: COLORREF colour;\n"
              "src/b.cpp (2 lines)\n"
              "  src/b.cpp:2: if (code == kSbLineUp) return IDOK;\n"
              "  src/b.cpp:3: // WM_VSCROLL\n");
}

// The program's own sources and headers: the window, the command line and the modules.
TEST(Win32Words, NoneInTheProgramsSources) {
    std::vector<SourceFile> files;
    // The folder tests/ is not scanned, as its fixtures spell out the very words looked for. All
    // three folders must exist, because ReadSourcesUnder throws for a missing one.
    for (const char* folder : {"src", "app", "cli"})
        for (auto& file : ReadSourcesUnder(SourceRoot() / folder, {".h", ".hpp", ".cpp"})) {
            // Paths come back relative to the scanned folder. The prefix makes them relative to
            // the project and keeps files of the same name in src, app and cli apart in the
            // report, which groups by path.
            file.path = std::string(folder) + "/" + file.path;
            files.push_back(std::move(file));
        }
    // An empty list would give no hits and let the test pass without having read a line.
    ASSERT_FALSE(files.empty()) << "no sources under " << SourceRoot() << ": is QNM_SOURCE_DIR right?";
    const auto hits = Win32Hits(files);
    EXPECT_TRUE(hits.empty())
        << "Win32 words in the sources. Name things after what they do: the window turns Qt events into "
           "intents (PaintAt, BeginGesture, Scroll...) in app/ alone, dialog answers and colours are our own "
           "types, and comments describe the contract rather than the message it once was.\n"
        << Win32Report(hits);
}

}  // namespace
}  // namespace qnm::arch
