#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program under Wine on a virtual display: vialdex.exe starts and
# shows its window; a probe beside it (smoke_probe.cpp) completes "Bog" to
# "Bog Sight" and lists its potions; without data\pindex.dat the probe sees
# the error box with the Windows path. A screenshot of each step is left in
# BUILD_DIR/screenshots.
#
#   packaging/windows/smoke_test.sh BUILD_DIR
#
# Builds the program into BUILD_DIR with build.sh. Exits 77 when the cached
# Qt for Windows is not built (packaging/windows/build.sh qt builds it), or
# Wine or the virtual display's programs are missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build=$(realpath -m "$1")

if ! bash "$here/build.sh" qt-prefix >/dev/null; then
    echo "Windows program test skipped: Qt for Windows is not in the cache;" \
        "packaging/windows/build.sh qt builds it (once, some minutes)"
    exit 77
fi
missing=()
for tool in x86_64-w64-mingw32-g++-posix wine wineserver Xvfb openbox xdotool xprop import \
    dbus-run-session; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Windows program test skipped: ${missing[*]} not installed"
    exit 77
fi

bash "$here/build.sh" --build "$build" app zip >/dev/null
cmake --build "$build/app" --target vialdex_smoke_probe >/dev/null

source "$root/scripts/virtual_display.sh"
tmp=$vialdex_state
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"

export HOME="$tmp/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export WINEPREFIX="$tmp/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$HOME"
vialdex_start_display
# The Windows Qt picks its own platform.
unset QT_QPA_PLATFORM

# One wineserver for the run, ended before the display goes.
# wineserver needs the prefix folder; wineboot fills it.
mkdir -p "$WINEPREFIX"
wineserver -f -p &
server=$!
end_wine() {
    vialdex_end_program
    wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    vialdex_end_started
}
trap end_wine EXIT
wineboot -i 2>/dev/null

app="$tmp/app"
cp -r "$build/deploy/vialdex-"*"-windows-x86_64" "$app"
cp "$build/app/packaging/windows/vialdex_smoke_probe.exe" "$app/"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts a Windows program from the program folder on a session bus of its
# own, its output in a log.
start_windows_program() {
    local log=$1
    shift
    vialdex_start_on_own_bus "$app" wine "$@" >"$log" 2>&1
    vialdex_program_pid=$vialdex_bus_pid
    vialdex_program_runner=$vialdex_bus_runner
}

# Waits until the probe has printed "ready"; fails if it ends first.
wait_ready() {
    local log=$1 _
    for _ in $(seq 600); do
        tr -d '\r' <"$log" | grep -qx ready && return 0
        kill -0 "$vialdex_program_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log" >&2
    fail "the probe did not get ready"
}

# Asks the probe to close its window and waits until it has ended.
close_probe() {
    touch "$app/close"
    for _ in $(seq 200); do
        kill -0 "$vialdex_program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$vialdex_program_pid" 2>/dev/null && fail "the probe did not close"
    vialdex_end_program
    rm -f "$app/close"
}

# Its one line that starts with a key, without the key.
probe_says() {
    tr -d '\r' <"$1" | sed -n "s/^$2: //p"
}

# 1. vialdex.exe itself starts and shows its window.
start_windows_program "$tmp/start.log" vialdex.exe
vialdex_wait_window '^Quellmoor Alchemy Database' 120 >/dev/null ||
    { cat "$tmp/start.log" >&2; fail "vialdex.exe showed no window"; }
sleep 1
import -window root "$shots/start.png"
vialdex_end_program
echo "vialdex.exe started and showed its window"

# 2. A lookup.
start_windows_program "$tmp/lookup.log" vialdex_smoke_probe.exe
wait_ready "$tmp/lookup.log"
sleep 0.5
import -window root "$shots/lookup.png"
close_probe
tr -d '\r' <"$tmp/lookup.log"
[ "$(probe_says "$tmp/lookup.log" completed)" = "Bog Sight" ] || fail '"Bog" did not complete to "Bog Sight"'
[ -z "$(probe_says "$tmp/lookup.log" 'error box')" ] || fail "an error box at start-up"
listed=$(probe_says "$tmp/lookup.log" listed)
[ "${listed:-0}" -gt 0 ] || fail "nothing listed"
[ "$(probe_says "$tmp/lookup.log" found)" = "$listed Potions Found" ] ||
    fail "the found caption does not say $listed potions"

# 3. The error box for a missing index names its Windows path.
rm "$app/data/pindex.dat"
start_windows_program "$tmp/error.log" vialdex_smoke_probe.exe
wait_ready "$tmp/error.log"
sleep 0.5
import -window root "$shots/error.png"
close_probe
tr -d '\r' <"$tmp/error.log"
error=$(probe_says "$tmp/error.log" 'error box')
[[ "$error" =~ ^Vialdex:\ Cannot\ open\ file\ [A-Z]:\\.*\\app\\data\\pindex\.dat\.$ ]] ||
    fail "unexpected error box: $error"

echo "Screenshots: $shots"
