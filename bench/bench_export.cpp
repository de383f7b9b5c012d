// Exporting every layer of a 255 x 255 map with its include file, and building a test ROM of
// it: the largest map the editor makes. Reports the bytes written per second.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "document/model/project.h"
#include "export/include_export.h"
#include "export/test_rom.h"
#include "platform/files.h"
#include "platform/port.h"
#include "settings/configuration.h"

using namespace qnm;

namespace {

// Answers every save dialog with one path; anything said is an error worth seeing.
class FixedPathPort : public Port {
public:
    explicit FixedPathPort(std::string path) : path_(std::move(path)) {}
    Answer MessageBox(const std::string& text, const std::string& caption, Icon, Buttons) override {
        if (caption != "Notice") std::cerr << caption << ": " << text << "\n";
        return Answer::Ok;
    }
    std::optional<std::string> OpenFileDialog(const FileRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const FileRequest&) override { return path_; }
    std::optional<uint32_t> ChooseColour(uint32_t) override { return std::nullopt; }
    void OpenUrl(const std::string&) override {}
    void ShowHelp(const std::string&) override {}
    int RunDialog(Dialog&) override { return 2; }
    int TrackPopupMenu(const PopupMenu&, Point) override { return 0; }

private:
    std::string path_;
};

constexpr uint32_t kSide = 255;
constexpr uint16_t kTiles = 1024;

// A 255 x 255 map over 1024 tiles, every field of every cell set.
void Fill(Project& p) {
    TileSetHeader h = Project::NewTileHeader();
    h.count = kTiles;
    h.width = 8;
    h.height = 8;
    for (size_t i = 0; i < h.palette.size(); ++i) h.palette[i] = uint8_t(i * 13);
    std::vector<uint8_t> pixels(size_t(kTiles) * 64);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7);
    p.ReplaceTiles(h, std::move(pixels));
    std::vector<MapCell> cells(size_t(kSide) * kSide);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i] = {uint16_t(i % kTiles), uint16_t((i * 3) % kTiles),
                    uint16_t(i % 3),      uint16_t(i & 0x0303),
                    uint32_t(i),          uint32_t(~i)};
    p.ReplaceMap(Project::NewMapHeader(kSide, kSide), *MapGrid::FromCells(kSide, kSide, std::move(cells)));
}

std::string BenchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qnm-bench-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

void BM_ExportAllLayers(benchmark::State& state) {
    const std::string dir = BenchFolder();
    Project project;
    Fill(project);
    Configuration config;
    config.option = 1;
    FixedPathPort port(dir + "/level.bin");
    DiskFiles files;
    IncludeExport exporter(project, config, port, files);
    exporter.chosenLayers = {1, 1, 1, 1, 1, 1};
    for (auto _ : state)
        if (!exporter.ExportMap()) state.SkipWithError("export failed");
    // Four 2-byte layers and two 4-byte layers a cell.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSide) * kSide * 16);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportAllLayers)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TestRom(benchmark::State& state) {
    const std::string dir = BenchFolder();
    Project project;
    Fill(project);
    // A template the size of a small cartridge, 512 KiB.
    const std::vector<uint8_t> rom(512 * 1024, 0xA5);
    DiskFiles files;
    WriteWholeFile(files, dir + "/qnm.dat", rom);
    FixedPathPort port(dir + "/test.bin");
    TestRomBuilder builder(project, port, files);
    builder.SetTemplatePath(dir + "/qnm.dat");
    for (auto _ : state)
        if (!builder.TestRom()) state.SkipWithError("test ROM failed");
    // The template copied, then the patches: palette, tiles and three 2-byte layers.
    const int64_t patched = 11 + 32 + int64_t(kTiles) * 32 + int64_t(kSide) * kSide * 6;
    state.SetBytesProcessed(int64_t(state.iterations()) * (int64_t(rom.size()) + patched));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TestRom)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
