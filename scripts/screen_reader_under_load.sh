#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: scripts/screen_reader_under_load.sh [ROUNDS] [BUILD_JOBS]
# Runs max(4, nproc/2) screen-reader tests at once beside a full rebuild of
# the test build in a folder of its own, ROUNDS times (5 unless given), and
# stops at the first round with a failure. Each run's output and logs are
# kept under the printed folder. The program tested is build/test's, built
# before; the rebuild only loads the machine.
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-5}
jobs=${2:-6}
program=$root/build/test/program/vialdex
[ -x "$program" ] || { echo "build the test preset first: $program is missing"; exit 1; }
runs=$(($(nproc) / 2))
[ "$runs" -ge 4 ] || runs=4
out=$(mktemp -d /tmp/vialdex-screen-reader-load.XXXXXX)
rebuild=$out/rebuild
echo "$runs runs a round beside a rebuild with -j$jobs; logs in $out"
cmake -S "$root" -B "$rebuild" --preset test >"$out/configure.log" 2>&1 || {
    echo "configuring the rebuild failed (see $out/configure.log)"
    exit 1
}
build_pid=""
trap '[ -z "$build_pid" ] || kill "$build_pid" 2>/dev/null' EXIT
for round in $(seq "$rounds"); do
    cmake --build "$rebuild" --clean-first -j"$jobs" >"$out/build.$round.log" 2>&1 &
    build_pid=$!
    pids=()
    for run in $(seq "$runs"); do
        logs=$out/round$round.run$run
        mkdir -p "$logs"
        VIALDEX_SCREEN_READER_LOGS=$logs bash "$root/tests/app/screen_reader_test.sh" \
            "$program" >"$logs/test.out" 2>&1 &
        pids+=($!)
    done
    failed=0
    for run in $(seq "$runs"); do
        if ! wait "${pids[run - 1]}"; then
            failed=$((failed + 1))
            echo "round $round run $run failed:"
            grep -E '^(FAIL|SKIP)' "$out/round$round.run$run/test.out" | sed 's/^/  /'
        fi
    done
    still_building=no
    kill -0 "$build_pid" 2>/dev/null && still_building=yes
    wait "$build_pid"
    build_pid=""
    echo "round $round: $((runs - failed)) of $runs passed (rebuild still running at the end: $still_building), load $(cut -d' ' -f1-3 /proc/loadavg)"
    [ "$failed" -eq 0 ] || exit 1
done
echo "all $rounds rounds passed"
