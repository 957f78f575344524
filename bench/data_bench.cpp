// SPDX-FileCopyrightText: 2026 The Vialdex Authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The data layer's benchmarks, each run beside its floor in the same process:
//  - reading and splitting a 100 MB file into lines, against reading the same
//    file and counting its lines with memchr;
//  - GetIngredients then GetSideEffects on a 100,000-potion effect file,
//    against the same two reads and line splits alone.
// bench/run.sh pairs them up and prints the ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/formats.h"
#include "data/lines.h"
#include "data/potion_data.h"
#include "data/string_list.h"
#include "potion_lines.h"
#include "support/temp_folder.h"

namespace {

using vialdex::StringList;
using vialdex::bench::PotionLines;

// The benchmark files, written once per run into a temporary folder.
struct BenchFiles {
    BenchFiles() {
        PotionLines lines;
        std::string text;
        text.reserve(kBigBytes + 100);
        while (text.size() < kBigBytes) {
            text += lines.next();
        }
        bigFile = folder.write("big.dat", text).string();
        bigBytes = text.size();

        text.clear();
        for (int i = 0; i < kPotions; ++i) {
            text += lines.next();
        }
        effectFile = folder.write("data/p/many.dat", text).string();
        effectBytes = text.size();
    }

    static constexpr std::size_t kBigBytes = 100 * 1000 * 1000;
    static constexpr int kPotions = 100000;

    vialdex::testing::TempFolder folder;
    std::string bigFile;
    std::size_t bigBytes = 0;
    std::string effectFile;
    std::size_t effectBytes = 0;
};

const BenchFiles& files() {
    static const BenchFiles instance;
    return instance;
}

// The floor's reading: one open, the whole file read into one buffer with
// read(2), no copies.
std::size_t countLinesWithMemchr(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) {
        throw std::runtime_error("cannot open " + path);
    }
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::unique_ptr<char[]> buffer(new char[size]);
    std::size_t used = 0;
    while (used < size) {
        const ssize_t got = ::read(fd, buffer.get() + used, size - used);
        if (got <= 0) {
            break;
        }
        used += static_cast<std::size_t>(got);
    }
    ::close(fd);
    std::size_t lines = 0;
    const char* at = buffer.get();
    const char* const end = at + used;
    while (const void* hit = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
        ++lines;
        at = static_cast<const char*>(hit) + 1;
    }
    return lines;
}

void BM_ReadAndSplitLines(benchmark::State& state) {
    const BenchFiles& f = files();
    StringList list;  // reused, as the program reuses its work list
    for (auto _ : state) {
        vialdex::readFileIntoList(f.bigFile, list);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bigBytes));
}

void BM_ReadAndCountLinesFloor(benchmark::State& state) {
    const BenchFiles& f = files();
    for (auto _ : state) {
        benchmark::DoNotOptimize(countLinesWithMemchr(f.bigFile));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bigBytes));
}

void BM_ListPotions(benchmark::State& state) {
    vialdex::PotionData potions(files().folder.folder());
    potions.EffectFile = files().effectFile;
    for (auto _ : state) {
        const std::string ingredients = potions.GetIngredients();
        const std::string sideEffects = potions.GetSideEffects();
        benchmark::DoNotOptimize(ingredients.data());
        benchmark::DoNotOptimize(sideEffects.data());
    }
}

// What a lookup from the window does: one reading for both listings.
void BM_GetListing(benchmark::State& state) {
    vialdex::PotionData potions(files().folder.folder());
    potions.EffectFile = files().effectFile;
    for (auto _ : state) {
        const vialdex::PotionListing listing =
            vialdex::readListing(potions.EffectFile, potions.WorkList);
        benchmark::DoNotOptimize(listing.ingredients.data());
        benchmark::DoNotOptimize(listing.sideEffects.data());
    }
}

// The same two reads into the work list and the same splits of each line at
// its "$", without building the numbered lines.
void BM_ListPotionsFloor(benchmark::State& state) {
    StringList workList;
    for (auto _ : state) {
        std::size_t bytes = 0;
        vialdex::readFileIntoList(files().effectFile, workList);
        for (const std::string_view line : workList.items()) {
            bytes += vialdex::potionIngredients(line).size();
        }
        vialdex::readFileIntoList(files().effectFile, workList);
        for (const std::string_view line : workList.items()) {
            bytes += vialdex::potionSideEffects(line).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

// Milliseconds: each run takes tens of them. The files are made before the
// first timing, so no benchmark pays for them.
BENCHMARK(BM_ReadAndSplitLines)->Unit(benchmark::kMillisecond)->Setup([](auto&) { files(); });
BENCHMARK(BM_ReadAndCountLinesFloor)->Unit(benchmark::kMillisecond)->Setup([](auto&) { files(); });
BENCHMARK(BM_ListPotions)->Unit(benchmark::kMillisecond)->Setup([](auto&) { files(); });
BENCHMARK(BM_GetListing)->Unit(benchmark::kMillisecond)->Setup([](auto&) { files(); });
BENCHMARK(BM_ListPotionsFloor)->Unit(benchmark::kMillisecond)->Setup([](auto&) { files(); });

}  // namespace

BENCHMARK_MAIN();
