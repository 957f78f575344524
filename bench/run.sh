#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the benchmarks (Release, no sanitizers), runs each benchmark program
# with its measures and floors interleaved, and prints the table: each
# measure beside its floor from the same run, their ratio and the goal.
# Absolute times on a shared machine vary; the ratios are the result.
#
# The window and start-up benchmarks run as a user's desktop would: on a
# virtual X display (Xvfb, which picks its display itself) with a window
# manager, on a D-Bus session bus of their own and with a temporary home
# folder; everything started is ended by its process id. The start-up
# benchmark runs once more offscreen, for reference.
#
#   bench/run.sh [--repetitions N]      (default 10)
#   bench/run.sh --smoke                two short repetitions; fails only when
#                                       a benchmark does not build or run
# The build folder is build/bench, or $VIALDEX_BENCH_BUILD.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/deps.sh"
vialdex_install_missing "${VIALDEX_BUILD_PACKAGES[@]}" "${VIALDEX_QT_PACKAGES[@]}" \
    "${VIALDEX_XVFB_PACKAGES[@]}" libbenchmark-dev

repetitions=10
smoke=0
while [ $# -gt 0 ]; do
    case "$1" in
        --repetitions) repetitions=$2; shift 2 ;;
        --smoke) smoke=1; repetitions=2; shift ;;
        *) echo "usage: $0 [--repetitions N | --smoke]" >&2; exit 2 ;;
    esac
done
# Starts of each start-up probe and children of each window benchmark in
# one repetition.
startup_iterations=10
window_iterations=2
if [ "$smoke" -eq 1 ]; then
    startup_iterations=3
    window_iterations=1
fi

