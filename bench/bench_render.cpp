// quenmark-cli as a whole process on the pictures and maps it is used for, each against the
// baseline the machine sets in the same run:
// - render of a 255 x 255 map (two layers, 1000 tiles, random flips) to BMP at zoom 2 and 1,
//   against a plain write of the same bytes with the same temporary file, fsync and rename;
// - the same render to PNG against the BMP render;
// - info on a 4096 x 4096 project against a cat of its four files to /dev/null;
// - render of that project at zoom 1 to PNG, with the process's peak memory.
// Each iteration runs the command and its baseline one after the other, so the ratio holds
// when the machine's speed drifts; the counters give both times and the ratio.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "against_baseline.h"
#include "bench_project.h"
#include "platform/files.h"

extern char** environ;

using namespace qnm;

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    int status = -1;
};

// The peak resident memory of a running process so far (VmHWM), in MiB; 0 once it is gone.
double PeakMiB(pid_t pid) {
    std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f) return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
    std::fclose(f);
    return kib / 1024.0;
}

// Runs the program all[0] with the rest of all as its arguments, its output thrown away: its
// wall time, and with watchPeak its peak resident memory, read from /proc while it runs. (The
// kernel's own count from wait4 would include this benchmark's memory, which the child shares
// until it starts the program.)
Run RunProgram(std::vector<std::string> all, bool watchPeak = false) {
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    if (watchPeak) {
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            run.peakMiB = std::max(run.peakMiB, PeakMiB(pid));
            ::usleep(2000);
        }
    } else {
        ::waitpid(pid, &status, 0);
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Runs quenmark-cli with args, as RunProgram.
Run RunCli(const std::vector<std::string>& args, bool watchPeak = false) {
    std::vector<std::string> all{QNM_CLI};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(std::move(all), watchPeak);
}

// The baseline of a picture file: its bytes written plainly to a temporary file beside it,
// fsync, rename.
void PlainWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temp = path + ".plain";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_t done = 0;
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w <= 0) std::abort();
        done += size_t(w);
    }
    if (fd < 0 || ::fsync(fd) != 0 || ::close(fd) != 0 || std::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

std::vector<uint8_t> Slurp(const std::string& path) {
    DiskFiles files;
    auto bytes = ReadWholeFile(files, path, uint64_t(1) << 34);
    if (!bytes) std::abort();
    return *bytes;
}

// The folder with the two projects, made once per run.
struct Projects {
    Projects() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qnm-render-XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        bench::SaveBenchProject(dir + "/small", 255);
    }
    ~Projects() { std::filesystem::remove_all(dir); }
    const std::string& Big() {
        if (!bigMade) {
            bench::SaveBenchProject(dir + "/big", 4096);
            // Its 256 MiB reach the disk before anything is timed: a command that syncs its
            // folder (a load's journal does) would otherwise wait for them.
            ::sync();
        }
        bigMade = true;
        return big = dir + "/big";
    }
    std::string dir, big;
    bool bigMade = false;
};

Projects& Folder() {
    static Projects projects;
    return projects;
}

// render --zoom Z to BMP against a plain write of the same bytes.
void BM_RenderBmpVsPlainWrite(benchmark::State& state) {
    Projects& f = Folder();
    const std::string zoom = std::to_string(state.range(0));
    const std::string out = f.dir + "/map.bmp";
    const std::vector<std::string> args{"render", f.dir + "/small", "--zoom", zoom, "--out", out};
    if (RunCli(args).status != 0) return state.SkipWithError("render failed");
    const std::vector<uint8_t> bytes = Slurp(out);
    double command = 0, baseline = 0;
    for (auto _ : state) {
        const Run r = RunCli(args);
        if (r.status != 0) return state.SkipWithError("render failed");
        command += r.seconds;
        baseline += bench::Seconds([&] { PlainWrite(f.dir + "/plain.bmp", bytes); });
    }
    bench::ReportRatio(state, "command", command, "plain_write", baseline);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_RenderBmpVsPlainWrite)->Arg(2)->Arg(1)->ArgName("zoom")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// render --zoom Z to PNG at the default level against the same render to BMP.
void BM_RenderPngVsBmp(benchmark::State& state) {
    Projects& f = Folder();
    const std::string zoom = std::to_string(state.range(0));
    const std::vector<std::string> png{"render", f.dir + "/small", "--zoom", zoom, "--out", f.dir + "/map.png"};
    const std::vector<std::string> bmp{"render", f.dir + "/small", "--zoom", zoom, "--out", f.dir + "/map.bmp"};
    double command = 0, baseline = 0;
    for (auto _ : state) {
        const Run p = RunCli(png), b = RunCli(bmp);
        if (p.status != 0 || b.status != 0) return state.SkipWithError("render failed");
        command += p.seconds;
        baseline += b.seconds;
    }
    bench::ReportRatio(state, "command", command, "bmp", baseline);
}
BENCHMARK(BM_RenderPngVsBmp)->Arg(2)->Arg(1)->ArgName("zoom")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// info on a 4096 x 4096 project against a cat of its four files to /dev/null, a process
// that reads the same bytes and does nothing with them.
void BM_InfoBigVsCatOfItsFiles(benchmark::State& state) {
    const std::string stem = Folder().Big();
    std::vector<std::string> cat{"/bin/cat"};
    for (const char* ext : {".qnm", ".qnt", ".qno", ".qng"}) cat.push_back(stem + ext);
    double command = 0, baseline = 0;
    for (auto _ : state) {
        const Run c = RunProgram(cat);
        if (c.status != 0) return state.SkipWithError("cat failed");
        baseline += c.seconds;
        const Run r = RunCli({"info", stem});
        if (r.status != 0) return state.SkipWithError("info failed");
        command += r.seconds;
    }
    bench::ReportRatio(state, "command", command, "cat", baseline);
}
BENCHMARK(BM_InfoBigVsCatOfItsFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// render of the 4096 x 4096 project at zoom 1 (32768 x 32768 pixels) to PNG: time and the
// process's peak memory; its cells alone take 256 MiB.
void BM_RenderBigToPng(benchmark::State& state) {
    const std::string stem = Folder().Big();
    double peak = 0;
    for (auto _ : state) {
        const Run r = RunCli({"render", stem, "--out", Folder().dir + "/big.png"}, true);
        if (r.status != 0) return state.SkipWithError("render failed");
        peak = std::max(peak, r.peakMiB);
        state.SetIterationTime(r.seconds);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["cells_MiB"] = 4096.0 * 4096.0 * 16 / (1 << 20);
}
BENCHMARK(BM_RenderBigToPng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace
