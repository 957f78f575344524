#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: command_line_test.sh PROGRAM
# --help and --version answer without a display, and fail when their text
# can't be written; without a display the window can't open, and the
# program says so in one line and fails; with a display but a platform
# plugin that can't be loaded, Qt's explanation stands and the program says
# what to install or set.
set -euo pipefail
export LANG=C.UTF-8
program=$(realpath "$1")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/missing_tool.sh"
vialdex_need_commands dbus-run-session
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

# A Wayland session without Qt's Wayland plugin: the plugin is named.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
if ! ls "$plugins"/platforms/*qwayland* >/dev/null 2>&1; then
    set +e
    err=$(env -i PATH="$PATH" HOME="$home" WAYLAND_DISPLAY=wayland-vialdex-none dbus-run-session -- "$program" 2>&1)
    set -e
    grep -q "Wayland platform plugin is not installed (on Debian: the package qt6-wayland)" <<<"$err" ||
        fail "on Wayland without the plugin it printed: $err"
fi
echo "--help, --version and a start without a display or plugin answer as they should."
