// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmarks that start programs: each is timed by hand, in milliseconds,
// for a fixed number of rounds (--iterations=N) per repetition.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>

#include "probe.h"

namespace vialdex::bench {

class ProgramRounds {
  public:
    ProgramRounds(int argc, char** argv, int defaultRounds)
        : rounds_(iterationsArgument(argc, argv, defaultRounds)) {}

    benchmark::internal::Benchmark* add(const std::string& name,
                                        std::function<void(benchmark::State&)> run) const {
        return benchmark::RegisterBenchmark(name.c_str(), std::move(run))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(rounds_);
    }

    static int runAll(int argc, char** argv) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }

  private:
    int rounds_;
};

}  // namespace vialdex::bench
