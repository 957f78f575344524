#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: memory_cap_test.sh BUILD_DIR
# A lookup when memory runs short: the program, built without the sanitizers
# in BUILD_DIR (tests/app/memory_probe.cpp), looks up a listing of 20,000
# potions and then a small one, offscreen, under address-space caps from
# below where it starts to past where the listing fits, in 10 MB steps, and
# in 64 KiB steps across the 9 MiB below its start and the 1 MiB above (4 KiB
# steps near the start), where it has too little to hold its memory cushion
# or to work beside it. At every cap at which it starts, the listing is
# shown whole or refused with the out-of-memory box leaving every control as
# it was, never a crash, and the small listing is shown afterwards; in the
# fine steps, where it does not start, it says so and ends, never with a
# crash or a hang. The listing is small and the caps sit just above the
# program's own start, so no run needs much memory.
# First, started on a display where none runs under small caps, it says why
# the window could not be started, never that a plugin is to be installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test_support.sh"
root=$vialdex_root
build=$(vialdex_folder_argument BUILD_DIR "$@")
vialdex_need_commands prlimit dbus-run-session python3 timeout

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVIALDEX_SANITIZE=OFF \
    -DVIALDEX_WERROR=ON >/dev/null
cmake --build "$build" -j "$(vialdex_jobs)" --target vialdex_memory_probe >/dev/null

vialdex_work_folder tmp
mkdir -p "$tmp/app" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$build/tests/app/vialdex_memory_probe" "$tmp/app/"
potions=20000
python3 - "$tmp/app/data" "$potions" <<'PY'
import os, sys
data, potions = sys.argv[1], int(sys.argv[2])
for sub in ("p", "n"):
    os.makedirs(os.path.join(data, sub), exist_ok=True)
small = "Reed, Moss$Chill\r\n" * 4
names = ["Big*big.dat", "Small*small.dat"] + [f"Positive {i}*small.dat" for i in range(3, 54)]
open(os.path.join(data, "pindex.dat"), "w", newline="").write("".join(n + "\r\n" for n in names))
open(os.path.join(data, "nindex.dat"), "w", newline="").write(
    "".join(f"Negative {i}*small.dat\r\n" for i in range(1, 16)))
open(os.path.join(data, "p", "small.dat"), "w", newline="").write(small)
open(os.path.join(data, "n", "small.dat"), "w", newline="").write(small)
# 81 characters a line, as in the worst case measured.
line = ("Reed, Moss, Ash, Peat" * 2)[:40] + "$" + ("Fatigue, Chill, Drain" * 2)[:40]
open(os.path.join(data, "p", "big.dat"), "w", newline="").write((line + "\r\n") * potions)
PY

# Runs the probe under a cap (KiB; none when empty) and prints what it said;
# what it wrote to standard error is in $tmp/err. A run takes well under a
# second: one still running after 120 s has hung (status 124).
probe() {
    local cap=()
    [ -n "$1" ] && cap=(prlimit --as=$(($1 * 1024)) --)
    env -i PATH="$PATH" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen dbus-run-session -- timeout 120 \
        "${cap[@]}" "$tmp/app/vialdex_memory_probe" Big Small 2>"$tmp/err"
}
too_little="vialdex: cannot open a window: there is not enough free memory"

# Starting on a display where none runs, under caps from too little to load
# the program to enough to reach the display: where the platform plugin
# cannot be loaded for want of memory, Qt's reason is shown and the window
# said not started, not a plugin to install; once the display is reached,
# one line names it.
number=900
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
not_started=0
no_display=0
for ((cap = 40000; cap <= 160000; cap += 2000)); do
    set +e
    err=$(env -i PATH="$PATH" HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" LANG=C.UTF-8 \
        DISPLAY=":$number" QT_QPA_PLATFORM=xcb prlimit --as=$((cap * 1024)) -- \
        "$tmp/app/vialdex_memory_probe" Big Small 2>&1 >/dev/null)
    status=$?
    set -e
    [ "$status" -lt 128 ] || fail "on a dead display at $cap KiB it died of signal $((status - 128)): $err"
    [ "$status" -ne 0 ] || fail "on a dead display at $cap KiB it exited 0: $err"
    if grep -q 'error while loading shared libraries' <<<"$err"; then
        continue
    elif [ "$err" = "vialdex: cannot open display :$number" ]; then
        no_display=$((no_display + 1))
    elif [ "$(tail -n 1 <<<"$err")" = "vialdex: cannot open a window: the window could not be started (Qt's reason is above)" ] &&
        [ "$(wc -l <<<"$err")" -gt 1 ]; then
        not_started=$((not_started + 1))
    else
        fail "on a dead display at $cap KiB it printed: $err"
    fi
done
[ "$not_started" -gt 0 ] || fail "no cap let the program start but not load its platform plugin"
[ "$no_display" -gt 0 ] || fail "no cap left room to reach the display"

out=$(probe "") || fail "the probe failed without a cap: $out"
base=$(sed -n 's/^started //p' <<<"$out")
[ -n "$base" ] || fail "no start without a cap: $out"
grep -qx "whole $potions $potions" <<<"$out" || fail "without a cap the listing was not whole: $out"

whole=0
refused=0
first_started=
fine_from=$((base - 9216))
# In 4 KiB steps where the start leaves least beside it.
caps=$({
    seq $((base - 20000)) 10000 $((fine_from - 1))
    seq "$fine_from" 64 $((base + 1024))
    seq $((base - 128)) 4 $((base + 256))
    seq $((base + 10000)) 10000 $((base + 240000))
} | sort -n -u)
for cap in $caps; do
    set +e
    out=$(probe "$cap")
    status=$?
    set -e
    [ "$status" -ne 124 ] || fail "at $cap KiB it hung: $out"
    if ! grep -q '^started ' <<<"$out"; then
        # Too little to start the program at all: no lookup was made. Where
        # its libraries and Qt have loaded, it ends by saying so. What the
        # start takes varies by a few KiB from run to run.
        [ -z "$first_started" ] || [ "$cap" -le $((first_started + 64)) ] ||
            fail "at $cap KiB it no longer started: $out"
        if [ "$cap" -ge "$fine_from" ]; then
            [ "$status" -lt 128 ] ||
                fail "at $cap KiB it died of signal $((status - 128)) starting: $(cat "$tmp/err")"
            [ "$(tail -n 1 "$tmp/err")" = "$too_little" ] ||
                fail "at $cap KiB it did not start and printed: $out $(cat "$tmp/err")"
        fi
        continue
    fi
    [ "$status" -lt 128 ] || fail "at $cap KiB it died of signal $((status - 128)): $out"
    first_started=${first_started:-$cap}
    if grep -qx "whole $potions $potions" <<<"$out"; then
        whole=$((whole + 1))
    elif grep -qx refused <<<"$out"; then
        refused=$((refused + 1))
    else
        fail "at $cap KiB the listing was neither whole nor refused: $out"
    fi
    grep -qx "again 4 4" <<<"$out" || fail "at $cap KiB the next lookup failed: $out"
done
[ "$refused" -gt 0 ] || fail "no cap was tight enough to refuse the listing"
[ "$whole" -gt 0 ] || fail "no cap left room for the listing"
echo "Under $((whole + refused)) caps the listing was whole $whole times and refused $refused times."
