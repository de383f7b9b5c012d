/*
 * Moves the user's settings between an INI file and the members of Settings. Loading resets the
 * members, then lays the file's values over them, with range checks where a bad value would do
 * harm. Saving reads the file again and changes its own keys in that copy, so other lines pass
 * through. LoadConfig has to come before SaveConfig, or the defaults overwrite what was stored.
 * ReadConfiguration shares the parsing but needs no Settings object.
 */
#include "settings/settings.h"

#include <optional>

#include "platform/ids.h"
#include "platform/program_paths.h"
#include "platform/text.h"
#include "settings/config_dialog.h"
#include "settings/ini_file.h"

namespace qnm {
namespace {

const char kSection[] = "Config";
const char kWindowSection[] = "Window";
const char kEditSection[] = "Edit";
// No window is wider or higher than this many pixels; a larger value is a damaged file.
constexpr int64_t kLargestWindow = 16384;

// The configuration of an INI file's text.
Configuration ConfigurationOf(const IniFile& ini) {
    // An untouched record supplies the fallbacks, so the defaults are stated once, in the struct.
    const Configuration d;
    Configuration c;
    // The cast comes before the check, so 258 wraps to 2 and is accepted, while 7 or -1 (255 after
    // the cast) becomes 0.
    c.format = uint8_t(ini.GetInt(kSection, "Format", d.format));
    if (c.format >= kFormatCount) c.format = kFormatXgcc;
    c.option = int(ini.GetInt(kSection, "Option", d.option));
    c.palette = int(ini.GetInt(kSection, "Palette", d.palette));
    c.ntsc = int(ini.GetInt(kSection, "NTSC", d.ntsc));
    c.compress = int(ini.GetInt(kSection, "Compress", d.compress));
    // GetInt stops at 4294967295, so a large positive number fits without wrapping.
    c.color = uint32_t(ini.GetInt(kSection, "Color", d.color));
    c.values = ValueNames(ini);
    return c;
}

// The window's section of an INI file's text.
WindowSettings WindowOf(const IniFile& ini) {
    const WindowSettings d;
    WindowSettings w;
    // A missing key reads as 0, which fails the test below and leaves the size at 0 x 0.
    const int64_t width = ini.GetInt(kWindowSection, "Width", 0), height = ini.GetInt(kWindowSection, "Height", 0);
    // A size is kept whole or not at all.
    if (width >= 1 && width <= kLargestWindow && height >= 1 && height <= kLargestWindow) {
        w.width = int(width);
        w.height = int(height);
    }
    w.maximised = ini.GetInt(kWindowSection, "Maximized", 0) != 0;
    const int64_t zoom = ini.GetInt(kWindowSection, "Zoom", d.zoom);
    // The range is tested on the 64-bit value, before it is narrowed to int.
    w.zoom = zoom >= 1 && zoom <= 4 ? int(zoom) : d.zoom;
    w.grid = ini.GetInt(kWindowSection, "Grid", 0) != 0;
    w.showPriority = ini.GetInt(kWindowSection, "ShowPriority", 0) != 0;
    // Unlike the other switches here this one is on when its key is missing.
    w.otherLayers = ini.GetInt(kWindowSection, "OtherLayers", 1) != 0;
    const int64_t column = ini.GetInt(kWindowSection, "Splitter", d.leftColumn);
    // The default is also the lower limit: 219 gives 220, 300 stays 300.
    w.leftColumn = column >= d.leftColumn && column <= kLargestWindow ? int(column) : d.leftColumn;
    return w;
}

// The INI file's text, or nothing when there is none to read.
std::optional<IniFile> ReadIni(Files& files, const std::string& iniFile) {
    if (iniFile.empty()) return std::nullopt;
    auto bytes = ReadWholeFile(files, iniFile, IniFile::kMaxBytes);
    if (!bytes) return std::nullopt;
    return IniFile(std::string(bytes->begin(), bytes->end()));
}

}  // namespace

Configuration ReadConfiguration(Files& files, const std::string& iniFile) {
    const std::optional<IniFile> ini = ReadIni(files, iniFile);
    return ini ? ConfigurationOf(*ini) : Configuration{};
}

Settings::Settings(Port& port, Files& files, std::string iniFile)
    : port_(port), files_(files), iniFile_(std::move(iniFile)) {}

void Settings::LoadConfig() {
    // Everything is reset before the file is looked at, so a second load with no readable file
    // gives defaults and not the values of the first.
    configuration = Configuration{};
    tileZoom = kDefaultTileZoom;
    overview = false;
    selectContiguous = selectMatchFlips = false;
    consoleView = false;
    window = WindowSettings{};
    recent = RecentProjects{};
    const std::optional<IniFile> ini = ReadIni(files_, iniFile_);
    if (!ini) return;
    configuration = ConfigurationOf(*ini);
    const int64_t zoom = ini->GetInt(kWindowSection, "TileZoom", kDefaultTileZoom);
    tileZoom = zoom >= 1 && zoom <= 4 ? int(zoom) : kDefaultTileZoom;
    // Overview and ConsoleView are on for exactly 1, whereas the selection options take any
    // non-zero number: a 2 is off here but on for Contiguous.
    overview = ini->GetInt(kWindowSection, "Overview", 0) == 1;
    selectContiguous = ini->GetInt(kEditSection, "Contiguous", 0) != 0;
    selectMatchFlips = ini->GetInt(kEditSection, "MatchFlips", 0) != 0;
    consoleView = ini->GetInt(kWindowSection, "ConsoleView", 0) == 1;
    window = WindowOf(*ini);
    recent.Read(*ini);
}

void Settings::SaveConfig() {
    if (iniFile_.empty()) return;
    // Stays empty when there is no file yet; the SetString calls below then create the sections.
    IniFile ini;
    if (files_.Exists(iniFile_)) {
        auto bytes = ReadWholeFile(files_, iniFile_, IniFile::kMaxBytes);
        // Going on with the empty ini would write a file holding just the keys below and lose the
        // person's other lines.
        if (!bytes) return;
        ini = IniFile(std::string(bytes->begin(), bytes->end()));
    }
    ini.SetString(kSection, "Format", Fmt("%d", int(configuration.format)));
    ini.SetString(kSection, "Option", Fmt("%d", configuration.option));
    ini.SetString(kSection, "Color", Fmt("%u", configuration.color));
    ini.SetString(kWindowSection, "TileZoom", Fmt("%d", tileZoom));
    ini.SetString(kWindowSection, "Overview", overview ? "1" : "0");
    ini.SetString(kEditSection, "Contiguous", selectContiguous ? "1" : "0");
    ini.SetString(kEditSection, "MatchFlips", selectMatchFlips ? "1" : "0");
    ini.SetString(kWindowSection, "ConsoleView", consoleView ? "1" : "0");
    // A window never shown keeps the size the file had.
    if (window.width > 0 && window.height > 0) {
        ini.SetString(kWindowSection, "Width", Fmt("%d", window.width));
        ini.SetString(kWindowSection, "Height", Fmt("%d", window.height));
    }
    ini.SetString(kWindowSection, "Maximized", window.maximised ? "1" : "0");
    ini.SetString(kWindowSection, "Zoom", Fmt("%d", window.zoom));
    ini.SetString(kWindowSection, "Grid", window.grid ? "1" : "0");
    ini.SetString(kWindowSection, "ShowPriority", window.showPriority ? "1" : "0");
    ini.SetString(kWindowSection, "Splitter", Fmt("%d", window.leftColumn));
    ini.SetString(kWindowSection, "OtherLayers", window.otherLayers ? "1" : "0");
    // Also removes the keys of slots the list no longer fills, so old paths do not come back at
    // the next load.
    recent.Write(ini);
    // The folder has to exist before the file can be created in it.
    if (!MakeParentFolders(iniFile_)) return;
    const std::string text = ini.Text();
    WriteWholeFile(files_, iniFile_, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Settings::Config() {
    // The dialog works on the live record by reference and changes it on OK alone, so there is
    // nothing to copy back or undo here.
    ConfigDialog dialog(configuration, port_);
    return port_.RunDialog(dialog) == kDialogOk;
}

}  // namespace qnm
