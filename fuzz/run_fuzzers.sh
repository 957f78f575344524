#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the libFuzzer targets with clang (ASan and UBSan on) in a build folder
# of their own and runs each for a fixed time, starting from fuzz/corpus.
#   run_fuzzers.sh [--build DIR] [--seconds N] [--timeout S] [--out DIR] [--parallel] [TARGET...]
# --parallel runs the targets at the same time, one core each, for long runs.
# New inputs and any crash go to the out folder (never into fuzz/corpus).
# Exits 77 when clang or libFuzzer is missing, so that CTest skips the test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/test_support.sh"
root=$vialdex_root
build="$root/build/fuzz-clang"
seconds=10
out=""
timeout=5
parallel=0
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --build) build=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --timeout) timeout=$2; shift 2 ;;
        --parallel) parallel=1; shift ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -gt 0 ] || targets=(line_reader line_split lookup data_check)
out=${out:-$build/runs}

clang=$(command -v clang++ || command -v clang++-14 || true)
[ -n "$clang" ] || vialdex_missing "clang++ (clang) is not installed: the fuzz run is skipped"
if ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
        "$clang" -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null; then
    vialdex_missing "$clang cannot link libFuzzer (libclang-rt-14-dev): the fuzz run is skipped"
fi

# The libFuzzer link is given to the fuzz executables; everything else gets
# the coverage hooks, so the data library is fuzzed with feedback.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$clang" \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DVIALDEX_SANITIZE=ON -DVIALDEX_WERROR=ON \
    -DVIALDEX_LIBFUZZER=ON -DVIALDEX_BUILD_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(vialdex_jobs)" --target "${targets[@]/#/vialdex_fuzz_}"

# Runs one target; its log and findings go to the out folder.
run_target() {
    local target=$1 work="$out/$1"
    mkdir -p "$work/corpus" "$work/findings"
    local dict=()
    [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
    # Temporary folders in memory where there is one: the targets write files.
    [ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
    # -timeout: no input may hang; -rss_limit_mb: memory stays bounded.
    if ! "$build/fuzz/vialdex_fuzz_$target" "$work/corpus" "$root/fuzz/corpus/$target" \
            "${dict[@]}" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=1024 \
            -max_len=65536 -print_final_stats=1 -artifact_prefix="$work/findings/" 2>"$work/log"; then
        echo "== $target found a problem; the input is in $work/findings/"
        grep -E 'ERROR|SUMMARY|fuzz check failed' "$work/log" | head -n 5
        return 1
    fi
    echo "== $target: $seconds s," \
        "$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log") runs," \
        "peak $(sed -n 's/^stat::peak_rss_mb: *//p' "$work/log") MB"
}

status=0
if [ "$parallel" = 1 ]; then
    pids=()
    for target in "${targets[@]}"; do
        run_target "$target" &
        pids+=($!)
    done
    for pid in "${pids[@]}"; do
        wait "$pid" || status=1
    done
else
    for target in "${targets[@]}"; do
        run_target "$target" || status=1
    done
fi
exit $status
