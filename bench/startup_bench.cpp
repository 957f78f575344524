// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory as a user meets them: each iteration starts
// a probe program and times it from just before its start to the moment its
// window has been painted and flushed to the display; the probe reports that
// moment and its peak resident memory then, and ends without a teardown.
// The platform is the environment's (bench/run.sh runs these once on a
// virtual X display with a window manager, once offscreen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "probe.h"

namespace {

using vialdex::bench::monotonicNs;

int iterations = 10;

void timeProbe(benchmark::State& state, const char* name, const char* option = nullptr) {
    std::vector<std::string> arguments{std::string(VIALDEX_PROBE_DIR) + "/" + name};
    if (option != nullptr) {
        arguments.emplace_back(option);
    }
    std::vector<double> peaks;
    for (auto _ : state) {
        const std::int64_t start = monotonicNs();
        std::string error;
        std::istringstream report(vialdex::bench::runProbe(arguments, error));
        long long paintedNs = 0;
        long peakKib = 0;
        if (!error.empty() || !(report >> paintedNs >> peakKib) || paintedNs < start) {
            state.SkipWithError(
                (error.empty() ? arguments[0] + " reported nothing" : error).c_str());
            return;
        }
        state.SetIterationTime(static_cast<double>(paintedNs - start) / 1e9);
        peaks.push_back(static_cast<double>(peakKib) / 1024.0);
    }
    state.counters["peak_mib"] = vialdex::bench::median(peaks);
}

// The program: both its index files read, the effect boxes filled, the
// main window shown and painted.
void BM_StartUp(benchmark::State& state) {
    timeProbe(state, "vialdex_startup_probe");
}
// Its floor: the same widgets, with the same texts, fonts and geometry.
void BM_SameWidgets(benchmark::State& state) {
    timeProbe(state, "vialdex_same_widgets_probe");
}
// References: an empty window of the same size, and one with one label.
void BM_EmptyWindow(benchmark::State& state) {
    timeProbe(state, "vialdex_empty_window_probe");
}
void BM_OneLabel(benchmark::State& state) {
    timeProbe(state, "vialdex_empty_window_probe", "--text");
}

}  // namespace

int main(int argc, char** argv) {
    // --iterations=N: starts of each probe per repetition (10 unless told).
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]).rfind("--iterations=", 0) == 0) {
            iterations = std::atoi(argv[i] + 13);
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    struct Probe {
        const char* name;
        void (*function)(benchmark::State&);
    };
    for (const Probe probe :
         {Probe{"BM_StartUp", BM_StartUp}, Probe{"BM_SameWidgets", BM_SameWidgets},
          Probe{"BM_EmptyWindow", BM_EmptyWindow}, Probe{"BM_OneLabel", BM_OneLabel}}) {
        benchmark::RegisterBenchmark(probe.name, probe.function)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
