// New Map from Image on a 2040 x 2040 level picture (255 x 255 cells): 400 different tiles in
// four groups of 15 colours, each cell one of them under a random flip, so the import finds
// nearly every tile again mirrored. Measured: the PNG decode alone, and the whole command
// (read, decode, colours to the console's levels, palette lines, duplicates under flips, the
// stores replaced). Baseline from the same run: a plain memcpy of the decoded picture, timed in
// each iteration beside the measured work, with the ratio.

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "against_baseline.h"
#include "document/io/png_reader.h"
#include "document/operations/new_map_from_image.h"
#include "fake_port.h"
#include "memory_files.h"
#include "png_file.h"

namespace qnm {
namespace {

constexpr uint32_t kCells = 255;
constexpr uint32_t kSide = kCells * 8;

const std::vector<uint8_t>& LevelPng() {
    static const std::vector<uint8_t> png = [] {
        std::mt19937 random(11);
        // Base tile b uses the 15 colours of group b % 4 (plus the black background).
        std::vector<std::array<uint32_t, 64>> base(400);
        for (size_t b = 0; b < base.size(); ++b)
            for (auto& px : base[b]) {
                const uint32_t k = random() % 16;  // 0: background
                const uint32_t code = k == 0 ? 0 : uint32_t(b % 4) * 15 + k;
                px = 0xFF000000u | ((code & 7) << 21) | (((code >> 3) & 7) << 13) | (((code >> 6) & 7) << 5);
            }
        std::vector<uint32_t> argb(size_t(kSide) * kSide);
        for (uint32_t cy = 0; cy < kCells; ++cy)
            for (uint32_t cx = 0; cx < kCells; ++cx) {
                const auto& t = base[random() % base.size()];
                const uint32_t flip = random() % 4;
                for (uint32_t y = 0; y < 8; ++y)
                    for (uint32_t x = 0; x < 8; ++x) {
                        const uint32_t sx = flip & 1 ? 7 - x : x, sy = flip & 2 ? 7 - y : y;
                        argb[size_t(cy * 8 + y) * kSide + cx * 8 + x] = t[sy * 8 + sx];
                    }
            }
        argb[0] = 0xFF000000;  // the background colour, where the import looks for it
        return test::EncodeRgbaPng(kSide, kSide, argb, test::PngKind::Rgb);
    }();
    return png;
}

// The baseline: the decoded picture copied with one memcpy.
class MemcpyPicture {
public:
    MemcpyPicture()
        : decoded_(DecodePng(LevelPng().data(), LevelPng().size(), "level.png")), copy_(decoded_.picture->rgba.size()) {}
    void operator()() { std::memcpy(copy_.data(), decoded_.picture->rgba.data(), copy_.size()); }
    size_t Bytes() const { return copy_.size(); }

private:
    PngDecoded decoded_;
    std::vector<uint8_t> copy_;
};

void BM_MemcpyPicture(benchmark::State& state) {
    MemcpyPicture memcpyPicture;
    for (auto _ : state) {
        memcpyPicture();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(memcpyPicture.Bytes()));
}
BENCHMARK(BM_MemcpyPicture)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    MemcpyPicture memcpyPicture;
    bench::TimeAgainstBaseline(
        state, "decode", [&] {
            PngDecoded d = DecodePng(LevelPng().data(), LevelPng().size(), "level.png");
            if (!d.picture) return state.SkipWithError(d.message.c_str());
            benchmark::DoNotOptimize(d.picture->rgba.data());
        },
        "memcpy", memcpyPicture);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_NewMapFromImageFlips(benchmark::State& state) {
    test::MemoryFiles files;
    files.files["/level.png"] = LevelPng();
    test::FakePort port;
    Project project;
    NewMapFromImage command(project, port, files);
    MemcpyPicture memcpyPicture;
    bench::TimeAgainstBaseline(
        state, "import", [&] {
            if (!command.CreateFromImage("/level.png", DedupeMode::Flips, Layer::FieldB))
                state.SkipWithError(port.messages.empty() ? "refused" : port.messages.back().text.c_str());
        },
        "memcpy", memcpyPicture);
    state.counters["tiles"] = project.tileHeader.count;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_NewMapFromImageFlips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qnm
