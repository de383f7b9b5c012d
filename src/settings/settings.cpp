#include "settings/settings.h"

#include "platform/ids.h"
#include "platform/program_paths.h"
#include "platform/text.h"
#include "settings/config_dialog.h"
#include "settings/ini_file.h"

namespace qnm {
namespace {

const char kSection[] = "Config";
const char kWindowSection[] = "Window";

}  // namespace

Settings::Settings(Port& port, Files& files, std::string iniFile)
    : port_(port), files_(files), iniFile_(std::move(iniFile)) {}

void Settings::LoadConfig() {
    configuration = Configuration{};
    tileZoom = kDefaultTileZoom;
    recent = RecentProjects{};
    if (iniFile_.empty()) return;
    auto bytes = ReadWholeFile(files_, iniFile_, IniFile::kMaxBytes);
    if (!bytes) return;
    const IniFile ini(std::string(bytes->begin(), bytes->end()));
    const Configuration d;
    configuration.format = uint8_t(ini.GetInt(kSection, "Format", d.format));
    if (configuration.format >= kFormatCount) configuration.format = kFormatXgcc;
    configuration.option = int(ini.GetInt(kSection, "Option", d.option));
    configuration.palette = int(ini.GetInt(kSection, "Palette", d.palette));
    configuration.ntsc = int(ini.GetInt(kSection, "NTSC", d.ntsc));
    configuration.compress = int(ini.GetInt(kSection, "Compress", d.compress));
    configuration.color = uint32_t(ini.GetInt(kSection, "Color", d.color));
    const int64_t zoom = ini.GetInt(kWindowSection, "TileZoom", kDefaultTileZoom);
    tileZoom = zoom >= 1 && zoom <= 4 ? int(zoom) : kDefaultTileZoom;
    recent.Read(ini);
}

void Settings::SaveConfig() {
    if (iniFile_.empty()) return;
    IniFile ini;
    if (files_.Exists(iniFile_)) {
        auto bytes = ReadWholeFile(files_, iniFile_, IniFile::kMaxBytes);
        if (!bytes) return;
        ini = IniFile(std::string(bytes->begin(), bytes->end()));
    }
    ini.SetString(kSection, "Format", Fmt("%d", int(configuration.format)));
    ini.SetString(kSection, "Option", Fmt("%d", configuration.option));
    ini.SetString(kSection, "Color", Fmt("%u", configuration.color));
    ini.SetString(kWindowSection, "TileZoom", Fmt("%d", tileZoom));
    recent.Write(ini);
    if (!MakeParentFolders(iniFile_)) return;
    const std::string text = ini.Text();
    WriteWholeFile(files_, iniFile_, std::vector<uint8_t>(text.begin(), text.end()));
}

bool Settings::Config() {
    ConfigDialog dialog(configuration, port_);
    return port_.RunDialog(dialog) == kDialogOk;
}

}  // namespace qnm
