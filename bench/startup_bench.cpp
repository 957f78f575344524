// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up time and peak memory as a user meets them. Each iteration starts
// the four probe programs once each, in a random order, so that the program
// and its floors share the machine's quiet and busy moments; each is timed
// from just before its start to the moment its window has been painted and
// flushed to the display. The probe reports that moment and its peak
// resident memory then, and ends without a teardown.
//
// Counters, each the median over the iterations: <probe>_ms,
// <probe>_peak_mib and startup_over_<probe> (the program's time over the
// probe's in the same round) for startup (the program: both index files read, the
// effect boxes filled, the main window shown and painted), same_widgets
// (its floor: the same widgets with the same texts, fonts and geometry),
// empty_window and one_label (references).
//
// The platform is the environment's (bench/run.sh runs this once on a
// virtual X display with a window manager, once offscreen).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "probe.h"
#include "program_rounds.h"

namespace {

using vialdex::bench::monotonicNs;

struct Probe {
    const char* counter;
    std::vector<std::string> arguments;
    std::vector<double> ms;
    std::vector<double> peakMib;
};

// Runs one probe; false, with the state's error set, if it failed.
bool runOnce(benchmark::State& state, Probe& probe) {
    const std::int64_t start = monotonicNs();
    std::string error;
    std::istringstream report(vialdex::bench::runProbe(probe.arguments, error));
    long long paintedNs = 0;
    long peakKib = 0;
    if (!error.empty() || !(report >> paintedNs >> peakKib) || paintedNs < start) {
        state.SkipWithError(
            (error.empty() ? probe.arguments[0] + " reported nothing" : error).c_str());
        return false;
    }
    probe.ms.push_back(static_cast<double>(paintedNs - start) / 1e6);
    probe.peakMib.push_back(static_cast<double>(peakKib) / 1024.0);
    return true;
}

void BM_StartUp(benchmark::State& state) {
    const std::string folder = VIALDEX_PROBE_DIR "/";
    std::vector<Probe> probes = {
        {"startup", {folder + "vialdex_startup_probe"}, {}, {}},
        {"same_widgets", {folder + "vialdex_same_widgets_probe"}, {}, {}},
        {"empty_window", {folder + "vialdex_empty_window_probe"}, {}, {}},
        {"one_label", {folder + "vialdex_empty_window_probe", "--text"}, {}, {}},
    };
    std::vector<std::size_t> order = {0, 1, 2, 3};
    std::minstd_rand random(std::random_device{}());
    for (auto _ : state) {
        std::shuffle(order.begin(), order.end(), random);
        for (const std::size_t i : order) {
            if (!runOnce(state, probes[i])) {
                return;
            }
        }
        // The benchmark's own time is the program's.
        state.SetIterationTime(probes[0].ms.back() / 1e3);
    }
    for (const Probe& probe : probes) {
        state.counters[std::string(probe.counter) + "_ms"] = vialdex::bench::median(probe.ms);
        state.counters[std::string(probe.counter) + "_peak_mib"] =
            vialdex::bench::median(probe.peakMib);
        // The program's time over this probe's in the same round: a busy
        // moment slows both, so the ratio varies less than either time.
        std::vector<double> ratios;
        for (std::size_t k = 0; k < probe.ms.size(); ++k) {
            ratios.push_back(probes[0].ms[k] / probe.ms[k]);
        }
        state.counters["startup_over_" + std::string(probe.counter)] =
            vialdex::bench::median(ratios);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Each round starts the four probes.
    const vialdex::bench::ProgramRounds rounds(argc, argv, 10);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    rounds.add("BM_StartUp", BM_StartUp);
    return vialdex::bench::ProgramRounds::runAll(argc, argv);
}
