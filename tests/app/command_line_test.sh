#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: command_line_test.sh PROGRAM
# --help and --version answer without a display; without one the window
# can't open, and the program says so in one line and fails.
set -euo pipefail
program=$(realpath "$1")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is not installed"; exit 77; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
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
echo "--help, --version and a start without a display answer as they should."
