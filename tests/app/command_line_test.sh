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
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
headless() { env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" QT_QPA_PLATFORM=xcb "$@"; }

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
