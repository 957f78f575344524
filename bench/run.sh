#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the benchmarks (Release, no sanitizers) in build/bench, runs each
# benchmark program once with its measures and floors interleaved, and prints
# the table: each measure beside its floor from the same run, their ratio and
# the goal. Absolute times on a shared machine vary; the ratios are the result.
#   bench/run.sh [--repetitions N]      (default 10)
#   bench/run.sh --smoke                two repetitions; fails only when a
#                                       benchmark does not build or run
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
vialdex_install_missing "${VIALDEX_BUILD_PACKAGES[@]}" "${VIALDEX_QT_PACKAGES[@]}" libbenchmark-dev

repetitions=10
smoke=0
while [ $# -gt 0 ]; do
    case "$1" in
        --repetitions) repetitions=$2; shift 2 ;;
        --smoke) smoke=1; repetitions=2; shift ;;
        *) echo "usage: $0 [--repetitions N]" >&2; exit 2 ;;
    esac
done

# One row a line: what is measured | program | benchmark | floor | goal.
# A benchmark's value is its median real time, or with ":name" its counter
# "name". Goal "x1.5": at most 1.5 times the floor; "+5": at most the floor
# plus 5 (in the value's own unit).
rows=(
    "reading and splitting a 100 MB file into lines|vialdex_bench_data|BM_ReadAndSplitLines|BM_ReadAndCountLinesFloor|x1.5"
    "GetIngredients then GetSideEffects, 100,000 potions|vialdex_bench_data|BM_ListPotions|BM_ListPotionsFloor|x1.3"
    "Calculate in the window, 100,000 potions|vialdex_bench_window|BM_Calculate|BM_SetPlainTextFloor|x1.3"
    "start-up to the main window shown and painted|vialdex_bench_startup|BM_StartUp|BM_EmptyWindowFloor|x1.10"
    "peak memory of that start-up (MiB)|vialdex_bench_startup|BM_StartUp:peak_mib|BM_EmptyWindowFloor:peak_mib|+5"
    # For reference, beside a window that shows one line of text: the font
    # database and a font, which the empty window never loads.
    "start-up, beside a window with one line of text|vialdex_bench_startup|BM_StartUp|BM_TextWindowFloor|x1.10"
    "peak memory, beside that window (MiB)|vialdex_bench_startup|BM_StartUp:peak_mib|BM_TextWindowFloor:peak_mib|+5"
)

build="$root/build/bench"
out="$build/results"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIALDEX_BUILD_TESTS=OFF \
    -DVIALDEX_BUILD_GUI=ON -DVIALDEX_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vialdex_benchmarks >/dev/null
mkdir -p "$out"

# Each program once, all its benchmarks interleaved at random, so that a
# measure and its floor share the machine's quiet and busy moments.
programs=$(printf '%s\n' "${rows[@]}" | cut -d'|' -f2 | sort -u)
for program in $programs; do
    rm -f "$out/$program.csv"
    exe="$build/bench/$program"
    [ -x "$exe" ] || continue
    echo "running $program ($repetitions repetitions)..." >&2
    "$exe" --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
        --benchmark_out="$out/$program.csv" --benchmark_out_format=csv >/dev/null
done

# The median row of benchmark $2 in program $1's results: its name, or its
# name followed by "/..." (arguments, iterations:N, manual_time).
median_row() {
    awk -F, -v want="$2" '{
        name = $1; gsub(/"/, "", name)
        if (sub(/_median$/, "", name) && (name == want || index(name, want "/") == 1)) { print; exit }
    }' "$out/$1.csv"
}

# The median of benchmark $2 (optionally ":counter") in program $1's results.
value() {
    local csv="$out/$1.csv" name=${2%%:*} column=real_time
    [[ $2 == *:* ]] && column=${2#*:}
    [ -f "$csv" ] || return 0
    local at
    at=$(head -n 50 "$csv" | awk -F, -v column="$column" '$1 == "name" {
        for (i = 1; i <= NF; i++) { c = $i; gsub(/"/, "", c); if (c == column) { print i; exit } } }')
    [ -n "$at" ] || return 0
    median_row "$1" "$name" | cut -d, -f"$at"
}

# The time unit of benchmark $2 in program $1's results; none for a counter.
unit() {
    [[ $2 == *:* ]] && return 0
    median_row "$1" "$2" | awk -F, '{ print " " $5 }'
}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
echo
echo "Machine: $(nproc) cores, $cpu; $(date -u +%Y-%m-%d), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "Median of $repetitions interleaved repetitions; Release build, $("$compiler" --version | head -n1)."
echo
echo "| measure | value | floor | ratio | goal | met |"
echo "|---|---|---|---|---|---|"
missed=0
broken=0
for row in "${rows[@]}"; do
    IFS='|' read -r label program measure floor goal <<<"$row"
    m=$(value "$program" "$measure")
    f=$(value "$program" "$floor")
    if [ -z "$m" ] || [ -z "$f" ]; then
        echo "| $label | not built | | | $goal | |"
        missed=1
        broken=1
        continue
    fi
    u=$(unit "$program" "$measure")
    awk -v label="$label" -v m="$m" -v f="$f" -v goal="$goal" -v u="$u" 'BEGIN {
        limit = substr(goal, 2) + 0
        if (substr(goal, 1, 1) == "x") {
            shown = sprintf("%.2f ×", m / f); ok = m <= f * limit; goalText = "≤ " limit " ×"
        } else {
            shown = sprintf("+%.1f", m - f); ok = m <= f + limit; goalText = "≤ floor + " limit
        }
        printf "| %s | %.1f%s | %.1f%s | %s | %s | %s |\n", label, m, u, f, u, shown, goalText,
               ok ? "yes" : "no"
        exit ok ? 0 : 1
    }' || missed=1
done
if [ "$smoke" -eq 1 ]; then
    exit $broken
fi
exit $missed
