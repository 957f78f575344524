#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: command_line_test.sh PROGRAM CHECKER
# --help and --version answer without a display, and fail when their text
# can't be written; without a display the window can't open, and the
# program says so in one line and fails; with a display but a platform
# plugin that can't be loaded, Qt's explanation stands and the program says
# what to install or set. The data checker, CHECKER, started with standard
# streams closed, opens no data file on one of them and writes to /dev/null.
set -euo pipefail
program=$(realpath "$1")
checker=$(realpath "$2")
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test_support.sh"
vialdex_need_commands dbus-run-session
vialdex_work_folder home
# As a user would start it from a terminal with no graphical session: a home
# and a session bus of its own, and nothing else of this environment.
headless() {
    env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 QT_QPA_PLATFORM=xcb \
        dbus-run-session -- "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
}

out=$(headless "$program" --help) || fail "--help exited $?"
grep -q '^Usage: vialdex \[--help | --version\]$' <<<"$out" || fail "--help printed: $out"
out=$(headless "$program" --version) || fail "--version exited $?"
[ "$out" = "Vialdex 1.0.0" ] || fail "--version printed: $out"

set +e
err=$(headless "$program" 2>&1 >/dev/null)
status=$?
set -e
[ "$status" -ne 0 ] || fail "started without a display and exited 0"
[ "$status" -lt 128 ] || fail "without a display it died of signal $((status - 128)): $err"
[ "$(wc -l <<<"$err")" -eq 1 ] || fail "without a display it printed more than one line: $err"
grep -q 'no display could be opened.*DISPLAY' <<<"$err" || fail "without a display it printed: $err"
for option in --help --version; do
    set +e
    err=$(headless "$program" "$option" 2>&1 >/dev/full)
    status=$?
    set -e
    [ "$status" -ne 0 ] || fail "$option into a full disk exited 0"
    grep -q '^vialdex: cannot write to standard output' <<<"$err" || fail "$option into a full disk printed: $err"
done

# A display is named (none runs there: the plugin fails before it is asked).
for platform in bogus "-platform bogus"; do
    set +e
    if [ "$platform" = bogus ]; then
        err=$(env -i PATH="$PATH" HOME="$home" DISPLAY=:99 QT_QPA_PLATFORM=bogus dbus-run-session -- "$program" 2>&1)
    else
        err=$(env -i PATH="$PATH" HOME="$home" DISPLAY=:99 dbus-run-session -- "$program" -platform bogus 2>&1)
    fi
    status=$?
    set -e
    [ "$status" -ne 0 ] || fail "$platform: exited 0"
    grep -q 'Could not find the Qt platform plugin "bogus"' <<<"$err" || fail "$platform: Qt's explanation is gone: $err"
    grep -q 'platform plugin "bogus" could not be loaded.*QT_QPA_PLATFORM' <<<"$err" || fail "$platform: printed: $err"
    ! grep -q 'no display could be opened' <<<"$err" || fail "$platform: blamed the display: $err"
done

# A display named where none runs: one line names it, X or Wayland (and
# both, where Qt tries Wayland first and then X).
number=900
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
none=wayland-vialdex-none
cases=("DISPLAY=:$number|vialdex: cannot open display :$number"
       "DISPLAY=:$number QT_QPA_PLATFORM=xcb|vialdex: cannot open display :$number")
if ls "$plugins"/platforms/*qwayland* >/dev/null 2>&1; then
    cases+=("WAYLAND_DISPLAY=$none QT_QPA_PLATFORM=wayland|vialdex: cannot open Wayland display $none"
            "WAYLAND_DISPLAY=$none DISPLAY=:$number|vialdex: cannot open Wayland display $none or display :$number")
fi
for case in "${cases[@]}"; do
    settings=${case%%|*} expected=${case#*|}
    set +e
    # shellcheck disable=SC2086 # the settings are words
    env -i PATH="$PATH" HOME="$home" LANG=C.UTF-8 XDG_RUNTIME_DIR="$home" $settings \
        dbus-run-session -- "$program" >/dev/null 2>"$home/err"
    status=$?
    set -e
    err=$(grep -v 'Failed to set fd limit' "$home/err" || true)
    [ "$status" -eq 1 ] || fail "$settings: exited $status: $err"
    [ "$err" = "$expected" ] || fail "$settings: printed, not one line naming the display: $err"
done

# A Wayland session without Qt's Wayland plugin: the plugin is named.
if ! ls "$plugins"/platforms/*qwayland* >/dev/null 2>&1; then
    set +e
    err=$(env -i PATH="$PATH" HOME="$home" WAYLAND_DISPLAY=wayland-vialdex-none dbus-run-session -- "$program" 2>&1)
    set -e
    grep -q "Wayland platform plugin is not installed (on Debian: the package qt6-wayland)" <<<"$err" ||
        fail "on Wayland without the plugin it printed: $err"
fi

# A closed standard stream is opened on /dev/null first: otherwise a data
# file opened takes it, and the report written to it is lost (exit 3).
# Followed with strace, which names each descriptor's file; LeakSanitizer
# cannot run under it.
if command -v strace >/dev/null && strace -o /dev/null true 2>/dev/null; then
    data=$(dirname "$program")/data
    mkdir "$home/elsewhere"
    # Each case: what is checked, the descriptor its answer is written to
    # when that one is closed (or -), and the streams closed.
    for case in 'sound:-:<&-' 'sound:1:>&-' 'sound:-:2>&-' 'usage:2:2>&-' 'sound:1:<&- >&- 2>&-'; do
        answer=${case%%:*} rest=${case#*:}
        written=${rest%%:*} closing=${rest#*:}
        [ "$answer" = sound ] && folder=$data expected=0 || folder=$home/elsewhere expected=2
        set +e
        ASAN_OPTIONS=detect_leaks=0 strace -f -y -e trace=openat,write -o "$home/trace" \
            sh -c "exec \"\$0\" \"\$1\" $closing" "$checker" "$folder" >/dev/null 2>&1
        status=$?
        set -e
        [ "$status" -eq "$expected" ] || fail "checker, $answer with $closing: exited $status, not $expected"
        ! grep -F "\"$folder" "$home/trace" | grep -E ' = [0-2]<' ||
            fail "checker with $closing opened a data file on a standard stream"
        [ "$written" = - ] || grep -q "write($written</dev/null>" "$home/trace" ||
            fail "checker, $answer with $closing: nothing written to /dev/null on $written"
    done
else
    echo "strace cannot follow a program here: the checker's closed streams are not checked"
fi
echo "--help, --version and a start without a display or plugin answer as they should."
