// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory: each iteration starts a probe program, which
// shows its main window, paints it and quits, and waits for it to end.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

// Runs one probe to its end; returns its peak resident memory in MiB.
double runProbe(const std::string& path, const char* option, benchmark::State& state) {
    pid_t child = 0;
    char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(option), nullptr};
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        state.SkipWithError(("cannot start " + path).c_str());
        return 0;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        state.SkipWithError((path + " failed").c_str());
        return 0;
    }
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void timeProbe(benchmark::State& state, const char* name, const char* option = nullptr) {
    const std::string path = std::string(VIALDEX_PROBE_DIR) + "/" + name;
    double peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double mib = runProbe(path, option, state);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peak = mib > peak ? mib : peak;
    }
    state.counters["peak_mib"] = peak;
}

void BM_StartUp(benchmark::State& state) {
    timeProbe(state, "vialdex_startup_probe");
}
void BM_EmptyWindowFloor(benchmark::State& state) {
    timeProbe(state, "vialdex_empty_window_probe");
}

// For reference: where the program's fonts come in.
void BM_TextWindowFloor(benchmark::State& state) {
    timeProbe(state, "vialdex_empty_window_probe", "--text");
}

BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_EmptyWindowFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_TextWindowFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    // The probes draw offscreen: the same work on any machine, display or not.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
