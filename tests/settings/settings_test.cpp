// The configuration's INI file: defaults, what is read, what is written and what is kept.

#include "settings/settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fake_port.h"
#include "fixtures.h"
#include "platform/program_paths.h"
#include "settings/ini_file.h"

namespace qnm::test {
namespace {

// Drives Settings through real INI files in a temporary folder, and checks both directions. A test
// writes the file as text, calls LoadConfig and looks at the fields, or sets fields, calls
// SaveConfig and compares the file byte for byte. Tables of cases reuse one Settings object, so a
// load must also reset what the previous case left behind. Where a value has to survive a restart,
// a second Settings object on the same path reads it back. The last test covers how the path of
// the file is chosen from two folders.
class SettingsTest : public ::testing::Test {
public:
    std::string IniPath() const { return dir / "config/quenmark/quenmark.ini"; }
    // The temporary folder starts empty, so the nested folders must be made before the file can be
    // written.
    void WriteIni(const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(IniPath()).parent_path());
        WriteFile(IniPath(), Bytes(text.begin(), text.end()));
    }
    std::string ReadIni() const {
        const Bytes b = ReadFile(IniPath());
        return std::string(b.begin(), b.end());
    }

    // The order of these members matters: settings is built last because its initialiser passes
    // port and files and calls IniPath(), which reads dir.
    TempDir dir;
    FakePort port;
    DiskFiles files;
    Settings settings{port, files, IniPath()};
};

TEST_F(SettingsTest, WithoutAnIniFileTheFirstRunUsesXgccGlobalOffAndARedGrid) {
    settings.LoadConfig();
    EXPECT_EQ(settings.configuration.format, 0);
    EXPECT_EQ(settings.configuration.option, 0);
    EXPECT_EQ(settings.configuration.palette, 0);
    EXPECT_EQ(settings.configuration.ntsc, 0);
    EXPECT_EQ(settings.configuration.compress, 0);
    // 255 is 0x0000FF, so the red of the grid sits in the low byte.
    EXPECT_EQ(settings.configuration.color, 255u);
    // Loading alone must not create the file; only a save does.
    EXPECT_FALSE(FileExists(IniPath()));
}

TEST_F(SettingsTest, AfterANormalExitTheFileHoldsTheWrittenKeys) {
    settings.LoadConfig();
    settings.SaveConfig();  // creates the folder as well
    // Width and Height are absent because the window still has its default size of 0 by 0, and
    // Palette, NTSC and Compress because a save does not add them.
    EXPECT_EQ(ReadIni(),
              "[Config]\nFormat=0\nOption=0\nColor=255\n\n[Window]\nTileZoom=2\nOverview=0\nConsoleView=0\nMaximized=0\nZoom=1\nGrid=0\nShowPriority=0\nSplitter=220\nOtherLayers=1\n\n[Edit]\nContiguous=0\nMatchFlips=0\n");
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(SettingsTest, EveryKeyIsReadAndPaletteNtscAndCompressAreNeverWritten) {
    WriteIni("[Config]\nFormat=2\nOption=1\nPalette=5\nNTSC=1\nCompress=9\nColor=16711680\n");
    settings.LoadConfig();
    EXPECT_EQ(settings.configuration.format, 2);
    EXPECT_EQ(settings.configuration.option, 1);
    EXPECT_EQ(settings.configuration.palette, 5);
    EXPECT_EQ(settings.configuration.ntsc, 1);
    EXPECT_EQ(settings.configuration.compress, 9);
    EXPECT_EQ(settings.configuration.color, 0xFF0000u);

    settings.configuration.format = 3;
    settings.configuration.option = 0;
    // Differs from the 5 in the file, so a save that did write the palette would show up in the
    // text below.
    settings.configuration.palette = 77;  // never written back
    settings.configuration.color = 0x00FF00;
    settings.SaveConfig();
    // Changed values replace the old ones on their own lines, with 0x00FF00 written as decimal
    // 65280. The sections the file lacked follow at its end.
    EXPECT_EQ(ReadIni(), "[Config]\nFormat=3\nOption=0\nPalette=5\nNTSC=1\nCompress=9\nColor=65280\n\n[Window]\nTileZoom=2\nOverview=0\nConsoleView=0\nMaximized=0\nZoom=1\nGrid=0\nShowPriority=0\nSplitter=220\nOtherLayers=1\n"
                         "\n[Edit]\nContiguous=0\nMatchFlips=0\n");
}

TEST_F(SettingsTest, SelectSameTileKeepsItsOptionsAcrossRuns) {
    const struct {
        const char* text;
        bool contiguous, matchFlips;
    } cases[] = {
        {"[Edit]\nContiguous=1\nMatchFlips=0\n", true, false},
        {"[Edit]\nContiguous=0\nMatchFlips=1\n", false, true},
        {"[Edit]\nContiguous=7\n", true, false},  // any number but 0 is on
        {"[Window]\nContiguous=1\n", false, false},  // only in its own section
    };
    // The last case expects both options off although the one before it turned Contiguous on, so a
    // missing key must set the default and not leave the field alone.
    for (const auto& c : cases) {
        WriteIni(c.text);
        settings.LoadConfig();
        EXPECT_EQ(settings.selectContiguous, c.contiguous) << c.text;
        EXPECT_EQ(settings.selectMatchFlips, c.matchFlips) << c.text;
    }
    settings.selectContiguous = true;
    settings.selectMatchFlips = true;
    settings.SaveConfig();
    // Cleared in memory so that the true values checked next can only come from the file.
    settings.selectContiguous = settings.selectMatchFlips = false;
    settings.LoadConfig();
    EXPECT_TRUE(settings.selectContiguous);
    EXPECT_TRUE(settings.selectMatchFlips);
}

// The low byte is taken first and the range checked after it: 257 is 0x101 and gives 1, while 262
// is 0x106, gives 6 and so becomes 0. -1 has the low byte 255 and ends as 0 too.
TEST_F(SettingsTest, FormatKeepsItsLowByteAndACodeOutsideTheSixBecomesZero) {
    const struct {
        const char* value;
        int format;
    } cases[] = {{"0", 0},   {"1", 1},   {"2", 2},   {"3", 3},   {"4", 4},   {"5", 5},   {"6", 0},
                 {"255", 0}, {"257", 1}, {"259", 3}, {"260", 4}, {"261", 5}, {"262", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        WriteIni(std::string("[Config]\nFormat=") + c.value + "\n");
        settings.LoadConfig();
        EXPECT_EQ(settings.configuration.format, c.format) << c.value;
    }
}

TEST_F(SettingsTest, TheTilePaneZoomIsOneToFourAndTwoOtherwise) {
    const struct {
        const char* line;
        int zoom;
    } cases[] = {{"TileZoom=1\n", 1}, {"TileZoom=4\n", 4}, {"TileZoom=3\n", 3}, {"TileZoom=0\n", 2},
                 {"TileZoom=5\n", 2}, {"TileZoom=big\n", 2}, {"", 2}};
    for (const auto& c : cases) {
        WriteIni(std::string("[Window]\n") + c.line);
        settings.LoadConfig();
        EXPECT_EQ(settings.tileZoom, c.zoom) << c.line;
    }
    settings.tileZoom = 3;
    settings.SaveConfig();
    // A fresh object starts without the 3 set above, so it has to find it in the file.
    Settings again(port, files, IniPath());
    again.LoadConfig();
    EXPECT_EQ(again.tileZoom, 3);
}

// The window's section: each value read within its range, the default outside it, and what is
// written read back the same.
TEST_F(SettingsTest, TheWindowIsKeptAsItWasLeft) {
    // The initialisers run in the order width, height, maximized, zoom, grid, show priority,
    // splitter, other layers. An empty pair of braces stands for the defaults, among them zoom 1,
    // splitter 220 and other layers on.
    const struct {
        const char* text;
        WindowSettings window;
    } cases[] = {
        {"", {}},
        {"Width=900\nHeight=700\nMaximized=1\nZoom=3\nGrid=1\nShowPriority=1\nSplitter=400\n",
         {900, 700, true, 3, true, true, 400}},
        {"Width=900\n", {}},                                    // a size is whole or not at all
        {"Width=0\nHeight=700\n", {}},
        {"Width=20000\nHeight=700\n", {}},                      // past any screen
        {"Zoom=0\nSplitter=100\n", {}},                         // out of range
        {"Zoom=5\nSplitter=99999\n", {}},
        {"Zoom=2\nSplitter=220\nGrid=7\n", {0, 0, false, 2, true, false, 220}},
        {"OtherLayers=0\n", {0, 0, false, 1, false, false, 220, false}},  // on unless turned off
        {"OtherLayers=2\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteIni(std::string("[Window]\n") + c.text);
        settings.LoadConfig();
        EXPECT_EQ(settings.window, c.window);
    }
    // All fields but the show priority one differ from their defaults, so a key that was not
    // written or not read back would make the comparison fail.
    const WindowSettings left{1000, 650, true, 4, true, false, 333, false};
    settings.window = left;
    settings.SaveConfig();
    Settings again(port, files, IniPath());
    again.LoadConfig();
    EXPECT_EQ(again.window, left);
}

TEST_F(SettingsTest, CodesZeroToFiveRoundTrip) {
    for (uint8_t f = 0; f < 6; ++f) {
        settings.configuration.format = f;
        settings.configuration.option = f % 2;
        // Adding f gives each round its own colour, so a file left over from the round before
        // cannot pass.
        settings.configuration.color = 0x102030u + f;
        settings.SaveConfig();
        Settings again(port, files, IniPath());
        again.LoadConfig();
        EXPECT_EQ(again.configuration.format, f);
        EXPECT_EQ(again.configuration.option, f % 2);
        EXPECT_EQ(again.configuration.color, 0x102030u + f);
    }
}

// Digits are read up to the first other character, so 12abc gives 12 and 0x10 gives 0. A number
// past 32 bits stops at the largest value instead of wrapping round. A key with an empty value
// gives 0, not the default 255 that a missing key gets.
TEST_F(SettingsTest, AValueThatIsNotANumberReadsAsZero) {
    const struct {
        const char* value;
        uint32_t color;
    } cases[] = {
        {"abc", 0}, {"", 0}, {"12abc", 12}, {"  77  ", 77}, {"+5", 5}, {"0x10", 0}, {"99999999999", 0xFFFFFFFFu}};
    for (const auto& c : cases) {
        WriteIni(std::string("[Config]\nColor=") + c.value + "\n");
        settings.LoadConfig();
        EXPECT_EQ(settings.configuration.color, c.color) << '"' << c.value << '"';
    }
}

// Unlike Contiguous or Grid, where 7 counts as on, this key accepts exactly 1.
TEST_F(SettingsTest, TheOverviewIsShownOnlyWhenItsKeyIsOne) {
    const struct {
        const char* line;
        bool shown;
    } cases[] = {{"Overview=1\n", true}, {"Overview=0\n", false}, {"Overview=2\n", false}, {"Overview=yes\n", false},
                 {"", false}};
    for (const auto& c : cases) {
        WriteIni(std::string("[Window]\n") + c.line);
        settings.LoadConfig();
        EXPECT_EQ(settings.overview, c.shown) << c.line;
    }
    settings.overview = true;
    settings.SaveConfig();
    // The last case left a file holding just the Window header, so that section comes first here
    // and Config is added after it.
    EXPECT_EQ(ReadIni(),
              "[Window]\nTileZoom=2\nOverview=1\nConsoleView=0\nMaximized=0\nZoom=1\nGrid=0\nShowPriority=0\nSplitter=220\nOtherLayers=1\n\n[Config]\nFormat=0\nOption=0\nColor=255\n\n[Edit]\nContiguous=0\nMatchFlips=0\n");
    Settings again(port, files, IniPath());
    again.LoadConfig();
    EXPECT_TRUE(again.overview);
}

TEST_F(SettingsTest, TheConsoleViewIsOnOnlyWhenItsKeyIsOne) {
    const struct {
        const char* line;
        bool on;
    } cases[] = {{"ConsoleView=1\n", true}, {"ConsoleView=0\n", false}, {"ConsoleView=3\n", false},
                 {"ConsoleView=on\n", false}, {"Overview=1\n", false}, {"", false}};
    for (const auto& c : cases) {
        WriteIni(std::string("[Window]\n") + c.line);
        settings.LoadConfig();
        EXPECT_EQ(settings.consoleView, c.on) << c.line;
    }
    settings.consoleView = true;
    settings.SaveConfig();
    // Overview is 0 although the case before last turned it on: the final case has no such key,
    // and loading it reset the field.
    EXPECT_EQ(ReadIni(), "[Window]\nTileZoom=2\nOverview=0\nConsoleView=1\nMaximized=0\nZoom=1\nGrid=0\nShowPriority=0\nSplitter=220\nOtherLayers=1\n\n[Config]\nFormat=0\nOption=0\nColor=255\n\n[Edit]\nContiguous=0\nMatchFlips=0\n");
    Settings again(port, files, IniPath());
    again.LoadConfig();
    EXPECT_TRUE(again.consoleView);
}

TEST_F(SettingsTest, MissingKeysAndAMissingSectionTakeTheDefaults) {
    WriteIni("[Other]\nFormat=2\nColor=7\n[Config]\nOption=1\n");
    settings.LoadConfig();
    EXPECT_EQ(settings.configuration.format, 0);  // Format of another section is not ours
    EXPECT_EQ(settings.configuration.option, 1);
    EXPECT_EQ(settings.configuration.color, 255u);
}

TEST_F(SettingsTest, OtherLinesKeysAndSectionsOfTheFileAreKept) {
    WriteIni(
        "; my settings\r\n[Window]\r\nWidth=800\r\n\r\n[config]\r\nformat=1\r\nPalette=3\r\n\r\n[Last]\r\nX=1\r\n");
    settings.LoadConfig();
    EXPECT_EQ(settings.configuration.format, 1);  // section and key match without regard to case
    settings.configuration.color = 42;
    settings.SaveConfig();
    // Lines already there keep their Windows line ends, even the rewritten Format line, while
    // added lines end in a plain newline. New keys go after the last key of their section, before
    // the blank line that closes it. The section header keeps its spelling, but the key is now
    // written Format. Width=800 stays although a width without a height is not used.
    EXPECT_EQ(ReadIni(),
              "; my settings\r\n[Window]\r\nWidth=800\r\nTileZoom=2\nOverview=0\nConsoleView=0\nMaximized=0\nZoom=1\nGrid=0\nShowPriority=0\nSplitter=220\nOtherLayers=1\n\r\n[config]\r\nFormat=1\r\nPalette=3\r\n"
              "Option=0\nColor=42\n\r\n[Last]\r\nX=1\r\n\n[Edit]\nContiguous=0\nMatchFlips=0\n");
}

TEST_F(SettingsTest, AFileTooLargeToBeASettingsFileIsNeitherReadNorReplaced) {
    std::string big = "[Config]\nFormat=2\n";
    // One byte over the limit. The filler makes a single long comment line, so if the file were
    // read its Format=2 would still count; the 0 below shows that it was refused.
    big.resize(size_t(IniFile::kMaxBytes) + 1, ';');
    WriteIni(big);
    settings.LoadConfig();
    EXPECT_EQ(settings.configuration.format, 0);
    settings.SaveConfig();
    EXPECT_EQ(ReadIni(), big);
}

TEST_F(SettingsTest, NoIniPathMeansDefaultsAndNothingWritten) {
    Settings none(port, files, "");
    // Set before the load so that the 0 below shows LoadConfig putting the default back even
    // without a path.
    none.configuration.format = 2;
    none.LoadConfig();
    EXPECT_EQ(none.configuration.format, 0);
    none.SaveConfig();
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The first folder counts only when it is an absolute path; null, empty and relative ones fall
// back to the home folder. With neither, the result is the empty path, with which Settings loads
// defaults and writes nothing.
TEST(IniPath, FollowsXdgConfigHomeThenTheHomeFolder) {
    EXPECT_EQ(DefaultIniPath("/x/cfg", "/home/u"), "/x/cfg/quenmark/quenmark.ini");
    EXPECT_EQ(DefaultIniPath(nullptr, "/home/u"), "/home/u/.config/quenmark/quenmark.ini");
    EXPECT_EQ(DefaultIniPath("", "/home/u"), "/home/u/.config/quenmark/quenmark.ini");
    EXPECT_EQ(DefaultIniPath("relative/cfg", "/home/u"), "/home/u/.config/quenmark/quenmark.ini");
    EXPECT_EQ(DefaultIniPath(nullptr, nullptr), "");
}

}  // namespace
}  // namespace qnm::test
