#pragma once
// The settings subsystem: owns the Configuration record, reads it from the INI file at start,
// changes it through the Configuration dialog and writes it back when the window closes.

#include <string>

#include "platform/files.h"
#include "platform/port.h"
#include "settings/configuration.h"
#include "settings/recent_projects.h"

namespace qnm {

// The configuration in section "Config" of the INI file at iniFile (and the value names of
// section "Values"), as LoadConfig reads it,
// with no Settings object: what a program that never writes the settings honours (the command
// line's export dialect, "global" option and grid colour). Defaults when the file, the section
// or a key is missing or iniFile is "".
Configuration ReadConfiguration(Files& files, const std::string& iniFile);

// How the window was left, section "Window", so the next run starts where this one ended.
struct WindowSettings {
    // The client area's size in pixels when the window is not maximised (keys Width and
    // Height); 0 x 0 for the window's first size.
    int width = 0;
    int height = 0;
    bool maximised = false;  // Maximized
    int zoom = 1;            // Zoom, 1 to 4
    bool grid = false;       // Grid
    bool showPriority = false;  // ShowPriority
    int leftColumn = 220;    // Splitter: the left column's width in pixels, at least 220
    bool otherLayers = true;  // OtherLayers: the painted tab shows the other layers dimmed
    friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

class Settings {
public:
    // The port and the file layer outlive the settings. iniFile is the settings file
    // (DefaultIniPath in the programs, a temporary file in tests); "" means none: the defaults
    // apply and nothing is written.
    Settings(Port& port, Files& files, std::string iniFile);

    Configuration configuration;
    // How many times the tile pane enlarges its tiles, 1 to 4: key TileZoom of section
    // "Window", 2 when missing or out of range.
    static constexpr int kDefaultTileZoom = 2;
    int tileZoom = kDefaultTileZoom;
    // Options > Overview is shown: key Overview of section "Window", 1 or 0; hidden when
    // missing.
    bool overview = false;
    // Edit > Select Same Tile's options, keys Contiguous and MatchFlips of section "Edit" (0 or
    // 1; off when missing).
    bool selectContiguous = false;
    bool selectMatchFlips = false;
    // Options > Console View is on: key ConsoleView of section "Window", 1 or 0; off when
    // missing.
    bool consoleView = false;
    WindowSettings window;
    // File > Recent projects, section "Recent".
    RecentProjects recent;

    // Fills the record from section "Config" of the INI file, keys Format, Option, Palette,
    // NTSC, Compress and Color, and the value names from "Values"; tileZoom and window from
    // section "Window", the selection options from "Edit" and the recent projects. A missing
    // file, section or key gives the default; a value that is not a number reads as 0. Format
    // keeps its low byte, and a code outside 0 to 5 becomes 0 so that a hand-edited file
    // cannot select a format that does not exist; a size outside 1 to 16384 pixels, a zoom
    // outside 1 to 4 and a splitter below 220 give their defaults.
    void LoadConfig();
    // Writes Format, Option and Color as decimals into section "Config", TileZoom and window
    // into "Window", Contiguous and MatchFlips into "Edit" and the recent projects, keeping
    // every other line of the file (section "Values" among them, as the person wrote it);
    // creates the file and its folder when needed. Failures are not reported; a file that
    // exists but cannot be read is left alone rather than replaced.
    void SaveConfig();
    // Runs the Configuration dialog; true when it ended with OK (the record may have
    // changed, and what shows the grid colour is to be redrawn).
    bool Config();

    const std::string& iniFile() const { return iniFile_; }

private:
    Port& port_;
    Files& files_;
    std::string iniFile_;
};

}  // namespace qnm