# One row a line: what is measured | run | value | floor | goal [| ratio].
# A value is a benchmark's median real time, or with ":name" the median of
# its counter "name" (in ms if the name ends in _ms, else in MiB). A ratio,
# where given, is a counter of the value over the floor taken round by round
# (both measured one after the other), which the table shows and judges in
# place of the ratio of the two medians. Goal
# "x1.5": at most 1.5 times the floor; "+5": at most the floor plus 5 (in the
# value's own unit); "<1000": under 1000 (in the value's own unit), whatever
# the floor; none: shown for reference.
rows=(
    "start-up to the first paint, beside the same widgets|startup-x11|BM_StartUp:startup_ms|BM_StartUp:same_widgets_ms|x1.05|BM_StartUp:startup_over_same_widgets"
    "peak memory then (MiB), beside the same widgets|startup-x11|BM_StartUp:startup_peak_mib|BM_StartUp:same_widgets_peak_mib|+0.5"
    "start-up to the first paint, beside an empty window|startup-x11|BM_StartUp:startup_ms|BM_StartUp:empty_window_ms||BM_StartUp:startup_over_empty_window"
    "peak memory then (MiB), beside an empty window|startup-x11|BM_StartUp:startup_peak_mib|BM_StartUp:empty_window_peak_mib|"
    "start-up to the first paint, beside one label|startup-x11|BM_StartUp:startup_ms|BM_StartUp:one_label_ms||BM_StartUp:startup_over_one_label"
    "peak memory then (MiB), beside one label|startup-x11|BM_StartUp:startup_peak_mib|BM_StartUp:one_label_peak_mib|"
    "offscreen: start-up, beside the same widgets|startup-offscreen|BM_StartUp:startup_ms|BM_StartUp:same_widgets_ms||BM_StartUp:startup_over_same_widgets"
    "offscreen: peak memory (MiB), beside the same widgets|startup-offscreen|BM_StartUp:startup_peak_mib|BM_StartUp:same_widgets_peak_mib|"
    "reading and splitting a 100 MB file into lines|data|BM_ReadAndSplitLines|BM_ReadAndCountLinesFloor|"
    "GetIngredients then GetSideEffects, 100,000 potions|data|BM_ListPotions|BM_ListPotionsFloor|"
    "GetListing (one reading for both), 100,000 potions|data|BM_GetListing|BM_ListPotionsFloor|"
    "Calculate, 1,000 potions, until painted, beside the text boxes|window-x11|BM_Case/1000:calculate_ms|BM_Case/1000:floor_ms|x1.3|BM_Case/1000:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/1000:calculate_growth_mib|BM_Case/1000:floor_growth_mib|"
    "Calculate, 10,000 potions|window-x11|BM_Case/10000:calculate_ms|BM_Case/10000:floor_ms|x1.3|BM_Case/10000:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/10000:calculate_growth_mib|BM_Case/10000:floor_growth_mib|"
    "Calculate, 100,000 potions|window-x11|BM_Case/100000:calculate_ms|BM_Case/100000:floor_ms|x1.3|BM_Case/100000:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/100000:calculate_growth_mib|BM_Case/100000:floor_growth_mib|"
    "Calculate, 200,000 potions (the limit)|window-x11|BM_Case/200000:calculate_ms|BM_Case/200000:floor_ms|x1.3|BM_Case/200000:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/200000:calculate_growth_mib|BM_Case/200000:floor_growth_mib|"
    "Calculate, 200,000 potions of 81 characters (16.6 MB)|window-x11|BM_Case/200000x81:calculate_ms|BM_Case/200000x81:floor_ms|x1.3|BM_Case/200000x81:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/200000x81:calculate_growth_mib|BM_Case/200000x81:floor_growth_mib|"
    "Calculate, 200,001 potions: refused, beside its error box|window-x11|BM_Case/200001:calculate_ms|BM_Case/200001:floor_ms|<1000|BM_Case/200001:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/200001:calculate_growth_mib|BM_Case/200001:floor_growth_mib|"
    "Calculate, 1,000,000 potions (42 MB): refused, beside its error box|window-x11|BM_Case/1000000:calculate_ms|BM_Case/1000000:floor_ms|<1000|BM_Case/1000000:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/1000000:calculate_growth_mib|BM_Case/1000000:floor_growth_mib|"
    "Calculate, one line of 1,000,000 characters, a space every 20|window-x11|BM_Case/spaced:calculate_ms|BM_Case/spaced:floor_ms|x1.3|BM_Case/spaced:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/spaced:calculate_growth_mib|BM_Case/spaced:floor_growth_mib|"
    "the same line without a space, beside it with spaces|window-x11|BM_Case/word:calculate_ms|BM_Case/word:floor_ms|x2|BM_Case/word:ratio"
    "peak memory growth (MiB)|window-x11|BM_Case/word:calculate_growth_mib|BM_Case/word:floor_growth_mib|"
    "Calculate, an effect name of 4088 characters (the index line limit)|window-x11|BM_Case/longname:calculate_ms|BM_Case/longname:floor_ms|<2000|BM_Case/longname:ratio"
    "Calculate, a file name of 4084 characters: its error box|window-x11|BM_Case/longfile:calculate_ms|BM_Case/longfile:floor_ms|<2000|BM_Case/longfile:ratio"
)

