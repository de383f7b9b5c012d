#pragma once
// Timing a piece of work against its baseline in the same run: both run in every iteration,
// one after the other, so the ratio holds when the machine's speed drifts. The counters give
// each time per iteration in milliseconds and their ratio.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace qnm::bench {

// Seconds the call takes.
template <class Work>
double Seconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sets the counters NAME_ms and BASELINE_ms (seconds summed over the iterations, shown per
// iteration) and ratio (measured / baseline).
inline void ReportRatio(benchmark::State& state, const std::string& name, double measured,
                        const std::string& baselineName, double baseline) {
    const double n = double(state.iterations());
    state.counters[name + "_ms"] = measured / n * 1e3;
    state.counters[baselineName + "_ms"] = baseline / n * 1e3;
    state.counters["ratio"] = measured / baseline;
}

// Each iteration runs baseline(), then measured(), and times both; then reports as ReportRatio.
template <class Baseline, class Measured>
void TimeAgainstBaseline(benchmark::State& state, const std::string& name, Measured&& measured,
                         const std::string& baselineName, Baseline&& baseline) {
    double m = 0, b = 0;
    for (auto _ : state) {
        b += Seconds(baseline);
        m += Seconds(measured);
    }
    ReportRatio(state, name, m, baselineName, b);
}

}  // namespace qnm::bench