build=${VIALDEX_BENCH_BUILD:-$root/build/bench}
out="$build/results"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVIALDEX_BUILD_BENCHMARKS=ON -DVIALDEX_BUILD_GUI=ON -DVIALDEX_SANITIZE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target vialdex_benchmarks >/dev/null
mkdir -p "$out"
rm -f "$out"/*.csv

# The virtual display, its window manager, and a home folder of the run's
# own; all ended when this script exits.
source "$root/scripts/virtual_display.sh"
vialdex_start_display
home="$vialdex_state/home"
mkdir -m 700 "$home"
load_before=$(uptime)

# One benchmark program, all its benchmarks interleaved at random, so that a
# measure and its floor share the machine's quiet and busy moments; with
# "bus", on a session bus of its own, in the run's home folder.
run() {
    local name=$1 program=$2 bus=$3
    shift 3
    local exe="$build/bench/$program"
    [ -x "$exe" ] || return 0
    echo "running $name ($repetitions repetitions)..." >&2
    local command=("$exe" --benchmark_repetitions="$repetitions"
                   --benchmark_enable_random_interleaving=true
                   --benchmark_out="$out/$name.csv" --benchmark_out_format=csv "$@")
    if [ "$bus" = bus ]; then
        command=(env HOME="$home" dbus-run-session -- "${command[@]}")
    fi
    "${command[@]}" >/dev/null 2>"$out/$name.log" || {
        echo "$name failed; see $out/$name.log" >&2
        tail -n 5 "$out/$name.log" >&2
    }
}
run data vialdex_bench_data none
QT_QPA_PLATFORM=xcb run window-x11 vialdex_bench_window bus --iterations="$window_iterations"
QT_QPA_PLATFORM=xcb run startup-x11 vialdex_bench_startup bus --iterations="$startup_iterations"
QT_QPA_PLATFORM=offscreen run startup-offscreen vialdex_bench_startup bus \
    --iterations="$startup_iterations"
load_after=$(uptime)

# The median row of benchmark $2 in run $1's results: its name, or its name
# followed by "/..." (iterations:N, manual_time).
median_row() {
    awk -F, -v want="$2" '{
        name = $1; gsub(/"/, "", name)
        if (sub(/_median$/, "", name) && (name == want || index(name, want "/") == 1)) { print; exit }
    }' "$out/$1.csv"
}

# The median of benchmark $2 (optionally ":counter") in run $1's results.
value() {
    local csv="$out/$1.csv" name=${2%%:*} column=real_time
    [[ $2 == *:* ]] && column=${2#*:}
    [ -f "$csv" ] || return 0
    local at
    at=$(awk -F, -v column="$column" '$1 == "name" {
        for (i = 1; i <= NF; i++) { c = $i; gsub(/"/, "", c); if (c == column) { print i; exit } } }' "$csv")
    [ -n "$at" ] || return 0
    median_row "$1" "$name" | cut -d, -f"$at"
}

# The unit of value $2 in run $1's results: a benchmark's time unit, " ms"
# for a counter whose name ends in _ms, none for any other counter.
unit() {
    if [[ $2 == *:* ]]; then
        [[ $2 == *_ms ]] && echo " ms"
        return 0
    fi
    median_row "$1" "$2" | awk -F, '{ print " " $5 }'
}

cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
echo
echo "Machine: $(nproc) cores, $cpu; $(date -u +%Y-%m-%d), commit $(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)"
echo "Load before: $load_before"
echo "Load after:  $load_after"
compiler=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo "Median of $repetitions interleaved repetitions; Release build, $("$compiler" --version | head -n1)."
echo
echo "| measure | value | floor | ratio | goal | met |"
echo "|---|---|---|---|---|---|"
missed=0
broken=0
for row in "${rows[@]}"; do
    IFS='|' read -r label name measure floor goal ratio <<<"$row"
    m=$(value "$name" "$measure")
    f=$(value "$name" "$floor")
    r=""
    [ -n "$ratio" ] && r=$(value "$name" "$ratio")
    if [ -z "$m" ] || [ -z "$f" ]; then
        echo "| $label | not run | | | $goal | |"
        missed=1
        broken=1
        continue
    fi
    u=$(unit "$name" "$measure")
    awk -v label="$label" -v m="$m" -v f="$f" -v r="$r" -v goal="$goal" -v u="$u" 'BEGIN {
        kind = substr(goal, 1, 1); limit = substr(goal, 2) + 0
        # MiB, with two decimals; times, with one.
        mib = u == ""
        format = mib ? "%.2f" : "%.1f"
        ratio = r != "" ? r + 0 : m / f
        shown = mib ? sprintf("%+.2f", m - f) : sprintf("%.2f ×", ratio)
        if (kind == "x") {
            shown = sprintf("%.2f ×", ratio); ok = ratio <= limit; goalText = "≤ " limit " ×"
        } else if (kind == "+") {
            shown = sprintf("%+.2f", m - f); ok = m <= f + limit; goalText = "≤ floor + " limit
        } else if (kind == "<") {
            ok = m < limit; goalText = "< " limit u
        } else {
            ok = 1; goalText = "(reference)"
        }
        printf "| %s | " format "%s | " format "%s | %s | %s | %s |\n", label, m, u, f, u, shown,
               goalText, goal == "" ? "" : ok ? "yes" : "no"
        exit ok ? 0 : 1
    }' || missed=1
done
# A refusal is to leave the window as it was.
for name in 200001 1000000; do
    changed=$(value window-x11 "BM_Case/$name:memo_changed")
    if [ -n "$changed" ] && [ "${changed%%.*}" != 0 ]; then
        echo
        echo "Note: a refused Calculate ($name potions) changed the ingredients memo."
    fi
done
if [ "$smoke" -eq 1 ]; then
    exit $broken
fi
exit $missed
